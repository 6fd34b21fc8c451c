// The page-printer renderer: text at absolute positions, relative vertical
// moves, and the bars as raster rows of single dots at 300 dots per inch.
// Every command is a prefix from the driver file, a decimal number and a
// letter.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "barcode/barcode.h"
#include "barcode/code.h"
#include "barcode/treiber.h"
#include "print/ausgabe.h"
#include "print/print.h"
#include "print/reihe.h"

// Prefix, number, letter.
static void befehl(int32 slot, int zahl, char buchstabe) {
    steuern(slot);
    ausgabe_zahl(zahl);
    ausgabe_byte(buchstabe);
}

static void kopfzeile() {
    tabges = 0;
    for (g = 0; g < etizahl; ++g) {
        befehl(slot_waagrecht, tabges, 'X');
        ausgabe_text(tfirma[g]);
        ausgabe_byte(' ');
        ausgabe_text(waehrung);
        ausgabe_byte(' ');
        ausgabe_text(tartpreis[g]);
        tabges = static_cast<int16>(tabges + tab0);
        pruef();
    }
}

// Cells 0 to `breiteges` - 1 of the row buffer, eight cells to a byte, the
// first cell in the most significant bit.
static void print(const int16* ptab, std::string& zeile) {
    zeile.clear();
    for (int zelle = 0; zelle + 8 <= breiteges; zelle += 8) {
        int b = 0;
        for (int i = 0; i < 8; ++i) b = (b << 1) | (ptab[zelle + i] == 1 ? 1 : 0);
        zeile += static_cast<char>(b);
    }
}

// A label row has only two kinds of raster row: full bars, and the guards
// alone in the last eight. Each is drawn once per label row and sent as
// often as it is needed.
struct Rasterzeilen {
    bool gezeichnet[2] = {false, false};
    std::string bytes[2];
};

// One raster row: the quiet zone of each lane stays white; in the last eight
// rows only the guard bars are drawn.
static void rasterzeile(int16* ptab, Rasterzeilen& fertig) {
    const int art = lauf > -5 ? 1 : 0;
    steuern(slot_rasterzeile);
    ausgabe_text(breitec);
    ausgabe_byte('W');
    if (!fertig.gezeichnet[art]) {
        std::memset(ptab, 0, rasterzeile_max * sizeof *ptab);
        tabges = 0;
        pointer = 0;
        for (g = 0; g < etizahl; ++g) {
            unsigned char modul[95];
            module_der_bahn(g, art == 1, modul);
            pointer = static_cast<int16>(pointer + hmax);
            for (unsigned char m : modul) m ? balken(ptab) : keinbalken(ptab);
            tabges = static_cast<int16>(tabges + tab0);
            pointer = tabges;
        }
        print(ptab, fertig.bytes[art]);
        fertig.gezeichnet[art] = true;
    }
    ausgabe_block(fertig.bytes[art].data(), fertig.bytes[art].size());
}

// Each digit at its own position, `zeiv` dots apart; after the last one the
// position moves once more.
static void ziffernzeile() {
    tabges = 0;
    for (g = 0; g < etizahl; ++g) {
        int16 x = tabges;
        befehl(slot_waagrecht, x, 'X');
        for (int i = 0; i < 13; ++i) {
            ausgabe_zahl(tean[g][i]);
            x = static_cast<int16>(x + zeiv);
            befehl(slot_waagrecht, x, 'X');
        }
        tabges = static_cast<int16>(tabges + tab0);
    }
}

void zdrucken2() {
    static int16 ptab[rasterzellen];
    befehl(slot_teilung, ab, 'H');
    kopfzeile();
    vorschub2(10);
    steuern(slot_vorspann);
    steuern(slot_einleitung);
    Rasterzeilen fertig;
    for (lauf = static_cast<int16>(3 - hoehe); lauf <= 3; ++lauf) rasterzeile(ptab, fertig);
    steuern(slot_rasterende);
    vorschub2(40);
    befehl(slot_teilung, zv, 'H');
    ziffernzeile();
    g = 0;
    vorschub2(zvor);
}

void vorschub2(int16 zahl) { befehl(slot_senkrecht, zahl, 'Y'); }

