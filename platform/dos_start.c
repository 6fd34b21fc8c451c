/* The DOS program's start: DOS must neither end it in the middle nor ask
 * on its screen what to do about a device that fails. */
#include "platform/cbib.h"

#include "haupt/haupt.h"
#include "platform/dos.h"

/* Two handlers as machine code in the data segment (real mode runs code
 * wherever it lies): Ctrl-C and Ctrl-Break are passed over (iret), and a
 * critical error lets the DOS call fail (mov al,3; iret), so that the
 * program hears of it as of any failed write and says so. DOS takes both
 * vectors back from the PSP when the program ends. */
static unsigned char weiter_ohne_abbruch[] = {0xCF};
static unsigned char aufruf_scheitert[] = {0xB0, 0x03, 0xCF};

/* DS:DX: the call keeps the program's DS. */
static void vektor_setzen(int nummer, unsigned char* behandlung) {
    dos_r.x.ax = (unsigned int)(0x2500 | nummer);
    dos_r.x.dx = (unsigned int)behandlung;
    dos_ruf(0x21);
}

int main(void) {
    vektor_setzen(0x23, weiter_ohne_abbruch);
    vektor_setzen(0x24, aufruf_scheitert);
    return programm();
}
