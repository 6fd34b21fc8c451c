/* The cell screen in the colour text mode's video memory. The program draws
 * on display page 1 and shows that page while it runs, so that DOS's page,
 * with its text and its cursor, is left untouched and is shown again at the
 * end as it was. */
#include "platform/cbib.h"

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/screen.h"

#define VIDEOSPEICHER 0xB800u
enum {
    seite = 1,
    seitengroesse = 0x1000, /* of a page in 80 x 25 text */
    farbtext = 3            /* the video mode 80 x 25 in colour */
};

static int gestartet;
static unsigned char dos_modus, dos_seite;

static void video(unsigned int ax, unsigned int bx) {
    dos_r.x.ax = ax;
    dos_r.x.bx = bx;
    dos_ruf(0x10);
}

/* A mode other than 80 x 25 text is changed to it, and back at the end. */
static void starten(void) {
    if (gestartet) return;
    gestartet = 1;
    video(0x0F00, 0);
    dos_modus = dos_r.h.al & 0x7F;
    dos_seite = dos_r.h.bh;
    if (dos_modus != farbtext && dos_modus != 2) video(farbtext, 0);
    video(0x0500 | seite, 0);
}

void anzeige_zeigen(void) {
    starten();
    /* The cells lie as the video memory holds them: character, attribute. */
    __movedata(__get_ds(), (unsigned int)scr_zellen, VIDEOSPEICHER, seite * seitengroesse, sizeof scr_zellen);
    if (scr_cursor_x >= 1 && scr_cursor_x <= scr_spalten && scr_cursor_y >= 1 && scr_cursor_y <= scr_zeilen) {
        dos_r.x.dx = (unsigned int)(((scr_cursor_y - 1) << 8) | (scr_cursor_x - 1));
        video(0x0200, seite << 8);
    }
}

/* DOS's standard output, handle 1. */
static void ausgeben(const char* text, unsigned int laenge) {
    dos_r.x.ax = 0x4000;
    dos_r.x.bx = 1;
    dos_r.x.cx = laenge;
    dos_r.x.dx = (unsigned int)text;
    dos_ruf(0x21);
}

void anzeige_beenden(int meldung_zeigen) {
    char zeile[scr_spalten];
    int anfang = 0, ende = scr_spalten;
    if (gestartet) {
        if (dos_modus != farbtext && dos_modus != 2)
            video(dos_modus, 0);
        else
            video(0x0500 | dos_seite, 0);
        return;
    }
    if (!meldung_zeigen) return;
    /* The screen was never shown: the status line's text is all there is to say. */
    for (ende = 0; ende < scr_spalten; ++ende) zeile[ende] = (char)scr_zellen[scr_zeilen - 1][ende].zeichen;
    while (ende > 0 && zeile[ende - 1] == ' ') --ende;
    while (anfang < ende && zeile[anfang] == ' ') ++anfang;
    ausgeben(zeile + anfang, (unsigned int)(ende - anfang));
    ausgeben("\r\n", 2);
}
