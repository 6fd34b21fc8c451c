// The checks a job runs once before it sends anything: a job that cannot be
// printed as asked is refused whole, with a message, instead of printing
// wrong labels or writing past the tables.
#include "barcode/barcode.h"
#include "barcode/code.h"
#include "barcode/treiber.h"
#include "frame/frame.h"
#include "print/reihe.h"
#include "print/print.h"

int ablehnen(const char* text) {
    meldung_mittig(text);
    return 0;
}

int nur_ziffern(const char* text) {
    while (*text == ' ') ++text;
    if (*text == '-' || *text == '+') {
        ++text;
        if (*text < '0' || *text > '9') return 0;
    }
    while (*text >= '0' && *text <= '9') ++text;
    while (*text == ' ' || *text == '\r' || *text == '\n') ++text;
    return *text == '\0';
}

int16 zahl16(int32 wert) {
    if (wert > 32767) return 32767;
    if (wert < -32767 - 1) return -32767 - 1;
    return (int16)wert;
}

int menge_passt(int32 wert) { return wert >= 0 && wert <= 32767; }

// Every lane of the page printer lies in the row buffer, and the raster row
// that is sent lies in the part cleared before each row. In 32 bits: the
// products pass 16 bits with the larger bytes of a block.
static int raster_passt(const Geometrie* geo, int16 bahnen) {
    const Etikettblock* b = &geo->block;
    int32 lane, anfang;
    int bahn;
    if (b->hmax < 0 || b->breitedruck < 0 || b->druckmax < 0) return 0;
    lane = ((int32)(b->hmax + 95) * b->breitedruck + 7) / 8;  // not negative
    if (8 * lane * bahnen > rasterzeile_max) return 0;
    for (bahn = 0; bahn < bahnen; ++bahn) {
        anfang = (int32)bahn * geo->tab0 + b->hmax;
        if (anfang < 0 || anfang + 95L * b->druckmax > rasterzellen) return 0;
    }
    return 1;
}

// The lanes of a dot-matrix row (their pitch in the block's millimetres, up
// to 255 each) lie within the printable width the driver gives; and the
// positions the row sends (header line, bands, digits) lie where the
// driver's positioning reaches: one byte in mode 2, otherwise two bytes of a
// position that the renderer holds in 16 signed bits.
static int positionen_passen(const Geometrie* geo, int16 bahnen) {
    const int32 hoechste = geo->block.dm == 2 ? 255 : 32767;
    const int32 kopfabstand = (int32)geo->tab0 + (geo->block.dm == 2 ? 4 : 0);
    int32 lage, kopf;
    int bahn;
    if (bahnen * geo->block.tab0 > treiberfeld(feld_zeilenbreite, zeilenbreite_sonst)) return 0;
    for (bahn = 0; bahn < bahnen; ++bahn) {
        lage = (int32)bahn * geo->tab0;
        kopf = bahn * kopfabstand;
        if (lage < 0 || lage > hoechste || kopf < 0 || kopf > hoechste) return 0;
    }
    return 1;
}

// The most bytes a label row can need on a real printer: a head pass across
// the widest carrier (16 inches) at the densest graphics (360 columns an
// inch, three bytes a column for 24 pins), with the commands of ten lanes;
// as many passes as the tallest row the label block can state (255 mm, ten
// inches) takes in bands of 24 pins at 1/180 inch, each band twice.
static const int32 reihe_max = (16L * 360 * 3 + 10L * 4 * (folge_max + 5)) * (10L * 180 / 24 * 2);

// a * b for a, b not negative; above reihe_max it is held at reihe_max + 1,
// so that the sums below stay in 32 bits and still tell "too large".
static int32 mal(int32 a, int32 b) {
    if (a != 0 && b > reihe_max / a) return reihe_max + 1;
    return a * b;
}

static int32 nicht_negativ(int32 a) { return a < 0 ? 0 : a; }

// At least the bytes a dot-matrix row sends (an upper bound: every module
// counted at the size of the larger kind, every sequence as long as the
// longest). A page-printer row is bounded by its row buffer already.
static int32 reihe_bytes(const Geometrie* geo, int16 bahnen) {
    const Etikettblock* b = &geo->block;
    const int32 folge = folge_max + 5;  // a sequence and the bytes that follow it
    const int32 lanes = bahnen, baender = nicht_negativ((int32)b->hoehe + 1), passes = nicht_negativ((int32)b->dm);
    const int32 fuss = (int32)b->breitedruck * folgenlaenge(slot_fussspalte);
    int32 modul, durchgang, ziffern, kopf, vorschuebe;
    modul = nicht_negativ(fuss > b->druckmax ? fuss : b->druckmax);
    durchgang = 3 * folge + mal(nicht_negativ((int32)b->hmax) + 95, modul);
    ziffern = 12 * folge + 13;
    kopf = 6 * folge + 6 + (preisraum - 1) + 2 + waehrungsraum;
    vorschuebe = (nicht_negativ((int32)geo->zvor) / 255 + 1) * folge;
    return 16 * folge + vorschuebe + mal(lanes, kopf + ziffern) + mal(baender, 3 * folge + mal(lanes * passes, durchgang));
}

int druck_moeglich(const Druckauftrag* a, const Geometrie* geo) {
    const int16 art = druckerart(), bahnen = a->etizahl;
    int rest_vorschub;
    if (bahnen < 1 || bahnen > 10) return ablehnen("Bahnen: nur 1 bis 10 möglich !");
    // Where there is no renderer for it, a label printer's job is refused
    // before anything is sent.
    if (!ETIKETTDRUCKER && art == druckerart_etikett) return ablehnen("Etikettendrucker nur unter Linux und Windows !");
    rest_vorschub = art == druckerart_seite ? geo->zvor : schlussvorschub(geo, bahnen);
    // A label printer's row is a dot-matrix row to the checks that follow:
    // lanes within the printable width, a pitch that holds what it prints.
    if (rest_vorschub < 0) return ablehnen("Etikettenabstand zu klein für diese Etikettengröße !");
    if (art == druckerart_seite && !raster_passt(geo, bahnen)) return ablehnen("Etiketten passen nicht in die Druckzeile !");
    if (art != druckerart_seite && !positionen_passen(geo, bahnen)) return ablehnen("Etiketten passen nicht in die Druckzeile !");
    if (art != druckerart_seite && reihe_bytes(geo, bahnen) > reihe_max)
        return ablehnen("Etikettenformat der Druckerdatei zu groß für eine Druckzeile !");
    return 1;
}

int nummern_moeglich(const Druckauftrag* a) {
    switch (nummernfehler(a->ean[0], a->eananfang, a->artnummer)) {
        case nummernfehler_land: return ablehnen("Länder-Nr. muss 1 bis 9 sein !");
        case nummernfehler_firma: return ablehnen("Firmen-Nr. muss 0 bis 999999 sein !");
        case nummernfehler_artikel: return ablehnen("Artikel-Nr. muss 0 bis 99999 sein !");
        case nummern_gut: break;
    }
    return 1;
}

