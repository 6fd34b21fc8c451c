/* Stand-ins for the parts of the core that are not in the 8086 build yet.
 *
 * Each function here belongs to a core file that is still C++; it goes from
 * this file when that file joins scripts/kern8086.liste. */
#include "platform/cbib.h"

#include "barcode/barcode.h"
#include "barcode/code.h"
#include "frame/frame.h"
#include "print/print.h"
#include "print/reihe.h"
#include "settings/settings.h"

/* frame/start.cpp */
int programm(void) { return 0; }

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

/* frame/keyboard.cpp */
void abfrage(int16 xpos, int16 ypos, int16 merk) {
    (void)xpos;
    (void)ypos;
    (void)merk;
}

/* settings/check.cpp */
void ueberpruef(void) {}

/* settings/lists.cpp */
void auflisten(int16 ursprung) { (void)ursprung; }
void dateisuchen(void) {}

/* settings/check.cpp */
void name_nehmen(char* name) { (void)name; }

/* barcode/driver.cpp */
int16 tab0_mm, zvor_mm;
void ddateioeffnen(void) {}
void vorarbeit(void) {}
int treiber_pruefen(FILE* f) {
    (void)f;
    return 0;
}
int folgenlaenge(int32 adresse) {
    (void)adresse;
    return 0;
}
uint32 treiberfassung(void) { return 0; }
void steuern(int32 adresse) { (void)adresse; }

/* print/dots.cpp */
void drucken(void) {}
void reihe_drucken(void) {}
int schlussvorschub(int16 bahnen) { return bahnen; }

/* print/port.cpp */
void druckabbruch(void) {}
void druckerpruef(void) {}
