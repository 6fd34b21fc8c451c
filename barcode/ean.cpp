// EAN-13: the digits of a code, its check digit and its module sequence.
#include "platform/typen.h"

#include "barcode/barcode.h"
#include "barcode/code.h"
#include "frame/frame.h"


// Set, digit, module. Sets 0 to 2 are the published L, G and R patterns;
// set 3 is blank, for the band where only the guard bars continue.
static const int16 tabelle[4][10][7] = {
    {{0, 0, 0, 1, 1, 0, 1}, {0, 0, 1, 1, 0, 0, 1}, {0, 0, 1, 0, 0, 1, 1}, {0, 1, 1, 1, 1, 0, 1},
     {0, 1, 0, 0, 0, 1, 1}, {0, 1, 1, 0, 0, 0, 1}, {0, 1, 0, 1, 1, 1, 1}, {0, 1, 1, 1, 0, 1, 1},
     {0, 1, 1, 0, 1, 1, 1}, {0, 0, 0, 1, 0, 1, 1}},
    {{0, 1, 0, 0, 1, 1, 1}, {0, 1, 1, 0, 0, 1, 1}, {0, 0, 1, 1, 0, 1, 1}, {0, 1, 0, 0, 0, 0, 1},
     {0, 0, 1, 1, 1, 0, 1}, {0, 1, 1, 1, 0, 0, 1}, {0, 0, 0, 0, 1, 0, 1}, {0, 0, 1, 0, 0, 0, 1},
     {0, 0, 0, 1, 0, 0, 1}, {0, 0, 1, 0, 1, 1, 1}},
    {{1, 1, 1, 0, 0, 1, 0}, {1, 1, 0, 0, 1, 1, 0}, {1, 1, 0, 1, 1, 0, 0}, {1, 0, 0, 0, 0, 1, 0},
     {1, 0, 1, 1, 1, 0, 0}, {1, 0, 0, 1, 1, 1, 0}, {1, 0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0},
     {1, 0, 0, 1, 0, 0, 0}, {1, 1, 1, 0, 1, 0, 0}},
};  // set 3: all zero

// The first digit is carried by the parity of the six left digits: 0 set A
// (L), 1 set B (G).
static const int16 paritaet[10][6] = {
    {0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 1, 1}, {0, 0, 1, 1, 0, 1}, {0, 0, 1, 1, 1, 0}, {0, 1, 0, 0, 1, 1},
    {0, 1, 1, 0, 0, 1}, {0, 1, 1, 1, 0, 0}, {0, 1, 0, 1, 0, 1}, {0, 1, 0, 1, 1, 0}, {0, 1, 1, 0, 1, 0},
};

// Splits `wert` into `stellen` decimal digits from `ziffern`[erste] on, the
// highest first. A negative value leaves negative positions.
static void zerlegen(int16* ziffern, int32 wert, int32 teiler, int erste, int stellen) {
    int pos;
    int32 q;
    for (pos = erste; pos < erste + stellen; ++pos) {
        q = teile32(wert, teiler);
        ziffern[pos] = (int16)q;
        if (q > 0) wert -= q * teiler;  // the remainder, as repeated subtraction leaves it
        teiler /= 10;
    }
}


// The guard bars: start, centre and end.
static const unsigned char rand_links[3] = {1, 0, 1};
static const unsigned char mitte_[5] = {0, 1, 0, 1, 0};

// Appends `n` modules to `modul` from position `*k` on.
static void setzen(unsigned char* modul, int* k, const unsigned char* werte, int n) {
    int i;
    for (i = 0; i < n; ++i) modul[(*k)++] = werte[i];
}

// Appends the seven modules of `ziffer_` in pattern set `satz`. A digit
// outside 0-9 has no pattern and draws nothing (the jobs refuse such numbers
// before they print).
static void ziffer_setzen(unsigned char* modul, int* k, int satz, int16 ziffer_) {
    unsigned char* ziel = modul + *k;
    const int16* muster;
    int i;
    *k += 7;
    if (ziffer_ < 0 || ziffer_ > 9) {
        memset(ziel, 0, 7);
        return;
    }
    muster = tabelle[satz][ziffer_];
    for (i = 0; i < 7; ++i) ziel[i] = (unsigned char)(muster[i] == 1);
}

void umrech(int32 firma, const char* artikel, int16* ziffern) {
    zerlegen(ziffern, firma, 100000, 1, 6);
    zerlegen(ziffern, zahl(artikel), (int32)10000, 7, 5);
}

int16 pruef(const int16* ziffern) {
    int16 gesamt = 0, c;
    int i;
    for (i = 0; i < 12; i += 2) gesamt = (int16)(gesamt + ziffern[i] + 3 * ziffern[i + 1]);
    c = (int16)(10 - gesamt % 10);
    while (c > 9) c = (int16)(c - 10);
    return c;
}

void module_der_bahn(const int16* ziffern, int unterstes_band, unsigned char* modul) {
    const int16* d = ziffern;
    const int16* par;
    int i, k;
    // A first digit outside 0-9 falls back to the parity of 4, the one
    // sequence that needs no table.
    par = (d[0] >= 0 && d[0] <= 9) ? paritaet[d[0]] : paritaet[4];
    k = 0;
    setzen(modul, &k, rand_links, 3);
    for (i = 0; i < 6; ++i) ziffer_setzen(modul, &k, unterstes_band ? 3 : par[i], d[1 + i]);
    setzen(modul, &k, mitte_, 5);
    for (i = 0; i < 6; ++i) ziffer_setzen(modul, &k, unterstes_band ? 3 : 2, d[7 + i]);
    setzen(modul, &k, rand_links, 3);
}

enum Nummernfehler nummernfehler(int16 land, int32 firma, const char* artikel) {
    int32 art;
    if (land < 1 || land > 9) return nummernfehler_land;
    if (firma < 0 || firma > 999999) return nummernfehler_firma;
    art = zahl(artikel);
    if (art < 0 || art > 99999) return nummernfehler_artikel;
    return nummern_gut;
}

