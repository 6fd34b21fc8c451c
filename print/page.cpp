// The page-printer renderer: text at absolute positions, relative vertical
// moves, and the bars as raster rows of single dots at 300 dots per inch.
// Every command is a prefix from the driver file, a decimal number and a
// letter.
#include "barcode/barcode.h"
#include "barcode/code.h"
#include "barcode/treiber.h"
#include "platform/hilfen.h"
#include "platform/cbib.h"
#include "print/ausgabe.h"
#include "print/print.h"
#include "print/reihe.h"

// Prefix, number, letter.
static void befehl(enum Treiberslot slot, int zahl, int buchstabe) {
    steuern(slot);
    ausgabe_zahl(zahl);
    ausgabe_byte(buchstabe);
}

static void kopfzeile(const Reihe* r, const Geometrie* geo) {
    int16 tabges = 0;
    int bahn;
    for (bahn = 0; bahn < r->bahnen; ++bahn) {
        befehl(slot_waagrecht, tabges, 'X');
        ausgabe_text(r->text[bahn]);
        ausgabe_byte(' ');
        ausgabe_text(r->waehrung);
        ausgabe_byte(' ');
        ausgabe_text(r->preis[bahn]);
        tabges = (int16)(tabges + geo->tab0);
    }
}

// A label row has only two kinds of raster row: full bars, and the guards
// alone in the last eight. Each is drawn once per label row and sent as
// often as it is needed.
struct Rasterzeilen {
    int gezeichnet[2];
    int laenge[2];
    unsigned char bytes[2][rasterzeile_max / 8 + 1];
};

// Cells 0 to `breiteges` - 1 of the row buffer, eight cells to a byte, the
// first cell in the most significant bit; the number of bytes.
static int print(const unsigned char* ptab, unsigned char* zeile, int16 breiteges) {
    int zelle, i, b, n = 0;
    for (zelle = 0; zelle + 8 <= breiteges; zelle += 8) {
        b = 0;
        for (i = 0; i < 8; ++i) b = (b << 1) | (ptab[zelle + i] == 1 ? 1 : 0);
        zeile[n++] = (unsigned char)b;
    }
    return n;
}

// The lanes of one raster row into the row buffer.
static void zeichnen(unsigned char* ptab, int unterste, const Reihe* r, const Geometrie* geo) {
    unsigned char modul[95];
    int16 tabges = 0, pointer = 0;
    int bahn, i;
    memset(ptab, 0, rasterzeile_max * sizeof *ptab);
    for (bahn = 0; bahn < r->bahnen; ++bahn) {
        module_der_bahn(r->ean[bahn], unterste, modul);
        pointer = (int16)(pointer + geo->block.hmax);
        for (i = 0; i < 95; ++i) {
            if (modul[i])
                balken(ptab + pointer, geo);
            else
                keinbalken(ptab + pointer, geo);
            pointer = (int16)(pointer + geo->block.druckmax);
        }
        tabges = (int16)(tabges + geo->tab0);
        pointer = tabges;
    }
}

// One raster row of band `lauf`: the quiet zone of each lane stays white; in
// the last eight rows only the guard bars are drawn.
static void rasterzeile(unsigned char* ptab, struct Rasterzeilen* fertig, int16 lauf, const Reihe* r,
                        const Geometrie* geo) {
    const int art = lauf > -5 ? 1 : 0;
    steuern(slot_rasterzeile);
    ausgabe_text(geo->breitec);
    ausgabe_byte('W');
    if (!fertig->gezeichnet[art]) {
        zeichnen(ptab, art == 1, r, geo);
        fertig->laenge[art] = print(ptab, fertig->bytes[art], geo->breiteges);
        fertig->gezeichnet[art] = 1;
    }
    ausgabe_block(fertig->bytes[art], (size_t)fertig->laenge[art]);
}

// Each digit at its own position, `zeiv` dots apart; after the last one the
// position moves once more.
static void ziffernzeile(const Reihe* r, const Geometrie* geo) {
    int16 tabges = 0, spalte;
    int bahn, i;
    for (bahn = 0; bahn < r->bahnen; ++bahn) {
        spalte = tabges;
        befehl(slot_waagrecht, spalte, 'X');
        for (i = 0; i < 13; ++i) {
            ausgabe_zahl(r->ean[bahn][i]);
            spalte = (int16)(spalte + geo->block.zeiv);
            befehl(slot_waagrecht, spalte, 'X');
        }
        tabges = (int16)(tabges + geo->tab0);
    }
}

void zdrucken2(const Reihe* r, const Geometrie* geo) {
    static unsigned char ptab[rasterzellen];  // 1 a bar, 0 white
    static struct Rasterzeilen fertig;
    int16 lauf;
    fertig.gezeichnet[0] = fertig.gezeichnet[1] = 0;
    befehl(slot_teilung, geo->block.ab, 'H');
    kopfzeile(r, geo);
    vorschub2(10);
    steuern(slot_vorspann);
    steuern(slot_einleitung);
    for (lauf = (int16)(3 - geo->block.hoehe); lauf <= 3; ++lauf) rasterzeile(ptab, &fertig, lauf, r, geo);
    steuern(slot_rasterende);
    vorschub2(40);
    befehl(slot_teilung, geo->block.zv, 'H');
    ziffernzeile(r, geo);
    vorschub2(geo->zvor);
}

void vorschub2(int16 zahl) { befehl(slot_senkrecht, zahl, 'Y'); }

// Where the printer stands on its sheet: the base line the next row starts
// on, in dots below the page's first base line (16 bits unsigned: a page
// holds at most 60,000, a row adds at most 3,317), and whether the page got
// print. Every job starts on a fresh page.
struct Seitenstand {
    uint16 stand;
    int begonnen;
};
static struct Seitenstand seite;

// The room of a page below its first base line, from the driver's sheet.
static uint16 seitenraum(void) {
    int32 raum = teile32((int32)treiberfeld(feld_seitenlaenge, seitenlaenge_sonst) * (seite_punkte_je_zoll * 10), 254L);
    raum -= seite_oberer_rand + seite_erste_grundlinie + seite_unterer_rand;
    if (raum < 0) return 0;
    return (uint16)(raum < 60000L ? raum : 60000L);
}

static void seite_neu(void) {
    seite.stand = 0;
    seite.begonnen = 0;
}

static void seite_auswerfen(void) {
    if (folgenlaenge(slot_seitenende) > 0)
        steuern(slot_seitenende);
    else
        ausgabe_byte(seitenende_sonst);
    seite_neu();
}

void seite_fuer_reihe(const Geometrie* geo) {
    // Down to the base line of the digits: the moves of zdrucken2 and a dot
    // for each of its hoehe + 1 raster rows.
    const uint16 bis_ziffern = (uint16)(10 + geo->block.hoehe + 1 + 40);
    if (seite.begonnen && seite.stand + bis_ziffern > seitenraum()) seite_auswerfen();
    seite.begonnen = 1;
    seite.stand = (uint16)(seite.stand + bis_ziffern + geo->zvor);
}

void seite_nach_aufruf(void) {
    if (folgenlaenge(slot_aufrufende) > 0) seite_neu();
}

void seite_schliessen(void) {
    if (druckerart() == druckerart_seite && seite.begonnen && folgenlaenge(slot_aufrufende) == 0 && treiberfeld(feld_seitenlaenge, 0) != 0)
        seite_auswerfen();
    seite_neu();
}
