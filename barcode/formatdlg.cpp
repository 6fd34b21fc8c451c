// The label format dialog: lane pitch and row pitch of the chosen label size,
// edited on the screen and written into the driver file when the user
// confirms them.
#include <cstdio>

#include "barcode/barcode.h"
#include "barcode/treiber.h"
#include "frame/frame.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/screen.h"

static constexpr int16 feld_spalte = 44;
static constexpr int feld_breite = 6;

// The two fields, top to bottom: where they stand, their text, their value,
// and the byte of the label block that keeps them.
struct Feld {
    int16 reihe;
    char* text;
    int16* wert;
    int32 byte;
    const char* zu_gross;
};

static const Feld felder[2] = {
    {9, tab0st, &tab0, blockwert_tab0, "HORIZONTAL: nur 0 bis 255 mm möglich, der alte Wert bleibt !"_cp},
    {14, zvorst, &zvor, blockwert_zvor, "VERTIKAL: nur 0 bis 255 mm möglich, der alte Wert bleibt !"_cp},
};

// The values as read from the fields, before they are narrowed to the
// program's 16 bits: a range test must see what was typed.
static int32 gelesen[2];

struct Beschriftung {
    int16 reihe;
    const char* text;
};

static const Beschriftung beschriftung[6] = {
    {6, " HORIZONTAL (in mm)            "}, {8, " linke Ecke 1. Etikett bis     "},
    {9, " linke Ecke 2. Etikett:        "}, {11, " VERTIKAL  (in mm)             "},
    {13, " obere Ecke 1. Etikett bis     "}, {14, " obere Ecke 2. Etikett:        "},
};

// A value as its field shows it: six characters with leading zeros.
static void als_text(int32 wert, char* text) { std::snprintf(text, 13, "%06ld", static_cast<long>(wert)); }

static void zeichnen() {
    box(19, 5, 51, 15, bhg, 1);
    for (int16 reihe = 7; reihe <= 12; ++reihe) zeile(20, reihe, "                               ", bhg);
    for (const auto& b : beschriftung) zeile(20, b.reihe, b.text, bhg);
}

// The screen is the value: each field is read back after every key and
// every edit, and shown again in its six-digit form.
static void felder_lesen() {
    for (int i = 0; i < 2; ++i) {
        char text[feld_breite + 1];
        feld_lesen(feld_spalte, felder[i].reihe, feld_breite, text);
        gelesen[i] = zahl(text);
        *felder[i].wert = static_cast<int16>(gelesen[i]);  // 16 bits, as the old int
        als_text(gelesen[i], felder[i].text);
    }
}

// One pass of the loop for the highlighted field: shown on the highlight,
// and edited when RETURN was pressed. True when it was edited.
static bool feld_bearbeiten(const Feld& f) {
    zeile(feld_spalte, f.reihe, f.text, bk);
    if (s_gewaehlt != 1) return false;
    zeile(feld_spalte, f.reihe, f.text, bm);
    eingabe(feld_spalte - 1, f.reihe, feld_spalte, feld_breite);
    s_gewaehlt = 0;
    return true;
}

static void taste_nehmen() {
    tastatur();
    if (wahl > 2) wahl = 1;
    if (wahl < 1) wahl = 2;
    if (s_gewaehlt == 3 || s_gewaehlt == 2) wahl = -1;
}

// A byte keeps whole millimetres from 0 to 255; anything else would come back
// as another distance, so the old byte stays and the user is told. False
// when the file could not be written.
static bool byte_schreiben(std::FILE* f, int32 block, int i) {
    if (gelesen[i] < 0 || gelesen[i] > 255) {
        meldung(10, felder[i].zu_gross);
        return true;
    }
    return std::fseek(f, block + felder[i].byte, SEEK_SET) == 0 && std::fputc(gelesen[i], f) != EOF &&
           std::fflush(f) == 0;
}

// The two bytes into the driver file, which jobs only read.
static void abstaende_schreiben(int32 block) {
    std::FILE* f = datei_oeffnen(druckerdatei, "r+b");
    bool gut = f && byte_schreiben(f, block, 1) && byte_schreiben(f, block, 0);
    if (f && std::fclose(f) != 0) gut = false;
    if (!gut) meldung(19, "Fehler beim Schreiben der Drucker-Datei !");
}

void format() {
    if (!ds || etikett < 0 || etikett > 3) return;
    if (!datei_les_und_schreibbar(druckerdatei)) {
        meldung(9, "Die Druckerdatei ist schreibgeschützt: Abstände nicht änderbar !"_cp);
        return;
    }
    const int32 block = TREIBER_BLOCK(etikett);
    etiparalesen(block);
    gelesen[0] = tab0;
    gelesen[1] = zvor;
    als_text(tab0, tab0st);
    als_text(zvor, zvorst);
    zeichnen();
    wahl = 1;
    s_gewaehlt = 0;
    while (wahl != -1) {
        for (const auto& f : felder) zeile(feld_spalte, f.reihe, f.text, bhg);
        // Up and Down during an edit may have moved the highlight past both
        // fields; the next key brings it back.
        bool bearbeitet = (wahl == 1 || wahl == 2) && feld_bearbeiten(felder[wahl - 1]);
        if (!bearbeitet) taste_nehmen();
        felder_lesen();
    }
    // PgDn keeps what the fields show; Esc leaves the file as it was.
    if (s_gewaehlt == 3) abstaende_schreiben(block);
    // The dialog goes by copying plain background from the right onto it.
    scr_kopiere(53, 5, 80, 16, 19, 5);
    scr_kopiere(53, 5, 60, 16, 47, 5);
}

