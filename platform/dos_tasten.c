/* Keys through BIOS interrupt 16h, in the PC's codes (scan code and
 * character), and the two-second pause by the BIOS clock. */
#include "platform/cbib.h"

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/keys.h"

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

/* The keys wait in the BIOS keyboard buffer: the first at 0040:001A, the
 * end at 001C, the buffer's bounds at 0080 and 0082 (offsets in segment
 * 0040). Esc among them is what a job asks for: the keys before it are
 * dropped, so that Esc is the one waiting. */
int anzeige_taste_wartet(uint16* taste) {
    /* A print asks after every record: the screen follows it at most ten
     * times a second. */
    static unsigned int gezeigt;
    unsigned int jetzt = dos_ticks(), stelle, ende;
    if (jetzt - gezeigt >= 2) {
        anzeige_zeigen();
        gezeigt = jetzt;
    }
    __set_es(0x40);
    stelle = (unsigned int)__deek_es(0x1A);
    ende = (unsigned int)__deek_es(0x1C);
    if (stelle == ende) return 0;
    *taste = (uint16)__deek_es(stelle);
    for (; stelle != ende; stelle = stelle + 2 >= (unsigned int)__deek_es(0x82) ? (unsigned int)__deek_es(0x80) : stelle + 2)
        if ((unsigned int)__deek_es(stelle) == TASTE_ESC) {
            __doke_es(0x1A, (int)stelle);
            *taste = TASTE_ESC;
            break;
        }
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
