/* Stand-ins for the parts of the core that are not in the 8086 build yet.
 *
 * Each function here belongs to a core file that is still C++; it goes from
 * this file when that file joins scripts/kern8086.liste. */
#include "platform/cbib.h"

#include "barcode/code.h"
#include "frame/frame.h"
#include "settings/settings.h"

int programm(void) { return 0; }

void tastatur(void) {}
void eingabe(int16 xp, int16 yp, int16 feld, int16 breite) {
    (void)xp;
    (void)yp;
    (void)feld;
    (void)breite;
}
void feld_lesen(int16 x, int16 y, int breite, char* ziel) {
    (void)x;
    (void)y;
    (void)breite;
    ziel[0] = '\0';
}

int32 zahl(const char* text) {
    (void)text;
    return 0;
}

/* frame/draw.cpp */
void zeile(int16 xkor, int16 ykor, const char* text, int16 invers) {
    (void)xkor;
    (void)ykor;
    (void)text;
    (void)invers;
}
void lz(void) {}
void warten(void) {}
void box(int16 x1, int16 y1, int16 x2, int16 y2, int16 farbe, int16 schatten) {
    (void)x1;
    (void)y1;
    (void)x2;
    (void)y2;
    (void)farbe;
    (void)schatten;
}
const char* sichtbar(const char* text, int raum) {
    (void)raum;
    return text;
}
int16 mitte(const char* text) { return (int16)((80 - (int)strlen(text)) / 2 + 1); }

void meldung_mittig(const char* text) { (void)text; }

/* settings/lists.cpp */
void auflisten(int16 ursprung) { (void)ursprung; }

/* barcode/driver.cpp */
int16 tab0_mm, zvor_mm;
