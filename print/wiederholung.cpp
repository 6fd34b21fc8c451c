// Rows that repeat: a direct entry prints the same row over and over, and so
// does a record whose quantity fills many rows. A row that comes a second
// time in a row is collected as it is made, and while the rows stay the same
// its bytes are sent again instead of being made anew.
#include "barcode/barcode.h"
#include "platform/hilfen.h"
#include "platform/cbib.h"
#include "print/ausgabe.h"
#include "print/reihe.h"
#include "print/print.h"

#if REIHEN_MERKEN
// Everything a renderer reads to make a row, compared as bytes.
struct Reihenmerkmale {
    uint32 treiber;
    Geometrie geo;
    int16 bahnen;
    char waehrung_[waehrungsraum];
    char text[10][7], preis[10][preisraum];
    int16 ean[10][13];
};

// Those of the row about to be rendered, into `m`.
static void merkmale(struct Reihenmerkmale* m, const Reihe* r, const Geometrie* geo) {
    int b;
    memset(m, 0, sizeof *m);  // the padding and the lanes that are not in the row too
    m->treiber = treiberfassung();
    m->geo = *geo;
    m->bahnen = r->bahnen;
    kopiere_text(m->waehrung_, r->waehrung, (int)sizeof m->waehrung_ - 1);
    for (b = 0; b < r->bahnen && b < 10; ++b) {
        memcpy(m->text[b], r->text[b], sizeof m->text[b]);
        memcpy(m->preis[b], r->preis[b], sizeof m->preis[b]);
        memcpy(m->ean[b], r->ean[b], sizeof m->ean[b]);
    }
}

// The row before and, once it came twice, its bytes. Static: on the 8086 it
// is far too large for the stack, and so is the present row's.
struct Gedaechtnis {
    int da;  // `zuletzt` holds the row before
    struct Reihenmerkmale zuletzt;
    void (*rendern)(const Reihe*, const Geometrie*);  // and its renderer
    int gesammelt;  // `bytes` are that row's
    Sammlung bytes;
};
static struct Gedaechtnis gedaechtnis;
static struct Reihenmerkmale jetzt;

void reihe_mit_wiederholung(const Reihe* r, const Geometrie* geo, void (*rendern)(const Reihe*, const Geometrie*)) {
    struct Gedaechtnis* w = &gedaechtnis;
    Sammlung* vorher;
    int wieder;
    merkmale(&jetzt, r, geo);
    wieder = w->da && w->rendern == rendern && memcmp(&jetzt, &w->zuletzt, sizeof jetzt) == 0;
    if (wieder && w->gesammelt) {
        ausgabe_block(w->bytes.bytes, w->bytes.laenge);
        return;
    }
    w->zuletzt = jetzt;
    w->rendern = rendern;
    w->da = 1;
    w->gesammelt = 0;
    if (!wieder) {
        rendern(r, geo);
        return;
    }
    vorher = ausgabe.sammlung;
    sammlung_leeren(&w->bytes);
    ausgabe.sammlung = &w->bytes;
    rendern(r, geo);
    ausgabe.sammlung = vorher;
    ausgabe_block(w->bytes.bytes, w->bytes.laenge);
    w->gesammelt = !w->bytes.uebergelaufen;
}
#else
void reihe_mit_wiederholung(const Reihe* r, const Geometrie* geo, void (*rendern)(const Reihe*, const Geometrie*)) {
    rendern(r, geo);
}
#endif
