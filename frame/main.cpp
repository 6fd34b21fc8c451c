/*
 * Runs balko::programm and makes its result the exit status.
 */
#include "frame/frame.h"

int main() {
    return balko::programm();
}
