// The cell screen.
#include "platform/screen.h"

#include "platform/cbib.h"

// A blank cell in light grey on black.
#define LEER_ZELLE {' ', 0x07}
// Spells out 80 cells, eight lines of nine and one of eight. The count must match `scr_spalten`:
// cells without an initializer would be zero, character 0 in black on black, not blanks.
#define LEER_ZEILE                                                                                                  \
    {LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE,    \
     LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE,    \
     LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE,    \
     LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE,    \
     LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE,    \
     LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE,    \
     LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE,    \
     LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE,    \
     LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE, LEER_ZELLE}

Zelle scr_zellen[scr_zeilen][scr_spalten] = {
    LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE,
    LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE,
    LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE, LEER_ZEILE};
// Counted from 1, while the array counts from 0. After the last cell is written the cursor stands
// at (1, 26), off the screen, and output is dropped until `scr_gehe_zu` or `scr_loesche_bild`
// brings it back.
int scr_cursor_x = 1, scr_cursor_y = 1;

// Together with background 0 this gives 0x07, the colour the blank cells start with.
static int text_farbe = 7;
static int hg_farbe = 0;

static int auf_dem_schirm(int x, int y) { return x >= 1 && x <= scr_spalten && y >= 1 && y <= scr_zeilen; }

// Writes one byte at the cursor and advances it; past the last cell the
// output is dropped, so the screen never scrolls.
static void setze(int z, int farben_lassen) {
    Zelle* c;
    if (!auf_dem_schirm(scr_cursor_x, scr_cursor_y)) return;
    c = &scr_zelle(scr_cursor_x, scr_cursor_y);
    c->zeichen = (unsigned char)z;
    // Without this the cell keeps its old colour pair and only the character changes.
    if (!farben_lassen) c->farbe = (unsigned char)scr_attribut();
    if (++scr_cursor_x > scr_spalten) {
        scr_cursor_x = 1;
        ++scr_cursor_y;
    }
}

// Every cell of row `y` (from 1) blank in the current pair.
static void zeile_leeren(int y) {
    // `y` is not checked here, so callers pass 1 to `scr_zeilen` only.
    Zelle* c = &scr_zelle(1, y);
    unsigned char farbe = (unsigned char)scr_attribut();
    int x;
    for (x = 0; x < scr_spalten; ++x) {
        c[x].zeichen = ' ';
        c[x].farbe = farbe;
    }
}

void scr_textfarbe(int farbe) { text_farbe = farbe & 15; }
// Three bits keep bit 7 of the attribute clear: 9 becomes 1.
void scr_hintergrund(int farbe) { hg_farbe = farbe & 7; }
// Background 1 and text colour 14 give 0x1E.
int scr_attribut(void) { return (hg_farbe << 4) | text_farbe; }

void scr_gehe_zu(int x, int y) {
    // The cursor stays where it was, so text written next continues from the old position.
    if (!auf_dem_schirm(x, y)) return;
    scr_cursor_x = x;
    scr_cursor_y = y;
}

void scr_schreibe(const char* text) {
    for (; *text; ++text) setze((unsigned char)*text, 0);
}

// The one way to write the byte 0, which ends the text in the string functions.
void scr_schreibe_zeichen(int z) { setze(z, 0); }

void scr_schreibe_farben_lassen(const char* text) {
    for (; *text; ++text) setze((unsigned char)*text, 1);
}

void scr_loesche_bild(void) {
    int y;
    for (y = 1; y <= scr_zeilen; ++y) zeile_leeren(y);
    // The colour pair stays as set.
    scr_cursor_x = scr_cursor_y = 1;
}

void scr_loesche_zeile(int y) {
    if (y < 1 || y > scr_zeilen) return;
    // Unlike clearing the whole screen, this leaves the cursor alone.
    zeile_leeren(y);
}

void scr_kopiere(int links, int oben, int rechts, int unten, int ziel_x, int ziel_y) {
    // Static: 4,000 bytes are too many for the stack of a small machine.
    static Zelle puffer[scr_zeilen][scr_spalten];
    int breite, hoehe, y;
    if (links > rechts || oben > unten) return;
    if (!auf_dem_schirm(links, oben) || !auf_dem_schirm(rechts, unten)) return;
    breite = rechts - links + 1;
    hoehe = unten - oben + 1;
    // With the sides in order, two corners inside mean the whole rectangle is inside. A target
    // that would stick out is refused, not clipped: 80 columns fit only at `ziel_x` 1, since 1 +
    // 80 - 1 = 80.
    if (!auf_dem_schirm(ziel_x, ziel_y) || !auf_dem_schirm(ziel_x + breite - 1, ziel_y + hoehe - 1)) return;
    // A row of cells lies in one piece.
    for (y = 0; y < hoehe; ++y) memcpy(puffer[y], &scr_zelle(links, oben + y), (size_t)breite * sizeof(Zelle));
    // Written only after all rows are in the buffer, so source and target may overlap.
    for (y = 0; y < hoehe; ++y) memcpy(&scr_zelle(ziel_x, ziel_y + y), puffer[y], (size_t)breite * sizeof(Zelle));
}

// `puffer` needs two bytes for each cell of the rectangle; an inverted rectangle writes nothing.
void scr_lese(int links, int oben, int rechts, int unten, unsigned char* puffer) {
    int x, y;
    for (y = oben; y <= unten; ++y)
        for (x = links; x <= rechts; ++x) {
            // Cells off the screen read as light grey blanks, so the layout of the result holds.
            int da = auf_dem_schirm(x, y);
            *puffer++ = da ? scr_zelle(x, y).zeichen : (unsigned char)' ';
            *puffer++ = da ? scr_zelle(x, y).farbe : (unsigned char)0x07;
        }
}
