// Rows that repeat: a direct entry prints the same row over and over, and so
// does a record whose quantity fills many rows. A row that comes a second
// time in a row is collected as it is made, and while the rows stay the same
// its bytes are sent again instead of being made anew.
#include "barcode/barcode.h"
#include "platform/cbib.h"
#include "print/ausgabe.h"
#include "print/reihe.h"

// Everything a renderer reads to make a row, compared as bytes.
struct Reihenmerkmale {
    uint32 treiber;
    int16 werte[20];
    char breitec_[sizeof breitec], waehrung_[sizeof waehrung];
    char tfirma_[10][7], tartpreis_[10][7];
    int16 tean_[10][13];
};

// Those of the row about to be rendered, into `m`.
static void merkmale(struct Reihenmerkmale* m) {
    int16* w = m->werte;
    int b;
    memset(m, 0, sizeof *m);  // the padding and the lanes that are not in the row too
    m->treiber = treiberfassung();
    w[0] = drucker, w[1] = etikett, w[2] = etizahl, w[3] = hoehe, w[4] = hmax, w[5] = breitedruck, w[6] = ab;
    w[7] = zv, w[8] = druckmax, w[9] = zvor, w[10] = zeiv, w[11] = tab0, w[12] = dm, w[13] = breiteges;
    w[14] = breite1, w[15] = breite2;
    memcpy(m->breitec_, breitec, sizeof breitec);
    memcpy(m->waehrung_, waehrung, sizeof waehrung);
    for (b = 0; b < etizahl && b < 10; ++b) {
        memcpy(m->tfirma_[b], tfirma[b], sizeof tfirma[b]);
        memcpy(m->tartpreis_[b], tartpreis[b], sizeof tartpreis[b]);
        memcpy(m->tean_[b], tean[b], sizeof tean[b]);
    }
}

// The state a renderer leaves behind besides its bytes.
struct Danach {
    int16 g, lauf, tabges, pointer;
};

static void danach_merken(struct Danach* d) { d->g = g, d->lauf = lauf, d->tabges = tabges, d->pointer = pointer; }

static void danach_herstellen(const struct Danach* d) { g = d->g, lauf = d->lauf, tabges = d->tabges, pointer = d->pointer; }

// The row before and, once it came twice, its bytes. Static: on the 8086 it
// is far too large for the stack, and so is the present row's.
struct Gedaechtnis {
    int da;  // `zuletzt` holds the row before
    struct Reihenmerkmale zuletzt;
    int gesammelt;  // `bytes` are that row's
    Sammlung bytes;
    struct Danach danach;
};
static struct Gedaechtnis gedaechtnis;
static struct Reihenmerkmale jetzt;

void reihe_mit_wiederholung(void (*rendern)(void)) {
    struct Gedaechtnis* w = &gedaechtnis;
    Sammlung* vorher;
    int wieder;
    merkmale(&jetzt);
    wieder = w->da && memcmp(&jetzt, &w->zuletzt, sizeof jetzt) == 0;
    if (wieder && w->gesammelt) {
        ausgabe_block(w->bytes.bytes, w->bytes.laenge);
        danach_herstellen(&w->danach);
        return;
    }
    w->zuletzt = jetzt;
    w->da = 1;
    w->gesammelt = 0;
    if (!wieder) {
        rendern();
        return;
    }
    vorher = ausgabe_sammlung;
    sammlung_leeren(&w->bytes);
    ausgabe_sammlung = &w->bytes;
    rendern();
    ausgabe_sammlung = vorher;
    ausgabe_block(w->bytes.bytes, w->bytes.laenge);
    danach_merken(&w->danach);
    w->gesammelt = !w->bytes.uebergelaufen;
}

