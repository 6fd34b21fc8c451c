// Rows that repeat: a direct entry prints the same row over and over, and so
// does a record whose quantity fills many rows. A row that comes a second
// time in a row is collected as it is made, and while the rows stay the same
// its bytes are sent again instead of being made anew.
#include <cstdint>
#include <cstring>
#include <vector>

#include "barcode/barcode.h"
#include "print/ausgabe.h"
#include "print/reihe.h"

// Everything a renderer reads to make a row, compared as bytes.
struct Reihenmerkmale {
    uint32 treiber;
    int16 werte[20];
    char breitec_[sizeof breitec], waehrung_[sizeof waehrung];
    char tfirma_[10][7], tartpreis_[10][7];
    int16 tean_[10][13];

    bool operator==(const Reihenmerkmale& m) const { return std::memcmp(this, &m, sizeof m) == 0; }
};

static Reihenmerkmale merkmale() {
    Reihenmerkmale m;
    std::memset(&m, 0, sizeof m);  // the padding and the lanes that are not in the row too
    m.treiber = treiberfassung();
    const int16 werte[] = {drucker, etikett, etizahl, hoehe, hmax,    breitedruck, ab,     zv,
                           druckmax, zvor,   zeiv,    tab0,  dm,      breiteges,   breite1, breite2};
    static_assert(sizeof werte <= sizeof m.werte);
    std::memcpy(m.werte, werte, sizeof werte);
    std::memcpy(m.breitec_, breitec, sizeof breitec);
    std::memcpy(m.waehrung_, waehrung, sizeof waehrung);
    for (int b = 0; b < etizahl && b < 10; ++b) {
        std::memcpy(m.tfirma_[b], tfirma[b], sizeof tfirma[b]);
        std::memcpy(m.tartpreis_[b], tartpreis[b], sizeof tartpreis[b]);
        std::memcpy(m.tean_[b], tean[b], sizeof tean[b]);
    }
    return m;
}

// The state a renderer leaves behind besides its bytes.
struct Danach {
    int16 g, lauf, tabges, pointer;
    static Danach jetzt() { return {::g, ::lauf, ::tabges, ::pointer}; }
    void herstellen() const {
        ::g = g, ::lauf = lauf, ::tabges = tabges, ::pointer = pointer;
    }
};

struct Gedaechtnis {
    bool da = false;        // `zuletzt` holds the row before
    Reihenmerkmale zuletzt;
    bool gesammelt = false;  // `bytes` are that row's
    Sammlung bytes;
    Danach danach;
};
static Gedaechtnis gedaechtnis;

void reihe_mit_wiederholung(void (*rendern)()) {
    Gedaechtnis& w = gedaechtnis;
    const Reihenmerkmale jetzt = merkmale();
    const bool wieder = w.da && jetzt == w.zuletzt;
    if (wieder && w.gesammelt) {
        // The check digits as the renderer computes them, lane by lane.
        for (g = 0; g < etizahl; ++g) pruef();
        ausgabe_block(w.bytes.bytes, w.bytes.laenge);
        w.danach.herstellen();
        return;
    }
    w.zuletzt = jetzt;
    w.da = true;
    w.gesammelt = false;
    if (!wieder) {
        rendern();
        return;
    }
    Sammlung* vorher = ausgabe_sammlung;
    sammlung_leeren(&w.bytes);
    ausgabe_sammlung = &w.bytes;
    rendern();
    ausgabe_sammlung = vorher;
    ausgabe_block(w.bytes.bytes, w.bytes.laenge);
    w.danach = Danach::jetzt();
    w.gesammelt = !w.bytes.uebergelaufen;
}

