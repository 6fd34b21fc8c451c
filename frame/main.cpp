/*
 * Runs the program through programm, whose 0 or 1 becomes the exit status.
 */
#include "frame/frame.h"

int main() {
    return programm();
}
