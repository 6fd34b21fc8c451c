/* The scripted back end on files: the end-to-end scenarios that run alike on
 * DOS (bcc) and on Linux (g++, tests/dos/szenarien.sh) from one source.
 *   PROGRAMM TASTEN ERGEBNIS
 * TASTEN holds the keys, two bytes each, the low byte first; the code FFFF
 * takes a picture of the screen in place of a key. ERGEBNIS receives, in the
 * order they happen, records of a letter and their bytes:
 *   B  a picture: the 25 x 80 cells, character and attribute, then the
 *      cursor's column and row (a byte each);
 *   Z  row 25 when a long job looked for a waiting key and the row differed
 *      from the last Z (the progress of the job), 80 bytes;
 *   P  row 25 at a two-second pause, 80 bytes;
 *   E  the end: a byte 1 when the program returned from its menu, 0 when the
 *      keys ran out, then the screen as in B.
 * Pauses return at once. */
#include "platform/cbib.h"

#include "haupt/haupt.h"
#include "platform/backend.h"
#include "platform/screen.h"

#ifdef __BCC__
void exit(int status); /* in the 8086 library, not in its headers */
#endif

#define SKRIPT_FOTO 0xFFFFu

static FILE* tasten;
static FILE* ergebnis;
/* The next key, read ahead: `vorrat` is 1 while `naechste` holds it. */
static unsigned int naechste;
static int vorrat;
static unsigned char letzter_stand[scr_spalten];
static int stand_da;

static void bild(int art) {
    putc(art, ergebnis);
    fwrite(scr_zellen, sizeof scr_zellen, 1, ergebnis);
    putc(scr_cursor_x, ergebnis);
    putc(scr_cursor_y, ergebnis);
}

static void zeile_25(int art, unsigned char* kopie) {
    int x;
    putc(art, ergebnis);
    for (x = 0; x < scr_spalten; ++x) {
        putc(scr_zellen[scr_zeilen - 1][x].zeichen, ergebnis);
        if (kopie) kopie[x] = scr_zellen[scr_zeilen - 1][x].zeichen;
    }
}

static void ende(int selbst) {
    putc('E', ergebnis);
    putc(selbst, ergebnis);
    bild('B');
    exit(fclose(ergebnis) == 0 ? 0 : 3);
}

/* 1 when there is a next key (it stays next). */
static int schauen(void) {
    int unten, oben;
    if (vorrat) return 1;
    unten = getc(tasten);
    oben = getc(tasten);
    if (oben == EOF) return 0;
    naechste = (unsigned int)unten | (unsigned int)oben << 8;
    vorrat = 1;
    return 1;
}

uint16 anzeige_taste_lesen(void) {
    while (schauen() && naechste == SKRIPT_FOTO) {
        bild('B');
        vorrat = 0;
    }
    if (!vorrat) ende(0);
    vorrat = 0;
    return (uint16)naechste;
}

/* A picture still to be taken stands before any later key: no key waits yet. */
int anzeige_taste_wartet(uint16* taste) {
    int x = 0;
    if (stand_da)
        while (x < scr_spalten && scr_zellen[scr_zeilen - 1][x].zeichen == letzter_stand[x]) ++x;
    if (x < scr_spalten) zeile_25('Z', letzter_stand);
    stand_da = 1;
    if (!schauen() || naechste == SKRIPT_FOTO) return 0;
    *taste = (uint16)naechste;
    return 1;
}

void anzeige_pause(void) { zeile_25('P', NULL); }

void anzeige_zeigen(void) {}

void anzeige_beenden(int meldung_zeigen) { (void)meldung_zeigen; }

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    tasten = fopen(argv[1], "rb");
    ergebnis = fopen(argv[2], "wb");
    if (!tasten || !ergebnis) return 3;
    programm();
    ende(1);
    return 0;
}
