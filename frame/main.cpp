#include "frame/frame.h"

int main() {
    balko::programm();
    return 0;
}
