// The label-printer renderer: a row of lanes is one label of the roll. Every
// command is a pattern of the driver file whose number bytes the program
// fills in: a text field, a bar as a filled box, the start and end of the
// label. Heights and widths are the printer's dots; the block gives them.
#include "barcode/barcode.h"
#include "barcode/code.h"
#include "barcode/treiber.h"
#include "print/ausgabe.h"
#include "print/reihe.h"

#if ETIKETTDRUCKER

// Where a row puts things down the label, in dots from its top: the header
// text below the top margin (`zeiv`), the bars half a header line lower,
// the digits a little below the bars; the guard bars reach half a digit
// into the digits' line.
struct Hoehen {
    int16 kopf, balken, ziffern, ende;
};

static struct Hoehen hoehen(const Etikettblock* b) {
    struct Hoehen h;
    h.kopf = b->zeiv;
    h.balken = (int16)(h.kopf + b->ab + b->ab / 2);
    h.ziffern = (int16)(h.balken + b->hoehe + b->zv / 6);
    h.ende = (int16)(h.ziffern + b->zv);
    return h;
}

int16 etikett_inhalt(const Etikettblock* b) { return hoehen(b).ende; }

// The left edge of module `i` of a symbol, in dots from its first: the
// module width `druckmax` is in tenths of a dot, so that a module of, say,
// 2.5 dots keeps a symbol's width and its quiet zones where whole dots
// would not.
static int16 kante(int i, const Etikettblock* b) { return (int16)((i * b->druckmax + 5) / 10); }

// The pattern in `slot` with its number bytes replaced by `zahl`.
static void vorlage(enum Treiberslot slot, const int16 zahl[vorlage_zahlen]) {
    unsigned char b[folge_max];
    int n = folge(slot, b), i;
    for (i = 0; i < n; ++i) {
        if (b[i] >= vorlage_zahl1 && b[i] < vorlage_zahl1 + vorlage_zahlen)
            ausgabe_zahl(zahl[b[i] - vorlage_zahl1]);
        else
            ausgabe_byte(b[i]);
    }
}

// The start of a text field at (x, y) in characters `hoehe` high and
// `breite` wide; the text and slot_feldende follow.
static void textfeld(int x, int y, int hoehe, int breite) {
    int16 z[vorlage_zahlen];
    z[0] = (int16)x;
    z[1] = (int16)y;
    z[2] = (int16)hoehe;
    z[3] = (int16)breite;
    vorlage(slot_textfeld, z);
}

// How the driver has texts write the bytes its printer would take for
// commands (barcode/treiber.h, feld_maske).
struct Maske {
    unsigned char m[maske_felder];
};

static void maske_lesen(struct Maske* k) {
    int i;
    for (i = 0; i < maske_felder; ++i) k->m[i] = (unsigned char)(treiberfeld(feld_maske + i, 0) & 0xFF);
}

// The bytes of `t` as a text field holds them: a byte the driver escapes as
// its escape byte and two hexadecimal digits, every other one as it stands.
static void feldtext(const char* t, const struct Maske* k) {
    static const char hex[] = "0123456789ABCDEF";
    int c;
    for (; *t; ++t) {
        c = (unsigned char)*t;
        if (TREIBER_MASKIERT(k->m, c)) {
            ausgabe_byte(k->m[maske_zeichen]);
            ausgabe_byte(hex[c >> 4]);
            ausgabe_byte(hex[c & 15]);
        } else {
            ausgabe_byte(c);
        }
    }
}

// The header: text, currency and price, one field from the first digit's
// place on. The texts come from the options and the data file.
static void kopfzeile(const Reihe* r, int bahn, int16 x, const struct Hoehen* h, const Etikettblock* b,
                      const struct Maske* k) {
    textfeld(x, h->kopf, b->ab, b->breitedruck);
    feldtext(r->text[bahn], k);
    feldtext(" ", k);
    feldtext(r->waehrung, k);
    feldtext(" ", k);
    feldtext(r->preis[bahn], k);
    steuern(slot_feldende);
}

// Every run of bar modules as one box; a guard bar reaches lower.
static void balken(const int16* code, int16 x, const struct Hoehen* h, const Etikettblock* b) {
    unsigned char voll[95], waechter[95];
    int16 z[vorlage_zahlen];
    int i = 0, ende;
    module_der_bahn(code, 0, voll);
    module_der_bahn(code, 1, waechter);
    while (i < 95) {
        if (!voll[i]) {
            ++i;
            continue;
        }
        for (ende = i; ende < 95 && voll[ende]; ++ende) {
        }
        z[0] = (int16)(x + kante(i, b));
        z[1] = h->balken;
        z[2] = (int16)(kante(ende, b) - kante(i, b));
        z[3] = (int16)(b->hoehe + (waechter[i] ? b->zv / 2 : 0));
        vorlage(slot_balken, z);
        i = ende;
    }
}

// The module where the seven modules of digit `i` begin: the first digit
// stands in the quiet zone, six under each half of the symbol.
static int ziffernmodul(int i) {
    if (i == 0) return -7;
    return i <= 6 ? 3 + 7 * (i - 1) : 50 + 7 * (i - 7);
}

// Each digit a field of its own, centred on its seven modules.
static void ziffern(const int16* code, int16 x, const struct Hoehen* h, const Etikettblock* b) {
    const int16 mitte = (int16)((kante(7, b) - b->breitedruck) / 2);
    int i, m;
    for (i = 0; i < 13; ++i) {
        m = ziffernmodul(i);
        textfeld(x + (m < 0 ? -kante(-m, b) : kante(m, b)) + mitte, h->ziffern, b->zv, b->breitedruck);
        ausgabe_zahl(code[i]);
        steuern(slot_feldende);
    }
}

void zdrucken3(const Reihe* r, const Geometrie* geo) {
    const Etikettblock* b = &geo->block;
    const struct Hoehen h = hoehen(b);
    int16 label[vorlage_zahlen];
    int16 symbol;
    struct Maske maske;
    int bahn;
    maske_lesen(&maske);
    // The row pitch: what umrechnen took off is added again. No width: the
    // last, shorter row of a job is still a label of the roll's width.
    label[0] = (int16)(geo->zvor + h.ende);
    label[1] = label[2] = label[3] = 0;
    vorlage(slot_etikettanfang, label);
    for (bahn = 0; bahn < r->bahnen; ++bahn) {
        symbol = (int16)(bahn * geo->tab0 + b->hmax);
        kopfzeile(r, bahn, (int16)(symbol - kante(7, b)), &h, b, &maske);
        balken(r->ean[bahn], symbol, &h, b);
        ziffern(r->ean[bahn], symbol, &h, b);
    }
    steuern(slot_etikettende);
}

#endif
