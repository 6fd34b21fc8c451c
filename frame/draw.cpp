// Drawing primitives, the main screen and the owner line.
#include "frame/frame.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/screen.h"

void zeile(int16 xkor, int16 ykor, const char* text, int16 invers) {
    scr_hintergrund(invers);
    scr_textfarbe(farben.tc);
    scr_gehe_zu(xkor, ykor);
    scr_schreibe(text);
}

static void zeichen_an(int16 spalte, int16 reihe, const char* z) {
    scr_gehe_zu(spalte, reihe);
    scr_schreibe(z);
}

void box(int16 x1, int16 y1, int16 x2, int16 y2, int16 farbe, int16 schatten) {
    int16 i, j;
    scr_hintergrund(farbe);
    scr_textfarbe(farben.tc);
    zeichen_an(x1, y1, "\xDA");
    for (i = x1 + 1; i < x2; ++i) zeichen_an(i, y1, "\xC4");
    zeichen_an(x2, y1, "\xBF");
    for (j = y1 + 1; j < y2; ++j) {
        zeichen_an(x1, j, "\xB3");
        zeichen_an(x2, j, "\xB3");
    }
    zeichen_an(x1, y2, "\xC0");
    for (i = x1 + 1; i < x2; ++i) zeichen_an(i, y2, "\xC4");
    zeichen_an(x2, y2, "\xD9");
    if (schatten != 1) return;
    scr_hintergrund(0);
    for (j = y1; j <= y2 + 1; ++j) zeichen_an(x2 + 1, j, " ");
    for (i = x1 + 1; i <= x2; ++i) zeichen_an(i, y2 + 1, " ");
}

void lz(void) {
    scr_hintergrund(farben.bhg);
    scr_textfarbe(farben.tc);
    scr_loesche_zeile(25);
    scr_gehe_zu(1, 25);
}

void loeschen(void) {
    scr_kopiere(33, 3, 63, 11, 2, 2);
    zeile(1, 2, "  Datei   Drucken   Setup  ", farben.bhg);
    copywrite();
}

// Code page 437 has no ellipsis: three dots mark a cut on every screen.
static const char schnitt[] = "...";
enum { schnittlaenge = 3 };

// The information field shows a path cut to its room, so that the texts
// right of it stay whole: the cut is marked and falls on a separator where
// one is in reach, so the file name and the folders before it stay whole.
static void pfad_zeigen(int16 spalte, int16 reihe, const char* text, int raum) {
    static const char trenner[] = {'/', DATEI_TRENNER, '\0'};
    int n = (int)strlen(text);
    const char *uebrig, *ab;
    char gezeigt[scr_spalten + 1];
    if (n <= raum) {
        zeile(spalte, reihe, text, farben.hg2);
        return;
    }
    uebrig = text + (n - (raum - schnittlaenge));
    for (ab = uebrig; *ab && !strchr(trenner, *ab); ++ab) {
    }
    if (*ab) uebrig = ab;
    kopiere_text(gezeigt, schnitt, scr_spalten);
    text_anhaengen(gezeigt, sizeof gezeigt, uebrig);
    zeile(spalte, reihe, gezeigt, farben.hg2);
}

// The article printed last, as the information field shows it, so that a
// screen drawn anew shows it again.
typedef struct Infowert {
    int16 spalte, reihe;
    char text[scr_spalten + 1];
} Infowert;
static Infowert infowerte[3] = {{60, 20, ""}, {53, 21, ""}, {53, 22, ""}};

// A value blanked to its room first, so that a shorter value leaves nothing
// of the one before and a long record field stays inside the frame.
static void infowert_zeigen(const Infowert* w) {
    char feld[scr_spalten + 1];
    int raum = 79 - w->spalte + 1;
    memset(feld, ' ', (size_t)raum);
    feld[raum] = '\0';
    zeile(w->spalte, w->reihe, feld, farben.hg2);
    kopiere_text(feld, sichtbar(w->text, raum), raum);
    zeile(w->spalte, w->reihe, feld, farben.hg2);
}

void info_pfad(const char* pfad) { pfad_zeigen(9, 20, pfad, 35); }
void info_treiber(const char* name) { pfad_zeigen(17, 21, name, 27); }

void info_artikel_merken(const char* nummer, const char* menge_text, const char* preis) {
    kopiere_text(infowerte[0].text, nummer, scr_spalten);
    kopiere_text(infowerte[1].text, menge_text, scr_spalten);
    kopiere_text(infowerte[2].text, preis, scr_spalten);
}

void info_artikel_zeigen(void) {
    int i;
    for (i = 0; i < ANZAHL(infowerte); ++i) infowert_zeigen(&infowerte[i]);
}

void info_artikel(const char* nummer, const char* menge_text, const char* preis) {
    info_artikel_merken(nummer, menge_text, preis);
    info_artikel_zeigen();
}

// The labels of the information field.
typedef struct Beschriftung {
    int16 spalte, reihe;
    const char* text;
} Beschriftung;
static const Beschriftung beschriftungen[] = {
    {3, 20, "Pfad:"},          {3, 21, "Druckerdatei:"}, {3, 22, "Etikettengröße:"},
    {45, 20, "Artikelnummer:"}, {45, 21, "Menge:"},       {45, 22, "Preis:"},
};

void bildschirm(void) {
    int16 reihe;
    int i;
    scr_textfarbe(farben.tc);
    scr_hintergrund(farben.hg1);
    scr_loesche_bild();
    for (reihe = 19; reihe <= 23; ++reihe)
        zeile(2, reihe, "                                                                              ", farben.hg2);
    box(1, 18, 80, 24, farben.bhg, 0);
    lz();
    zeile(1, 1, "                           ", farben.bhg);
    scr_gehe_zu(28, 1);
    scr_schreibe_farben_lassen(" EAN-Barcode-Drucker V1.3 ");
    zeile(54, 1, "                           ", farben.bhg);
    for (i = 0; i < ANZAHL(beschriftungen); ++i) {
        const Beschriftung* b = &beschriftungen[i];
        zeile(b->spalte, b->reihe, b->text, farben.hg2);
    }
    info_artikel_zeigen();
}

// The owner text is kept scrambled, so that it does not stand in the program
// as plain text: the table holds each of its bytes plus `verschiebung`.
enum { verschiebung = 0x51 };

static const unsigned char eigner[16] = {0x93, 0x92, 0x9D, 0x9C, 0xA0, 0x9E, 0x92, 0xA5,
                                         0x7E, 0xA1, 0xC3, 0xC0, 0xBB, 0xB6, 0xBC, 0xC5};

void eigner_text(char* ziel) {
    int i;
    for (i = 0; i < 16; ++i) ziel[i] = (char)(eigner[i] - verschiebung);
    ziel[16] = '\0';
}

void copywrite(void) {
    char text[17];
    eigner_text(text);
    scr_gehe_zu(28 + (26 - 16) / 2, 2);
    scr_schreibe_farben_lassen(text);
    memset(text, 0, sizeof text);
}

void warten(void) { anzeige_pause(); }

const char* sichtbar(const char* text, int raum) {
    int laenge = (int)strlen(text);
    while (laenge > raum && *text == ' ') ++text, --laenge;
    return text;
}

