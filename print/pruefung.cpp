// The checks a job runs once before it sends anything: a job that cannot be
// printed as asked is refused whole, with a message, instead of printing
// wrong labels or writing past the tables.
#include <algorithm>
#include <cstdint>

#include "barcode/barcode.h"
#include "barcode/code.h"
#include "barcode/treiber.h"
#include "frame/frame.h"
#include "platform/cp437.h"
#include "print/reihe.h"

int ablehnen(const char* text) {
    meldung_mittig(text);
    s_gewaehlt = 2;
    return false;
}

int nur_ziffern(const char* text) {
    while (*text == ' ') ++text;
    if (*text == '-' || *text == '+') {
        ++text;
        if (*text < '0' || *text > '9') return false;
    }
    while (*text >= '0' && *text <= '9') ++text;
    while (*text == ' ' || *text == '\r' || *text == '\n') ++text;
    return *text == '\0';
}

int16 zahl16(int32 wert) {
    if (wert > INT16_MAX) return INT16_MAX;
    if (wert < INT16_MIN) return INT16_MIN;
    return static_cast<int16>(wert);
}

int menge_passt(int32 wert) { return wert >= 0 && wert <= INT16_MAX; }

// Every lane of the page printer lies in the row buffer, and the raster row
// that is sent lies in the part cleared before each row.
static bool raster_passt() {
    if (hmax < 0 || breitedruck < 0 || druckmax < 0) return false;
    int lane = ((hmax + 95) * breitedruck + 7) / 8;
    if (8 * lane * etizahl > rasterzeile_max) return false;
    for (int b = 0; b < etizahl; ++b) {
        int anfang = b * tab0 + hmax;
        if (anfang < 0 || anfang + 95 * druckmax > rasterzellen) return false;
    }
    return true;
}

// The positions a dot-matrix row sends (header line, bands, digits) lie
// where the driver's positioning reaches: one byte in mode 2, otherwise two
// bytes of a position that the renderer holds in 16 signed bits.
static bool positionen_passen() {
    const int hoechste = dm == 2 ? 255 : 32767;
    const int kopfabstand = tab0 + (dm == 2 ? 4 : 0);
    for (int b = 0; b < etizahl; ++b)
        for (int stelle : {b * tab0, b * kopfabstand})
            if (stelle < 0 || stelle > hoechste) return false;
    return true;
}

// The most bytes a label row can need on a real printer: a head pass across
// the widest carrier (16 inches) at the densest graphics (360 columns an
// inch, three bytes a column for 24 pins), with the commands of ten lanes;
// as many passes as the tallest row the label block can state (255 mm, ten
// inches) takes in bands of 24 pins at 1/180 inch, each band twice.
static constexpr std::int64_t kopfdurchgang_max = 16 * 360 * 3 + 10 * 4 * (folge_max + 5);
static constexpr std::int64_t durchgaenge_max = 10 * 180 / 24 * 2;
static constexpr std::int64_t reihe_max = kopfdurchgang_max * durchgaenge_max;

// At least the bytes a dot-matrix row sends (an upper bound: every module
// counted at the size of the larger kind, every sequence as long as the
// longest). A page-printer row is bounded by its row buffer already.
static std::int64_t reihe_bytes() {
    const std::int64_t folge = folge_max + 5;  // a sequence and the bytes that follow it
    const std::int64_t lanes = etizahl, baender = std::max(0, hoehe + 1), passes = std::max<int>(0, dm);
    const std::int64_t modul = std::max<std::int64_t>({0, druckmax, std::int64_t{breitedruck} * folgenlaenge(slot_fussspalte)});
    const std::int64_t durchgang = 3 * folge + (std::max<std::int64_t>(0, hmax) + 95) * modul;
    const std::int64_t ziffern = 12 * folge + 13;
    const std::int64_t kopf = 6 * folge + 2 * 6 + 2 + static_cast<std::int64_t>(sizeof waehrung);
    const std::int64_t vorschuebe = (std::max(0, static_cast<int>(zvor)) / 255 + 1) * folge;
    return 16 * folge + vorschuebe + lanes * (kopf + ziffern) + baender * (3 * folge + lanes * passes * durchgang);
}

int druck_moeglich() {
    if (etizahl < 1 || etizahl > 10) return ablehnen("Bahnen: nur 1 bis 10 möglich !"_cp);
    umrechnen();
    int rest_vorschub = drucker == 2 ? zvor : schlussvorschub(etizahl);
    if (rest_vorschub < 0) return ablehnen("Etikettenabstand zu klein für diese Etikettengröße !"_cp);
    if (drucker == 2 && !raster_passt()) return ablehnen("Etiketten passen nicht in die Druckzeile !"_cp);
    if (drucker != 2 && !positionen_passen()) return ablehnen("Etiketten passen nicht in die Druckzeile !"_cp);
    if (drucker != 2 && reihe_bytes() > reihe_max)
        return ablehnen("Etikettenformat der Druckerdatei zu groß für eine Druckzeile !"_cp);
    return true;
}

int nummern_moeglich() {
    switch (nummernfehler()) {
        case nummernfehler_land: return ablehnen("Länder-Nr. muss 1 bis 9 sein !"_cp);
        case nummernfehler_firma: return ablehnen("Firmen-Nr. muss 0 bis 999999 sein !"_cp);
        case nummernfehler_artikel: return ablehnen("Artikel-Nr. muss 0 bis 99999 sein !"_cp);
        case nummern_gut: break;
    }
    return true;
}

