// The label format dialog: lane pitch and row pitch of the chosen label size,
// edited on the screen and written into the driver file when the user
// confirms them.
#include "barcode/barcode.h"
#include "barcode/treiber.h"
#include "frame/frame.h"
#include "platform/hilfen.h"
#include "platform/cbib.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "settings/settings.h"

enum { feld_spalte = 44, feld_breite = 6 };

// The two values as the fields show them, set from the label block whenever
// the dialog opens.
static char tab0st[13], zvorst[13];

// The two fields, top to bottom: where they stand, their text, their value,
// and the byte of the label block that keeps them.
struct Feld {
    int16 reihe;
    char* text;
    int16* wert;
    int32 byte;
    const char* zu_gross;
};

static const struct Feld felder[2] = {
    {9, tab0st, &ddatei.geometrie.block.tab0, blockwert_tab0, "HORIZONTAL: nur 0 bis 255 mm möglich, der alte Wert bleibt !"},
    {14, zvorst, &ddatei.geometrie.block.zvor, blockwert_zvor, "VERTIKAL: nur 0 bis 255 mm möglich, der alte Wert bleibt !"},
};

// The values as read from the fields, before they are narrowed to the
// program's 16 bits: a range test must see what was typed.
static int32 gelesen[2];

struct Beschriftung {
    int16 reihe;
    const char* text;
};

static const struct Beschriftung beschriftung[6] = {
    {6, " HORIZONTAL (in mm)            "}, {8, " linke Ecke 1. Etikett bis     "},
    {9, " linke Ecke 2. Etikett:        "}, {11, " VERTIKAL  (in mm)             "},
    {13, " obere Ecke 1. Etikett bis     "}, {14, " obere Ecke 2. Etikett:        "},
};

// A value as its field shows it: six characters with leading zeros.
static void als_text(int32 wert, char* text) { zahl_text_nullen(text, wert, 6); }

static void zeichnen(void) {
    int16 reihe;
    int i;
    box(19, 5, 51, 15, farbwerte()->bhg, 1);
    for (reihe = 7; reihe <= 12; ++reihe) zeile(20, reihe, "                               ", farbwerte()->bhg);
    for (i = 0; i < ANZAHL(beschriftung); ++i) zeile(20, beschriftung[i].reihe, beschriftung[i].text, farbwerte()->bhg);
}

// The screen is the value: each field is read back after every key and
// every edit, and shown again in its six-digit form.
static void felder_lesen(void* kontext) {
    char text[feld_breite + 1];
    int i;
    (void)kontext;
    for (i = 0; i < 2; ++i) {
        feld_lesen(feld_spalte, felder[i].reihe, feld_breite, text);
        gelesen[i] = zahl(text);
        *felder[i].wert = (int16)gelesen[i];  // 16 bits, as the old int
        als_text(gelesen[i], felder[i].text);
    }
}

// A field at rest, under the highlight, or while it is edited.
static void feld_zeigen(void* kontext, int16 linie, int zustand) {
    const struct Feld* f = &felder[linie - 1];
    int16 farbe = zustand == zeile_in_arbeit ? farbwerte()->bm : zustand == zeile_markiert ? farbwerte()->bk : farbwerte()->bhg;
    (void)kontext;
    zeile(feld_spalte, f->reihe, f->text, farbe);
}

static void feld_bearbeiten(void* kontext, int16 linie) {
    (void)kontext;
    eingabe(feld_spalte - 1, felder[linie - 1].reihe, feld_spalte, feld_breite);
}

// A byte keeps whole millimetres from 0 to 255; anything else would come back
// as another distance, so the old byte stays and the user is told. 0 when
// the file could not be written.
static int byte_schreiben(FILE* f, int32 block, int i) {
    if (gelesen[i] < 0 || gelesen[i] > 255) {
        meldung(10, felder[i].zu_gross);
        return 1;
    }
    return fseek(f, block + felder[i].byte, SEEK_SET) == 0 && fputc((int)gelesen[i], f) != EOF && fflush(f) == 0;
}

// The two bytes into the driver file, which jobs only read.
static void abstaende_schreiben(int32 block) {
    FILE* f = datei_oeffnen(einstellung()->druckerdatei, "r+b");
    int gut = f && byte_schreiben(f, block, 1) && byte_schreiben(f, block, 0);
    if (f && fclose(f) != 0) gut = 0;
    if (!gut) meldung(19, "Fehler beim Schreiben der Drucker-Datei !");
}

void format(void) {
    static Dialog d;
    int32 block;
    if (!ddatei.ds || !etikett_gueltig(einstellung()->etikett)) return;
    if (!datei_les_und_schreibbar(einstellung()->druckerdatei)) {
        meldung(9, "Die Druckerdatei ist schreibgeschützt: Abstände nicht änderbar !");
        return;
    }
    block = TREIBER_BLOCK(einstellung()->etikett);
    etiparalesen(einstellung()->etikett);
    gelesen[0] = ddatei.geometrie.block.tab0;
    gelesen[1] = ddatei.geometrie.block.zvor;
    als_text(gelesen[0], tab0st);
    als_text(gelesen[1], zvorst);
    zeichnen();
    d.anzahl = 2;
    d.zeigen = feld_zeigen;
    d.bearbeiten = feld_bearbeiten;
    d.annehmen = NULL;
    d.lesen = felder_lesen;
    d.kontext = NULL;
    markieren(1);
    // PgDn keeps what the fields show; Esc leaves the file as it was.
    if (dialog(&d) == wahl_bild_ab) abstaende_schreiben(block);
    // The dialog goes by copying plain background from the right onto it.
    scr_kopiere(53, 5, 80, 16, 19, 5);
    scr_kopiere(53, 5, 60, 16, 47, 5);
}
