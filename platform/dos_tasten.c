/* Keys through BIOS interrupt 16h, in the PC's codes (scan code and
 * character), and the two-second pause by the BIOS clock. */
#include "platform/cbib.h"

#include "platform/backend.h"
#include "platform/dos.h"

unsigned int dos_ticks(void) {
    __set_es(0x40);
    return (unsigned int)__deek_es(0x6C);
}

uint16 anzeige_taste_lesen(void) {
    anzeige_zeigen();
    /* Ctrl-Break leaves the code 0 in the buffer: it is no key. */
    do {
        dos_r.x.ax = 0;
        dos_ruf(0x16);
    } while (dos_r.x.ax == 0);
    return dos_r.x.ax;
}

enum { flagge_null = 0x40 };

int anzeige_taste_wartet(uint16* taste) {
    /* A print asks after every record: the screen follows it at most ten
     * times a second. */
    static unsigned int gezeigt;
    unsigned int jetzt = dos_ticks();
    if (jetzt - gezeigt >= 2) {
        anzeige_zeigen();
        gezeigt = jetzt;
    }
    dos_r.x.ax = 0x0100;
    dos_ruf(0x16);
    if (dos_r.x.flags & flagge_null) return 0;
    *taste = dos_r.x.ax;
    return 1;
}

/* Counted in changes of the clock, which passes midnight as one more: 37
 * ticks are a little over two seconds. */
void anzeige_pause(void) {
    unsigned int vorher, jetzt;
    int getickt = 0;
    anzeige_zeigen();
    vorher = dos_ticks();
    while (getickt < 37) {
        jetzt = dos_ticks();
        if (jetzt != vorher) {
            ++getickt;
            vorher = jetzt;
        }
    }
}
