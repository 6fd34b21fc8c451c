// The record browser: the records of the data file, ten to a page, with a
// mark in front of every record that is to be printed.
#include <cstdio>
#include <cstring>

#include "data/data.h"
#include "data/satz.h"
#include "frame/frame.h"
#include "platform/keys.h"
#include "platform/screen.h"

static constexpr unsigned char markiert = 251;  // the check mark of code page 437
static constexpr int16 erste_reihe = 6;

// A page: what its ten rows show. Each text holds a whole field.
struct Seite {
    char nummer[10][8];
    char artnr[10][feldraum], menge_text[10][feldraum], preis[10][feldraum];
};

// Columns of a row and the room up to the next column, so that a wide field
// never covers its neighbour, the mark column or the frame.
struct Spalte {
    int16 x, breite;
};
static constexpr Spalte sp_nummer{23, 9}, sp_artnr{32, 9}, sp_menge{41, 9}, sp_preis{50, 8};
static constexpr int16 sp_marke = 58;

struct Zustand {
    int32 lese = 0;    // index of the first record of the page
    int16 bzmax = 0;   // records numbered so far
    int16 rest = 0;    // last row that holds a record
    int16 bx = 0;      // cursor row after the next fill
    dateipos bbasis = 0;  // offset of the first record
};

// The end of the data has been met.
static bool am_ende() { return s_eof == dateiende_zeichen; }

static void feld_zeigen(Spalte s, int16 y, const char* text, int16 farbe) {
    char teil[16];
    std::snprintf(teil, sizeof teil, "%.*s", static_cast<int>(s.breite), sichtbar(text, s.breite));
    zeile(s.x, y, teil, farbe);
}

static void seite_fuellen(Zustand& z, Seite& s, int16* zmax) {
    for (int r = 0; r < 10; ++r) {
        if (!am_ende() && z.bzmax < *zmax) {
            ++z.bzmax;
            std::snprintf(s.nummer[r], sizeof s.nummer[r], "%d", z.bzmax);
            dateipos anfang = z.bbasis + static_cast<dateipos>(z.lese + r) * sl;
            felder_lesen(anfang, s.artnr[r], s.preis[r], s.menge_text[r]);
            // Looking one record ahead tells at once whether this page is the last.
            s_eof = static_cast<char>(satz_da(anfang + sl) ? 32 : dateiende_zeichen);
        } else {
            *zmax = z.bzmax;
            std::strcpy(s.nummer[r], "     ");
            std::strcpy(s.artnr[r], "      ");
            std::strcpy(s.menge_text[r], "  ");
            std::strcpy(s.preis[r], "      ");
        }
    }
    s_gewaehlt = 0;
    x = z.bx;
    z.rest = static_cast<int16>(z.bzmax % 10 == 0 ? 9 : z.bzmax % 10 - 1);
    if (z.bzmax == z.lese) z.rest = 0;  // an empty page
}

static bool hat_satz(const Zustand& z, int r) { return z.lese + r < z.bzmax; }

static void reihe_zeigen(const Zustand& z, const Seite& s, const unsigned char* treffer, int r, int16 farbe) {
    int16 y = static_cast<int16>(erste_reihe + r);
    feld_zeigen(sp_nummer, y, s.nummer[r], farbe);
    feld_zeigen(sp_artnr, y, s.artnr[r], farbe);
    feld_zeigen(sp_menge, y, s.menge_text[r], farbe);
    feld_zeigen(sp_preis, y, s.preis[r], farbe);
    bool marke = hat_satz(z, r) && treffer[z.lese + r] == markiert;
    if (marke || farbe == bk) zeile(sp_marke, y, marke ? "\xFB" : " ", farbe);
}

static void seite_zeigen(const Zustand& z, const Seite& s, const unsigned char* treffer) {
    for (int r = 0; r < 10; ++r) {
        zeile(21, static_cast<int16>(erste_reihe + r), "                                       ", bhg);
        reihe_zeigen(z, s, treffer, r, bhg);
    }
    reihe_zeigen(z, s, treffer, x, bk);
}

static void erste_seite(Zustand& z, int16 bx) {
    z.lese = 0;
    z.bzmax = 0;
    z.bx = bx;
    s_eof = 32;
}

// One key; true when it asks for a new page, false when it only moved the
// cursor (or did nothing). ESC leaves s_gewaehlt at 2.
static bool taste_anwenden(Zustand& z, unsigned char* treffer, const int16* zmax) {
    tastatur();
    const auto k = static_cast<uint16>(keyab);
    if (k == TASTE_RUNTER && x < z.rest) ++x;
    if (k == TASTE_HOCH && x > 0) --x;
    if (k == TASTE_BILD_AB && !am_ende() && z.bzmax < *zmax) {
        z.lese += 10;
        z.bx = 0;
        s_eof = 32;
        return true;
    }
    if (k == TASTE_BILD_AUF) {
        erste_seite(z, 0);
        return true;
    }
    if (k == TASTE_ENTER && hat_satz(z, x)) {
        unsigned char& t = treffer[z.lese + x];
        t = t == markiert ? ' ' : markiert;
        erste_seite(z, x);
        return true;
    }
    return false;
}

void listen(unsigned char* treffer, int16* zmax) {
    dz_messen();
    Zustand z;
    z.bbasis = basis;
    s_gewaehlt = 0;
    box(20, 4, 60, 16, bhg, 1);
    zeile(21, 5, " Satz-Nr. Art-Nr. Art-Menge Art-Preis  ", bm);
    if (!satz_da(z.bbasis)) s_eof = dateiende_zeichen;
    Seite s;
    while (s_gewaehlt != 2) {
        seite_fuellen(z, s, zmax);
        bool neue_seite = false;
        while (!neue_seite && s_gewaehlt != 2) {
            seite_zeigen(z, s, treffer);
            neue_seite = taste_anwenden(z, treffer, zmax);
        }
    }
    scr_kopiere(62, 4, 80, 17, 43, 4);
    scr_kopiere(58, 4, 80, 17, 20, 4);
    basis = static_cast<int32>(z.bbasis);
    s_gewaehlt = 1;
}

