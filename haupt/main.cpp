/*
 * Runs the whole program through programm, whose 0 or 1 becomes the exit status.
 */
#include "haupt/haupt.h"

int main() {
    return programm();
}
