// The colour setup: six entries, each stepping one screen colour on RETURN.
#include "frame/frame.h"

typedef struct Farbeintrag {
    int16 reihe;
    const char* beschriftung;  // padded to the 29 columns of the box
    int16* farbe;
    int16 hoechste;
} Farbeintrag;

static const Farbeintrag eintraege[6] = {
    {5, " Text:                       ", &tc, 15},
    {7, " Balken:                     ", &bk, 7},
    {9, " Eingabe-Marke:              ", &bm, 7},
    {11, " Hintergrund:                ", &hg1, 7},
    {13, " Hintergrund Info-Feld:      ", &hg2, 7},
    {15, " Hintergrund Balken:         ", &bhg, 7},
};

static const char leer29[] = "                             ";

static void rahmen_zeichnen(void) {
    int16 i, reihe;
    box(25, 4, 55, 16, bhg, 1);
    for (i = 0; i < ANZAHL(eintraege); ++i) zeile(26, eintraege[i].reihe, eintraege[i].beschriftung, bhg);
    for (reihe = 6; reihe <= 14; reihe += 2) zeile(26, reihe, leer29, bhg);
}

// An entry at rest shows its sample in the colour now in force (the text
// colour on the dialog's background); the highlighted one gets its marks.
static void eintrag_zeigen(void* kontext, int16 linie, int zustand) {
    const Farbeintrag* e = &eintraege[linie - 1];
    (void)kontext;
    if (zustand == zeile_ruhig) {
        zeile(49, e->reihe, "     ", bhg);
        if (linie == 1)
            zeile(50, e->reihe, "XXX", bhg);
        else
            zeile(50, e->reihe, "   ", *e->farbe);
    } else if (zustand == zeile_markiert) {
        zeile(49, e->reihe, ">", bhg);
        zeile(53, e->reihe, "<", bhg);
    }
}

// The next colour; after the last comes 0 again.
static void weiterschalten(void* kontext, int16 linie) {
    const Farbeintrag* e = &eintraege[linie - 1];
    (void)kontext;
    *e->farbe = (int16)(*e->farbe >= e->hoechste || *e->farbe < 0 ? 0 : *e->farbe + 1);
}

int farbenein(void) {
    Dialog d;
    rahmen_zeichnen();
    zeile(5, 25, "Mit Cursor-Tasten wählen, mit RETURN verändern, BILD-UNTEN oder ESC!", bhg);
    // The menu calls this with its own highlight, item 4, as the first entry.
    if (wahl < 1 || wahl > 6) wahl = 1;
    d.anzahl = ANZAHL(eintraege);
    d.zeigen = eintrag_zeigen;
    d.bearbeiten = weiterschalten;
    d.annehmen = NULL;
    d.lesen = NULL;
    d.kontext = NULL;
    return dialog(&d);
}
