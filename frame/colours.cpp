// The colour setup: six entries, each stepping one screen colour on RETURN.
#include "frame/frame.h"

typedef struct Farbeintrag {
    int16 reihe;
    const char* beschriftung;  // padded to the 29 columns of the box
    int16* farbe;
    int16 hoechste;
} Farbeintrag;

static const Farbeintrag eintraege[6] = {
    {5, " Text:                       ", &farben.tc, 15},
    {7, " Balken:                     ", &farben.bk, 7},
    {9, " Eingabe-Marke:              ", &farben.bm, 7},
    {11, " Hintergrund:                ", &farben.hg1, 7},
    {13, " Hintergrund Info-Feld:      ", &farben.hg2, 7},
    {15, " Hintergrund Balken:         ", &farben.bhg, 7},
};

// The colours as the options file keeps them.
int16* const farben_gespeichert[farben_gespeichert_zahl] = {&farben.hg1, &farben.hg2, &farben.bhg, &farben.bk, &farben.bm, &farben.tc};

// The menu bar is drawn in the text colour on its background, its highlight
// in the text colour on the highlight's background, which must differ from
// the bar's. A pair of one colour takes the start values.
// Colours as drawn: a text colour in 4 bits, a background in 3.
typedef struct Farbpaar {
    int16* vorn;
    int vorn_bits;
    int16* hinten;
    int16 vorn_start, hinten_start;
} Farbpaar;
static const Farbpaar farbpaare[3] = {{&farben.tc, 15, &farben.bhg, 15, 7}, {&farben.tc, 15, &farben.bk, 15, 3}, {&farben.bk, 7, &farben.bhg, 3, 7}};

int farben_lesbar_machen(void) {
    // A pair set to its start values can make another one alike: again
    // until none is (at the latest all hold their start values).
    int geaendert = 0, nochmal = 1, i;
    while (nochmal) {
        nochmal = 0;
        for (i = 0; i < ANZAHL(farbpaare); ++i) {
            const Farbpaar* paar = &farbpaare[i];
            if ((*paar->vorn & paar->vorn_bits) != (*paar->hinten & 7)) continue;
            *paar->vorn = paar->vorn_start, *paar->hinten = paar->hinten_start;
            geaendert = nochmal = 1;
        }
    }
    return geaendert;
}

static const char leer29[] = "                             ";

static void rahmen_zeichnen(void) {
    int16 i, reihe;
    box(25, 4, 55, 16, farben.bhg, 1);
    for (i = 0; i < ANZAHL(eintraege); ++i) zeile(26, eintraege[i].reihe, eintraege[i].beschriftung, farben.bhg);
    for (reihe = 6; reihe <= 14; reihe += 2) zeile(26, reihe, leer29, farben.bhg);
}

// An entry at rest shows its sample in the colour now in force (the text
// colour on the dialog's background); the highlighted one gets its marks.
static void eintrag_zeigen(void* kontext, int16 linie, int zustand) {
    const Farbeintrag* e = &eintraege[linie - 1];
    (void)kontext;
    if (zustand == zeile_ruhig) {
        zeile(49, e->reihe, "     ", farben.bhg);
        if (linie == 1)
            zeile(50, e->reihe, "XXX", farben.bhg);
        else
            zeile(50, e->reihe, "   ", *e->farbe);
    } else if (zustand == zeile_markiert) {
        zeile(49, e->reihe, ">", farben.bhg);
        zeile(53, e->reihe, "<", farben.bhg);
    }
}

// The next colour; after the last comes 0 again.
static void weiterschalten(void* kontext, int16 linie) {
    const Farbeintrag* e = &eintraege[linie - 1];
    (void)kontext;
    *e->farbe = (int16)(*e->farbe >= e->hoechste || *e->farbe < 0 ? 0 : *e->farbe + 1);
}

int farbenein(void) {
    Farben vorher;
    Dialog d;
    int ergebnis;
    memcpy(&vorher, &farben, sizeof vorher);
    rahmen_zeichnen();
    zeile(5, 25, "Mit Cursor-Tasten wählen, mit RETURN verändern, BILD-UNTEN oder ESC!", farben.bhg);
    // The menu calls this with its own highlight, item 4, as the first entry.
    if (auswahl.markiert < 1 || auswahl.markiert > 6) auswahl.markiert = 1;
    d.anzahl = ANZAHL(eintraege);
    d.zeigen = eintrag_zeigen;
    d.bearbeiten = weiterschalten;
    d.annehmen = NULL;
    d.lesen = NULL;
    d.kontext = NULL;
    ergebnis = dialog(&d);
    // Esc gives back the colours the setup began with.
    if (ergebnis == wahl_esc) memcpy(&farben, &vorher, sizeof farben);
    return ergebnis;
}
