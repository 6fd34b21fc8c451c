// The record browser: the records of the data file, ten to a page, with a
// mark in front of every record that is to be printed.
#include "platform/cbib.h"

#include "data/data.h"
#include "data/satz.h"
#include "frame/frame.h"
#include "platform/keys.h"
#include "platform/screen.h"

enum { erste_reihe = 6 };

// Columns of a row and the room up to the next column, so that a wide field
// never covers its neighbour, the mark column or the frame.
typedef struct Spalte {
    int16 x, breite;
} Spalte;
static const Spalte sp_nummer = {23, 9}, sp_artnr = {32, 9}, sp_menge = {41, 9}, sp_preis = {50, 8};
enum { sp_marke = 58, sp_raum = 10 };

// A page: what its ten rows show, each field already cut to its column.
typedef struct Seite {
    char nummer[10][sp_raum];
    char artnr[10][sp_raum], menge_text[10][sp_raum], preis[10][sp_raum];
} Seite;
static Seite seite;
// The whole fields of the record being put on the page.
static char ganz[3][feldraum];
// The bar's row on the page, 0 to 9.
static int16 balken;

typedef struct Zustand {
    int32 lese;        // index of the first record of the page
    int bzmax;         // records numbered so far
    int16 rest;        // last row that holds a record
    int16 bx;          // cursor row after the next fill
    dateipos bbasis;   // offset of the first record
    int zu_ende;       // the page holds the last record, or there is none
} Zustand;

#if CSV_OHNE_GRENZE
int marken_raum(Marken* m, int32 anzahl) {
    unsigned char* neu;
    if (anzahl < marken_max) anzahl = marken_max;
    if (anzahl <= m->raum) return 1;
    neu = (unsigned char*)realloc(m->bits, (size_t)(anzahl / 8 + 1));
    if (!neu) return 0;
    m->bits = neu;
    m->raum = anzahl;
    return 1;
}

// The records there are marks for.
#define MARKENRAUM(m) ((m)->raum)
void marken_alle(Marken* m, int an) {
    if (m->bits) memset(m->bits, an ? 0xFF : 0, (size_t)(m->raum / 8 + 1));
}
#else
#define MARKENRAUM(m) marken_max
void marken_alle(Marken* m, int an) { memset(m->bits, an ? 0xFF : 0, sizeof m->bits); }
#endif

int ist_markiert(const Marken* m, int32 k) {
    return k >= 0 && k < MARKENRAUM(m) && (m->bits[(int)(k >> 3)] >> (int)(k & 7) & 1);
}

void marke_umschalten(Marken* m, int32 k) {
    if (k >= 0 && k < MARKENRAUM(m)) m->bits[(int)(k >> 3)] ^= (unsigned char)(1 << (int)(k & 7));
}


// The part of `text` that shows in column `s`.
static void feld_setzen(char* ziel, const Spalte* s, const char* text) {
    kopiere_text(ziel, sichtbar(text, s->breite), s->breite);
}

static void reihe_setzen(int r, const char* nummer, const char* artnr, const char* menge_text, const char* preis) {
    feld_setzen(seite.nummer[r], &sp_nummer, nummer);
    feld_setzen(seite.artnr[r], &sp_artnr, artnr);
    feld_setzen(seite.menge_text[r], &sp_menge, menge_text);
    feld_setzen(seite.preis[r], &sp_preis, preis);
}

static void seite_fuellen(Zustand* z, int* zmax) {
    int r;
    for (r = 0; r < 10; ++r) {
        if (!z->zu_ende && z->bzmax < *zmax) {
            char nummer[12];
            dateipos anfang;
            ++z->bzmax;
            zahl_text(nummer, (int32)z->bzmax);
            anfang = z->bbasis + (dateipos)(z->lese + r) * datenlage.sl;
            felder_lesen(anfang, ganz[0], ganz[1], ganz[2]);
            reihe_setzen(r, nummer, ganz[0], ganz[2], ganz[1]);
            // Looking one record ahead tells at once whether this page is the last.
            z->zu_ende = !satz_da(anfang + datenlage.sl);
        } else {
            *zmax = z->bzmax;
            reihe_setzen(r, "     ", "      ", "  ", "      ");
        }
    }
    wahl_vergessen();
    balken = z->bx;
    z->rest = (int16)(z->bzmax % 10 == 0 ? 9 : z->bzmax % 10 - 1);
    if (z->bzmax == z->lese) z->rest = 0;  // an empty page
}

static int hat_satz(const Zustand* z, int r) { return z->lese + r < z->bzmax; }

static void reihe_zeigen(const Zustand* z, const Marken* marken, int r, int16 farbe) {
    int16 y = (int16)(erste_reihe + r);
    int marke;
    zeile(sp_nummer.x, y, seite.nummer[r], farbe);
    zeile(sp_artnr.x, y, seite.artnr[r], farbe);
    zeile(sp_menge.x, y, seite.menge_text[r], farbe);
    zeile(sp_preis.x, y, seite.preis[r], farbe);
    marke = hat_satz(z, r) && ist_markiert(marken, z->lese + r);
    if (marke || farbe == farbwerte()->bk) zeile(sp_marke, y, marke ? "\373" : " ", farbe);  // the check mark
}

static void seite_zeigen(const Zustand* z, const Marken* marken) {
    int r;
    for (r = 0; r < 10; ++r) {
        zeile(21, (int16)(erste_reihe + r), "                                       ", farbwerte()->bhg);
        reihe_zeigen(z, marken, r, farbwerte()->bhg);
    }
    reihe_zeigen(z, marken, balken, farbwerte()->bk);
}

static void erste_seite(Zustand* z, int16 bx) {
    z->lese = 0;
    z->bzmax = 0;
    z->bx = bx;
    z->zu_ende = 0;
}

// One key; true when it asks for a new page, false when it only moved the
// cursor (or did nothing). Esc leaves s_gewaehlt at wahl_esc.
static int taste_anwenden(Zustand* z, Marken* marken, const int* zmax) {
    uint16 k;
    tastatur();
    k = (uint16)auswahlwerte()->keyab;
    if (k == TASTE_RUNTER && balken < z->rest) ++balken;
    if (k == TASTE_HOCH && balken > 0) --balken;
    if (k == TASTE_BILD_AB && !z->zu_ende && z->bzmax < *zmax) {
        z->lese += 10;
        z->bx = 0;
        z->zu_ende = 0;
        return 1;
    }
    if (k == TASTE_BILD_AUF) {
        erste_seite(z, 0);
        return 1;
    }
    if (k == TASTE_ENTER && hat_satz(z, balken)) {
        marke_umschalten(marken, z->lese + balken);
        erste_seite(z, balken);
        return 1;
    }
    return 0;
}

void listen(Marken* marken, int* zmax) {
    Zustand z;
    dz_messen();
    z.lese = 0;
    z.bzmax = 0;
    z.rest = 0;
    z.bx = 0;
    z.bbasis = datenlage.basis;
    z.zu_ende = 0;
    wahl_vergessen();
    box(20, 4, 60, 16, farbwerte()->bhg, 1);
    zeile(21, 5, " Satz-Nr. Art-Nr. Art-Menge Art-Preis  ", farbwerte()->bm);
    if (!satz_da(z.bbasis)) z.zu_ende = 1;
    while (auswahlwerte()->s_gewaehlt != wahl_esc) {
        int neue_seite = 0;
        seite_fuellen(&z, zmax);
        while (!neue_seite && auswahlwerte()->s_gewaehlt != wahl_esc) {
            seite_zeigen(&z, marken);
            neue_seite = taste_anwenden(&z, marken, zmax);
        }
    }
    scr_kopiere(62, 4, 80, 17, 43, 4);
    scr_kopiere(58, 4, 80, 17, 20, 4);
    datenlage.basis = (int32)z.bbasis;
    wahl_setzen(wahl_return);
}
