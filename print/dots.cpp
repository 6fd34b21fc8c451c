// The label dispatcher and the dot-matrix renderer.
//
// A row goes out as a text line, `hoehe` + 1 bands of graphics columns (the
// lowest band carries only the guard bars and the digits) and a final feed to
// the top of the next row. Every printer command comes from the driver file.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "barcode/barcode.h"
#include "barcode/code.h"
#include "barcode/treiber.h"
#include "frame/frame.h"
#include "platform/backend.h"
#include "platform/keys.h"
#include "print/ausgabe.h"
#include "print/print.h"
#include "print/reihe.h"

// The first six characters of a label text.
static void kuerzen(char (&ziel)[7], const char* quelle) {
    std::size_t n = 0;
    while (n < 6 && quelle[n]) {
        ziel[n] = quelle[n];
        ++n;
    }
    ziel[n] = '\0';
}

// Slot 100 and a parameter byte around each text.
static void textschalter_senden(int parameter) {
    steuern(slot_textschalter);
    ausgabe_byte(parameter);
}

// Label size 3 switches its large print with slot 400 and a byte.
static void grossschrift_senden(int an) {
    steuern(slot_grossschrift);
    ausgabe_byte(an);
}

static void kopfzeile() {
    tabges = 0;
    for (g = 0; g < etizahl; ++g) {
        schritt();
        textschalter_senden(ab - 1);
        steuern(slot_kopftext);
        ausgabe_text(tfirma[g]);
        ausgabe_byte(' ');
        ausgabe_text(waehrung);
        ausgabe_byte(' ');
        ausgabe_text(tartpreis[g]);
        textschalter_senden(0);
        tabges = static_cast<int16>(tabges + tab0 + (dm == 2 ? 4 : 0));
        pruef();
    }
}

// The thirteen digits under the bars of lane g, in the lowest band. Label size
// 3 moves down three steps first, which the final feed gives back.
static void ziffernzeile() {
    schritt();
    textschalter_senden(ab);
    if (etikett == 3) {
        for (int i = 0; i < 3; ++i) vorschub();
        grossschrift_senden(1);
    }
    for (int i = 0; i < 13; ++i) ausgabe_zahl(tean[g][i]);
    textschalter_senden(0);
}

// Where balken and keinbalken write the pass being made next; the pass has
// its room before they start.
static unsigned char* bau_stelle = nullptr;

static void anhaengen(const unsigned char* b, int n) {
    std::memcpy(bau_stelle, b, static_cast<std::size_t>(n));
    bau_stelle += n;
}

static void anhaengen(int wert, int anzahl) {
    if (anzahl <= 0) return;
    std::memset(bau_stelle, wert, static_cast<std::size_t>(anzahl));
    bau_stelle += anzahl;
}

// Above the lowest band a module is `druckmax` bytes of this value.
static int modulbyte(bool balken) { return balken ? 255 : 0; }

// The bytes of every run of eight modules above the lowest band, for a
// module of `breite` bytes: a pass is made of these rather than module by
// module.
static const unsigned char* achtergruppen(int breite) {
    static std::vector<unsigned char> tabelle;
    static int fuer = -1;
    if (fuer != breite) {
        tabelle.resize(static_cast<std::size_t>(256 * 8 * breite));
        for (int index = 0; index < 256; ++index)
            for (int k = 0; k < 8; ++k)
                std::memset(tabelle.data() + (index * 8 + k) * breite, modulbyte((index >> (7 - k)) & 1), breite);
        fuer = breite;
    }
    return tabelle.data();
}

// The modules of a pass above the lowest band: the quiet zone, then runs of
// eight modules from the table, the rest one by one.
static void module_oben(const unsigned char (&modul)[95]) {
    const int breite = std::max(0, static_cast<int>(druckmax));
    const unsigned char* gruppen = achtergruppen(breite);
    anhaengen(modulbyte(false), std::max(0, static_cast<int>(hmax)) * breite);
    int i = 0;
    for (; i + 8 <= 95; i += 8) {
        int index = 0;
        for (int k = 0; k < 8; ++k) index = (index << 1) | (modul[i + k] ? 1 : 0);
        anhaengen(gruppen + index * 8 * breite, 8 * breite);
    }
    for (; i < 95; ++i) modul[i] ? balken(nullptr) : keinbalken(nullptr);
}

// The modules of a pass in the lowest band: the bars one by one (the
// driver's column), the spaces between them in one piece each.
static void module_unten(const unsigned char (&modul)[95]) {
    const int breite = std::max(0, static_cast<int>(druckmax));
    anhaengen(modulbyte(false), std::max(0, static_cast<int>(hmax)) * breite);
    for (int i = 0; i < 95;) {
        if (modul[i]) {
            balken(nullptr);
            ++i;
            continue;
        }
        int j = i;
        while (j < 95 && !modul[j]) ++j;
        anhaengen(modulbyte(false), (j - i) * breite);
        i = j;
    }
}

// One pass over lane g after its positioning: the graphics command, the
// quiet zone, the symbol.
static void durchgang_machen(std::vector<unsigned char>& ziel) {
    unsigned char modul[95];
    module_der_bahn(g, lauf == 3, modul);
    unsigned char f[folge_max];
    const int befehl = folge(slot_grafik, f);
    const int je_modul = std::max({0, static_cast<int>(druckmax), breitedruck * folgenlaenge(slot_fussspalte)});
    ziel.resize(static_cast<std::size_t>(befehl + 2 + (std::max(0, static_cast<int>(hmax)) + 95) * je_modul));
    bau_stelle = ziel.data();
    anhaengen(f, befehl);
    anhaengen(breite1, 1);
    anhaengen(breite2, 1);
    if (lauf == 3)
        module_unten(modul);
    else
        module_oben(modul);
    ziel.resize(static_cast<std::size_t>(bau_stelle - ziel.data()));
}

// What one pass of a lane depends on: the lane's digits, the band, the
// geometry and the driver's sequences, compared as bytes.
struct Passmerkmale {
    uint32 treiber;
    int16 werte[13 + 6];
    bool operator==(const Passmerkmale& m) const { return std::memcmp(this, &m, sizeof m) == 0; }
};

// Those of the present lane g and band.
static Passmerkmale merkmale() {
    Passmerkmale m;
    std::memset(&m, 0, sizeof m);  // the padding too
    m.treiber = treiberfassung();
    std::memcpy(m.werte, tean[g], sizeof tean[g]);
    const int16 weitere[6] = {static_cast<int16>(lauf == 3), hmax, druckmax, breitedruck, breite1, breite2};
    std::memcpy(m.werte + 13, weitere, sizeof weitere);
    return m;
}

// The passes, lane by lane and for the two kinds of band: every pass of a
// band sends the same bytes, and so does every lane with the same code, row
// after row; each is made when what it depends on changes and goes out as
// one block.
struct Durchgaenge {
    std::vector<unsigned char> bytes[10][2];
    Passmerkmale von[10][2];
    bool gemacht[10][2] = {};

    const std::vector<unsigned char>& von_bahn() {
        const int art = lauf == 3 ? 1 : 0;
        Passmerkmale jetzt = merkmale();
        if (!gemacht[g][art] || !(von[g][art] == jetzt)) {
            durchgang_machen(bytes[g][art]);
            von[g][art] = jetzt;
            gemacht[g][art] = true;
        }
        return bytes[g][art];
    }
};

static void band(Durchgaenge& d) {
    const bool unterstes = lauf == 3;
    tabges = 0;
    for (g = 0; g < etizahl; ++g) {
        for (int pass = 0; pass < dm; ++pass) {
            schritt();
            const std::vector<unsigned char>& b = d.von_bahn();
            ausgabe_block(b.data(), b.size());
            if (unterstes && pass == 0) ziffernzeile();
        }
        if (g == etizahl - 1) {
            steuern(slot_vorschub);
            ausgabe_byte(2 * zv);
        }
        tabges = static_cast<int16>(tabges + tab0);
    }
    vorschub();
}

// The bands of a row. The bands above the lowest are alike byte for byte:
// the first is made and collected, and every one of them sends that block.
static void baender() {
    // Kept from row to row, so that the blocks keep their room.
    static Durchgaenge d;
    static Sammlung oberes;
    bool oberes_fertig = false;
    for (lauf = static_cast<int16>(3 - hoehe); lauf <= 3; ++lauf) {
        if (lauf == 3) {
            band(d);
            continue;
        }
        if (!oberes_fertig) {
            Sammlung* vorher = ausgabe_sammlung;
            sammlung_leeren(&oberes);
            ausgabe_sammlung = &oberes;
            band(d);
            ausgabe_sammlung = vorher;
            oberes_fertig = true;
        }
        ausgabe_block(oberes.bytes, oberes.laenge);
    }
}

void reihe_drucken() { reihe_mit_wiederholung(drucker == 2 ? zdrucken2 : zdrucken1); }

void drucken() {
    uint16 taste;
    if (anzeige_taste_wartet(&taste) && taste == TASTE_ESC) s_eof = 26;
    info_artikel(artnummer, artmenge, artpreis);
    umrechnen();
    while (menge > 0) {
        kuerzen(tfirma[g], firma);
        kuerzen(tartpreis[g], artpreis);
        std::memcpy(tean[g], ean, sizeof tean[g]);
        --menge;
        ++g;
        if (g == etizahl) reihe_drucken();
        // A stream that can take no more ends the job at once, as Esc would;
        // the close reports it.
        if (ausgabe_gestoert()) {
            menge = 0;
            s_eof = 26;
        }
    }
    steuern(slot_aufrufende);
}

int schlussvorschub(int16 bahnen) {
    bool ziffern_tiefer = etikett == 3 && dm >= 1 && hoehe >= 0;
    return zvor - (ziffern_tiefer ? 24 * bahnen : 0);
}

void vorschub_um(int betrag) {
    // One amount byte holds 255 units; a longer feed is split so that the
    // paper still reaches the next row.
    while (betrag > 255) {
        steuern(slot_vorschub);
        ausgabe_byte(255);
        betrag -= 255;
    }
    steuern(slot_vorschub);
    ausgabe_byte(betrag);
}

void zdrucken1() {
    steuern(slot_einleitung);
    ausgabe_byte(0);
    steuern(slot_vorspann);
    steuern(slot_reihenanfang);
    if (etikett != 1) steuern(slot_kopfsatz);
    if (etikett == 3) grossschrift_senden(1);
    vorschub();
    kopfzeile();
    if (etikett == 3) grossschrift_senden(0);
    steuern(slot_vorschub);
    ausgabe_byte(2 * zv);
    steuern(slot_nachkopf);
    vorschub();
    baender();
    vorschub_um(schlussvorschub(etizahl));
    g = 0;
}

void vorschub() {
    steuern(slot_vorschub);
    ausgabe_byte(zv);
    steuern(slot_schrittende);
}

// The position goes out in two forms every time: low byte first, then high
// byte first followed by "X". Mode 2 has a short form of one byte.
void schritt() {
    const int t = tabges;
    if (dm == 2) {
        steuern(slot_schrittende);
        steuern(slot_position);
        ausgabe_byte(t);
        return;
    }
    steuern(slot_position);
    ausgabe_byte(t % 256);
    ausgabe_byte(t / 256);
    ausgabe_byte(t / 256);
    ausgabe_byte(t % 256);
    ausgabe_byte(88);
}

// A bar module: `druckmax` full columns, or in the lowest band the driver's
// column for the band of the digits, `breitedruck` times, added to the pass
// being made. On a page printer the next `druckmax` cells of the row buffer.
void balken(int16* ptab) {
    if (drucker == 2) {
        for (int i = 0; i < druckmax; ++i) ptab[pointer + i] = 1;
        pointer = static_cast<int16>(pointer + druckmax);
    } else if (lauf == 3) {
        unsigned char f[folge_max];
        const int n = folge(slot_fussspalte, f);
        for (int i = 0; i < breitedruck; ++i) anhaengen(f, n);
    } else {
        anhaengen(modulbyte(true), druckmax);
    }
}

void keinbalken(int16* ptab) {
    if (drucker == 2) {
        for (int i = 0; i < druckmax; ++i) ptab[pointer + i] = 0;
        pointer = static_cast<int16>(pointer + druckmax);
    } else {
        anhaengen(modulbyte(false), druckmax);
    }
}

