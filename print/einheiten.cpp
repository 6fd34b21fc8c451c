// Millimetres of the label block in the units of the printer kind and mode.
//
// In integers: the 8086 has no floating point. (int32)mm * je_zoll * 10 / 254
// truncated toward zero is exactly what mm / 25.4 * je_zoll truncated gives
// for every 16-bit mm and every unit of the table; tests/einheiten_test.cpp
// goes through all of them.
#include "barcode/barcode.h"
#include "barcode/treiber.h"
#include "print/reihe.h"

#include "platform/hilfen.h"

// Printer units per inch, across and down, by printer kind and mode, and
// what a row advances by itself: a fixed part and a part per band above the
// lowest.
struct Einheiten {
    int16 quer, runter;
    int16 eigenvorschub;
    int16 je_band;
};

// Page printer; dot-matrix mode 1; dot-matrix modes 2 and 3. A label
// printer's are the driver's.
static const struct Einheiten seitendrucker = {300, 300, 50, 1};
static const struct Einheiten nadel_modus1 = {60, 180, 56, 24};
static const struct Einheiten nadel_sonst = {72, 216, 56, 24};

#if ETIKETTDRUCKER
// A label printer counts in the dots of the driver's resolution both ways;
// a row takes the height of all it prints.
static const struct Einheiten* etikettdrucker(const Etikettblock* b) {
    static struct Einheiten e;
    e.quer = e.runter = (int16)treiberfeld(feld_aufloesung, aufloesung_sonst);
    e.eigenvorschub = etikett_inhalt(b);
    e.je_band = 0;
    return &e;
}
#endif

static const struct Einheiten* einheiten(const Etikettblock* b) {
    const int16 art = druckerart();
#if ETIKETTDRUCKER
    if (art == druckerart_etikett) return etikettdrucker(b);
#endif
    if (art == druckerart_seite) return &seitendrucker;
    if (b->dm == 1) return &nadel_modus1;
    return &nadel_sonst;
}

int16 mm_in_einheiten(int16 mm, int16 je_zoll) {
    // |mm * je_zoll * 10| stays below 2^31 for every unit up to 6553 per inch.
    return (int16)teile32((int32)mm * je_zoll * 10, (int32)254);
}

// The job's geometry: the label block as the driver file gives it, with its
// pitches in the printer's units. print/ keeps it; barcode/'s stays in
// millimetres.
static Geometrie druckgeo;

// Lane and row pitch of the label block from millimetres into printer units.
static void umrechnen(void) {
    const Etikettblock* mm = &druckgeo.block;
    const struct Einheiten* e = einheiten(mm);
    druckgeo.tab0 = mm_in_einheiten(mm->tab0, e->quer);
    druckgeo.zvor = (int16)(mm_in_einheiten(mm->zvor, e->runter) - e->eigenvorschub - e->je_band * mm->hoehe);
}

const Geometrie* druckgeometrie(int etikett, int16 bahnen) {
    vorarbeit(etikett, bahnen);
    memcpy(&druckgeo, &ddatei_werte()->geometrie, sizeof druckgeo);
    umrechnen();
    return &druckgeo;
}
