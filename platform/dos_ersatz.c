/* Stand-ins for the parts of the core that are not in the 8086 build yet.
 *
 * Each function here belongs to a core file that is still C++; it goes from
 * this file when that file joins scripts/kern8086.liste. */
#include "platform/cbib.h"

#include "barcode/barcode.h"
#include "barcode/code.h"
#include "frame/frame.h"
#include "frame/hilfen.h"
#include "print/print.h"
#include "print/reihe.h"
#include "settings/settings.h"
#include "platform/files.h"

/* The replace of a file in steps, until DOS has its own: written in place,
 * since a DOS rename cannot replace a file. */
int datei_sicher_schreiben(const char* ziel, Schreiber schreiber, void* kontext, int* fehler) {
    Neufassung n;
    datei_neufassung_anfangen(&n);
    if (!datei_anlegen(&n, ziel, fehler)) return 0;
    if (schreiber(n.datei, kontext)) return datei_einsetzen(&n, fehler);
    datei_verwerfen(&n);
    if (fehler) *fehler = dateifehler_ein_aus;
    return 0;
}
void datei_neufassung_anfangen(Neufassung* n) {
    n->datei = NULL;
    n->auf_platte = 1;
    n->ziel[0] = n->temp[0] = '\0';
}
int datei_anlegen(Neufassung* n, const char* ziel, int* fehler) {
    kopiere_text(n->ziel, ziel, PFADRAUM - 1);
    n->datei = fopen(ziel, "wb");
    if (!n->datei && fehler) *fehler = dateifehler_sonst;
    return n->datei != NULL;
}
int datei_einsetzen(Neufassung* n, int* fehler) {
    int gut = fclose(n->datei) == 0;
    n->datei = NULL;
    if (!gut && fehler) *fehler = dateifehler_ein_aus;
    return gut;
}
void datei_verwerfen(Neufassung* n) {
    if (n->datei) fclose(n->datei);
    n->datei = NULL;
}
int datei_reste_entfernen(const char* verzeichnis) {
    (void)verzeichnis;
    return 0;
}
