/* The stand-in platform of the 8086 build check: enough of a system for the
 * core to link into a DOS program in the small model. The screen is the
 * array of cells, there are no keys, files go through the C library.
 *
 * It proves that the core compiles and fits; the real DOS back end comes
 * with the DOS builds. */
#include "platform/cbib.h"

#include "frame/frame.h"

/* Made by scripts/kern8086: one public name of every core file in the
 * build, so that the linker takes them all in. */
extern int* kern_halter[];

int main(void) { return kern_halter[0] ? programm() : 1; }
