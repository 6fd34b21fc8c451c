// The colour setup: six entries, each stepping one screen colour on RETURN.
#include "frame/frame.h"
#include "platform/cp437.h"

struct Farbeintrag {
    int16 reihe;
    const char* beschriftung;  // padded to the 29 columns of the box
    int16* farbe;
    int16 hoechste;
};

static const Farbeintrag eintraege[6] = {
    {5, " Text:                       ", &tc, 15},
    {7, " Balken:                     ", &bk, 7},
    {9, " Eingabe-Marke:              ", &bm, 7},
    {11, " Hintergrund:                ", &hg1, 7},
    {13, " Hintergrund Info-Feld:      ", &hg2, 7},
    {15, " Hintergrund Balken:         ", &bhg, 7},
};

static constexpr const char* leer29 = "                             ";

static void rahmen_zeichnen() {
    box(25, 4, 55, 16, bhg, 1);
    for (const auto& e : eintraege) zeile(26, e.reihe, e.beschriftung, bhg);
    for (int16 reihe = 6; reihe <= 14; reihe += 2) zeile(26, reihe, leer29, bhg);
}

// The samples in the colours now in force, and the marks on the selected entry.
static void proben_zeichnen() {
    for (const auto& e : eintraege) zeile(49, e.reihe, "     ", bhg);
    zeile(50, eintraege[0].reihe, "XXX", bhg);  // the text colour on the dialog's background
    for (int i = 1; i < 6; ++i) zeile(50, eintraege[i].reihe, "   ", *eintraege[i].farbe);
    const int16 reihe = eintraege[wahl - 1].reihe;
    zeile(49, reihe, ">", bhg);
    zeile(53, reihe, "<", bhg);
}

// The next colour; after the last comes 0 again.
static void weiterschalten(const Farbeintrag& e) {
    *e.farbe = static_cast<int16>(*e.farbe >= e.hoechste || *e.farbe < 0 ? 0 : *e.farbe + 1);
}

void farbenein() {
    rahmen_zeichnen();
    zeile(5, 25, "Mit Cursor-Tasten wählen, mit RETURN verändern, BILD-UNTEN oder ESC!"_cp, bhg);
    s_gewaehlt = 0;
    // The menu calls this with its own highlight, item 4, as the first entry.
    if (wahl < 1 || wahl > 6) wahl = 1;
    while (wahl >= 0) {
        proben_zeichnen();
        if (s_gewaehlt == 1) {
            weiterschalten(eintraege[wahl - 1]);
            s_gewaehlt = 0;
            continue;
        }
        tastatur();
        if (wahl > 6) wahl = 1;
        if (wahl < 1) wahl = 6;
        if (s_gewaehlt == 3 || s_gewaehlt == 2) wahl = -1;
    }
}

