// EAN-13: the digits of a code, its check digit and its module sequence.
#include <cstdint>
#include <initializer_list>

#include "barcode/barcode.h"
#include "barcode/code.h"
#include "frame/frame.h"


// Set, digit, module. Sets 0 to 2 are the published L, G and R patterns;
// set 3 is blank, for the band where only the guard bars continue.
const int16 tabelle[4][10][7] = {
    {{0, 0, 0, 1, 1, 0, 1}, {0, 0, 1, 1, 0, 0, 1}, {0, 0, 1, 0, 0, 1, 1}, {0, 1, 1, 1, 1, 0, 1},
     {0, 1, 0, 0, 0, 1, 1}, {0, 1, 1, 0, 0, 0, 1}, {0, 1, 0, 1, 1, 1, 1}, {0, 1, 1, 1, 0, 1, 1},
     {0, 1, 1, 0, 1, 1, 1}, {0, 0, 0, 1, 0, 1, 1}},
    {{0, 1, 0, 0, 1, 1, 1}, {0, 1, 1, 0, 0, 1, 1}, {0, 0, 1, 1, 0, 1, 1}, {0, 1, 0, 0, 0, 0, 1},
     {0, 0, 1, 1, 1, 0, 1}, {0, 1, 1, 1, 0, 0, 1}, {0, 0, 0, 0, 1, 0, 1}, {0, 0, 1, 0, 0, 0, 1},
     {0, 0, 0, 1, 0, 0, 1}, {0, 0, 1, 0, 1, 1, 1}},
    {{1, 1, 1, 0, 0, 1, 0}, {1, 1, 0, 0, 1, 1, 0}, {1, 1, 0, 1, 1, 0, 0}, {1, 0, 0, 0, 0, 1, 0},
     {1, 0, 1, 1, 1, 0, 0}, {1, 0, 0, 1, 1, 1, 0}, {1, 0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0},
     {1, 0, 0, 1, 0, 0, 0}, {1, 1, 1, 0, 1, 0, 0}},
    {},
};

// The first digit is carried by the parity of the six left digits: 0 set A,
// 1 set B.
const int16 paritaet[10][6] = {
    {0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 1, 1}, {0, 0, 1, 1, 0, 1}, {0, 0, 1, 1, 1, 0}, {0, 1, 0, 0, 1, 1},
    {0, 1, 1, 0, 0, 1}, {0, 1, 1, 1, 0, 0}, {0, 1, 0, 1, 0, 1}, {0, 1, 0, 1, 1, 0}, {0, 1, 1, 0, 1, 0},
};

int16 gesamt, ziffer;

namespace {

// Splits `wert` into `stellen` decimal digits from `ean`[erste] on, the
// highest first. A negative value leaves negative positions.
void zerlegen(int32 wert, int32 teiler, int erste, int stellen) {
    for (int pos = erste; pos < erste + stellen; ++pos) {
        int32 q = wert / teiler;
        ean[pos] = static_cast<int16>(q);
        if (q > 0) wert -= q * teiler;  // the remainder, as repeated subtraction leaves it
        teiler /= 10;
    }
}

// A pattern element; a digit outside 0-9 has no pattern and draws nothing
// (the jobs refuse such numbers before they print).
int muster(int satz, int16 ziffer_, int m) {
    if (ziffer_ < 0 || ziffer_ > 9) return 0;
    return tabelle[satz][ziffer_][m];
}

}  // namespace

void umrech() {
    const int32 sik = eananfang;
    zerlegen(eananfang, 100000, 1, 6);
    zerlegen(zahl(artnummer), 10000, 7, 5);
    eananfang = sik;
}

void pruef() {
    gesamt = 0;
    for (int i = 0; i < 12; i += 2) gesamt = static_cast<int16>(gesamt + tean[g][i] + 3 * tean[g][i + 1]);
    ziffer = static_cast<int16>(gesamt % 10);
    int16 c = static_cast<int16>(10 - ziffer);
    while (c > 9) c = static_cast<int16>(c - 10);
    tean[g][12] = c;
}

void module_der_bahn(int16 bahn, bool unterstes_band, std::uint8_t (&modul)[95]) {
    const int16* d = tean[bahn];
    // A first digit outside 0-9 falls back to the parity of 4, the one
    // sequence that needs no table.
    const int16* par = (d[0] >= 0 && d[0] <= 9) ? paritaet[d[0]] : paritaet[4];
    int k = 0;
    auto setze = [&](int v) { modul[k++] = static_cast<std::uint8_t>(v == 1); };
    for (int v : {1, 0, 1}) setze(v);
    for (int i = 0; i < 6; ++i)
        for (int m = 0; m < 7; ++m) setze(muster(unterstes_band ? 3 : par[i], d[1 + i], m));
    for (int v : {0, 1, 0, 1, 0}) setze(v);
    for (int i = 0; i < 6; ++i)
        for (int m = 0; m < 7; ++m) setze(muster(unterstes_band ? 3 : 2, d[7 + i], m));
    for (int v : {1, 0, 1}) setze(v);
}

Nummernfehler nummernfehler() {
    if (ean[0] < 1 || ean[0] > 9) return Nummernfehler::land;
    if (eananfang < 0 || eananfang > 999999) return Nummernfehler::firma;
    int32 art = zahl(artnummer);
    if (art < 0 || art > 99999) return Nummernfehler::artikel;
    return Nummernfehler::keiner;
}

