// The test print, the direct entry, their two entry screens and the last,
// shorter row of a job.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "barcode/barcode.h"
#include "barcode/code.h"
#include "barcode/treiber.h"
#include "frame/frame.h"
#include "platform/cp437.h"
#include "platform/screen.h"
#include "print/print.h"
#include "print/reihe.h"

// How a field's cells become its value. `nummer` is kept as its text, like
// `wort`, but must hold a number, like the two before it.
enum class Lesart { zahl16, zahl32, nummer, text, preis, wort };

// One line of an entry screen.
struct Zeile {
    int16 reihe;
    const char* beschriftung;
    char* feld;
    int16 start;  // the column where editing starts
    Lesart lesart;
};

// A box, its labelled lines and the blank rows between them.
struct Maske {
    int16 x1, y1, x2, y2;
    int16 spalte;  // labels and blank rows
    int16 feldspalte;
    const Zeile* zeilen;
    int16 anzahl;
};

static constexpr int feldbreite = 6;

static const Zeile einstellungen[] = {
    {6, " Länder-Nr.:         "_cp, eanst, 49, Lesart::zahl16},
    {8, " Firmen-Nr.:         "_cp, eananfangst, 44, Lesart::zahl32},
    {10, " Text:               "_cp, firma, 44, Lesart::text},
    {12, " Bahnen:             "_cp, etizahlst, 49, Lesart::zahl16},
    {14, " Währung:            "_cp, waest, 44, Lesart::wort},
};
static const Maske einstellmaske = {29, 5, 51, 15, 30, 44, einstellungen, 5};

static const Zeile artikel[] = {
    {7, " Menge:              "_cp, mengest, 50, Lesart::zahl16},
    {9, " Preis:              "_cp, artpreis, 45, Lesart::preis},
    {11, " Artikel-Nr.:        "_cp, artnummer, 45, Lesart::nummer},
};
static const Maske artikelmaske = {30, 6, 52, 12, 31, 45, artikel, 3};

// The values the numbers of the screens go into, line by line.
static int16* const einstellwert16[] = {&ean[0], nullptr, nullptr, &etizahl, nullptr};
static int16* const artikelwert16[] = {&menge, nullptr, nullptr};

static void feld_zeigen(const Maske& m, const Zeile& z, int16 farbe) {
    char t[feldbreite + 1];
    // At most the six cells of the field, whatever the text holds.
    std::snprintf(t, sizeof t, "%s", z.feld);
    zeile(m.feldspalte, z.reihe, t, farbe);
}

static void maske_zeichnen(const Maske& m) {
    box(m.x1, m.y1, m.x2, m.y2, bhg, 1);
    for (int16 r = static_cast<int16>(m.y1 + 1); r < m.y2; ++r) zeile(m.spalte, r, "                     ", bhg);
    for (int i = 0; i < m.anzahl; ++i) zeile(m.spalte, m.zeilen[i].reihe, m.zeilen[i].beschriftung, bhg);
}

// The six cells of a field as they stand, blanks included.
static void zellen_lesen(int16 spalte, int16 reihe, char (&t)[feldbreite + 1]) {
    unsigned char roh[2 * feldbreite];
    scr_lese(spalte, reihe, spalte + feldbreite - 1, reihe, roh);
    for (int i = 0; i < feldbreite; ++i) t[i] = static_cast<char>(roh[2 * i]);
    t[feldbreite] = '\0';
}

// A price keeps the blanks of its first four cells (a right-aligned price);
// a blank in the fifth or sixth ends it. One or two leading zeros become
// blanks.
static void preis_lesen(int16 spalte, int16 reihe, char* ziel) {
    char t[feldbreite + 1];
    zellen_lesen(spalte, reihe, t);
    for (int i = 4; i < feldbreite; ++i)
        if (t[i] == ' ') t[i] = '\0';
    if (t[0] == '0') {
        t[0] = ' ';
        if (t[1] == '0') t[1] = ' ';
    }
    std::strcpy(ziel, t);
}

// The text of a label: up to its first blank, padded with blanks to six.
static void text_lesen(int16 spalte, int16 reihe, char* ziel) {
    feld_lesen(spalte, reihe, feldbreite, ziel);
    std::size_t n = std::strlen(ziel);
    while (n < feldbreite) ziel[n++] = ' ';
    ziel[n] = '\0';
}

static void werte_lesen(const Maske& m, int16* const* wert16) {
    for (int i = 0; i < m.anzahl; ++i) {
        const Zeile& z = m.zeilen[i];
        switch (z.lesart) {
            case Lesart::preis: preis_lesen(m.feldspalte, z.reihe, z.feld); break;
            case Lesart::text: text_lesen(m.feldspalte, z.reihe, z.feld); break;
            default: feld_lesen(m.feldspalte, z.reihe, feldbreite, z.feld); break;
        }
        // A number beyond 16 bits stays beyond the checks' ranges instead of
        // wrapping into one of them; the company number keeps all 32 bits.
        if (z.lesart == Lesart::zahl16 && wert16[i]) *wert16[i] = zahl16(zahl(z.feld));
        if (z.lesart == Lesart::zahl32) eananfang = zahl(z.feld);
    }
}

static bool ist_zahlfeld(const Zeile& z) {
    return z.lesart == Lesart::zahl16 || z.lesart == Lesart::zahl32 || z.lesart == Lesart::nummer;
}

// Every number field of the screen holds a number; otherwise its name is
// shown with "nur Ziffern !" and the bar goes to its line.
static bool ziffern_pruefen(const Maske& m) {
    for (int i = 0; i < m.anzahl; ++i) {
        const Zeile& z = m.zeilen[i];
        if (!ist_zahlfeld(z) || nur_ziffern(z.feld)) continue;
        char name[40];
        std::snprintf(name, sizeof name, "%s", z.beschriftung + 1);  // the label without its blanks
        name[std::strcspn(name, " ")] = '\0';
        char text[80];
        std::snprintf(text, sizeof text, "%s nur Ziffern !", name);
        ablehnen(text);
        wahl = static_cast<int16>(i + 1);
        return false;
    }
    return true;
}

// The loop both screens share: draw the fields, highlight the line, edit it
// on RETURN, move with the arrows, end with PgDn or Esc. Values are read back
// after every pass, so Esc keeps what was typed; PgDn ends the screen only
// when its number fields hold numbers.
static void maske(const Maske& m, int16* const* wert16) {
    maske_zeichnen(m);
    s_gewaehlt = 0;
    do {
        for (int i = 0; i < m.anzahl; ++i) feld_zeigen(m, m.zeilen[i], bhg);
        if (wahl >= 1 && wahl <= m.anzahl) feld_zeigen(m, m.zeilen[wahl - 1], bk);
        if (s_gewaehlt == 1) {
            const Zeile& z = m.zeilen[wahl - 1];
            feld_zeigen(m, z, bm);
            eingabe(static_cast<int16>(z.start - 1), z.reihe, m.feldspalte, feldbreite);
            s_gewaehlt = 0;
        } else {
            if (wahl >= 0) tastatur();
            if (wahl > m.anzahl) wahl = 1;
            if (wahl < 1) wahl = m.anzahl;
            if (s_gewaehlt == 3 && !ziffern_pruefen(m)) s_gewaehlt = 0;
            if (s_gewaehlt == 3 || s_gewaehlt == 2) wahl = -1;
        }
        werte_lesen(m, wert16);
    } while (wahl >= 0);
}

// Both boxes and their shadows go under the plain background beside them.
static void masken_entfernen() { scr_kopiere(54, 5, 78, 16, 29, 5); }

static void treiber_schliessen() {
    if (ds) std::fclose(ds);
    ds = nullptr;
}

int eingaben_moeglich(int mit_artikel) {
    if (!ziffern_pruefen(einstellmaske)) return false;
    if (!mit_artikel) return true;
    if (!ziffern_pruefen(artikelmaske)) return false;
    if (!menge_passt(zahl(mengest))) return ablehnen("Menge: nur 0 bis 32767 möglich !"_cp);
    return true;
}

void direkt2() {
    wahl = 1;
    maske(einstellmaske, einstellwert16);
    // The currency as printed: the field up to its first blank.
    std::snprintf(waehrung, sizeof waehrung, "%.*s", static_cast<int>(std::strcspn(waest, " ")), waest);
    masken_entfernen();
}

void direkt1() {
    maske(artikelmaske, artikelwert16);
    if (s_gewaehlt == 2) s_schluss = 1;
    masken_entfernen();
}

void probe() {
    druckerpruef();
    if (s_gewaehlt == 2) return;
    std::strcpy(firmasik, firma);
    std::strcpy(preissik, artpreis);
    std::strcpy(artpreis, "XXX.XX");
    std::strcpy(firma, "XXXXXX");
    direkt2();
    if (s_gewaehlt != 2) ddateioeffnen();
    if (s_gewaehlt != 2 && !treiber_pruefen(ds)) treiber_schliessen();
    if (s_gewaehlt != 2) {
        vorarbeit();
        if (eingaben_moeglich(false) && druck_moeglich()) {
            menge = etizahl;
            for (int16& z : ean) z = 3;
            if (menge > 0) drucken();
        }
        treiber_schliessen();
    }
    std::strcpy(firma, firmasik);
    std::strcpy(artpreis, preissik);
}

void direkt() {
    s_schluss = 0;
    ddateioeffnen();
    if (s_gewaehlt != 2) treiber_pruefen(ds);
    zeile(10, 25, "Cursor-Tasten, RETURN-Taste oder BILD-UNTEN für Fortfahren !"_cp, bhg);
    if (s_gewaehlt != 2) direkt2();
    if (s_gewaehlt != 2 && ean[0] != 0 && eananfang != 0) {
        direkt1();
        std::snprintf(artmenge, sizeof artmenge, "%d", menge);
        druckerpruef();
        if (s_gewaehlt != 2 && s_schluss == 0) {
            vorarbeit();
            if (eingaben_moeglich(true) && nummern_moeglich() && druck_moeglich()) {
                umrech();
                rest = static_cast<int16>(menge % etizahl);
                if (menge > 0) drucken();
                if (etizahl > 1 && rest > 0) nachdruck();
            }
        }
    }
    treiber_schliessen();
    lz();
    masken_entfernen();
}

void nachdruck() {
    vorarbeit();
    etizahl = rest;
    umrechnen();
    reihe_drucken();
    steuern(slot_aufrufende);
}

