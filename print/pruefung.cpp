// The checks a job runs once before it sends anything: a job that cannot be
// printed as asked is refused whole, with a message, instead of printing
// wrong labels or writing past the tables.
#include <cstdint>
#include <cstring>

#include "barcode/code.h"
#include "frame/frame.h"
#include "platform/cp437.h"
#include "print/reihe.h"

namespace balko {

bool ablehnen(const char* text) {
    meldung_mittig(text);
    s_gewaehlt = 2;
    return false;
}

bool nur_ziffern(const char* text) {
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

bool menge_passt(int32 wert) { return wert >= 0 && wert <= INT16_MAX; }

namespace {

// Every lane of the page printer lies in the row buffer, and the raster row
// that is sent lies in the part cleared before each row.
bool raster_passt() {
    if (hmax < 0 || breitedruck < 0 || druckmax < 0) return false;
    int lane = ((hmax + 95) * breitedruck + 7) / 8;
    if (8 * lane * etizahl > rasterzeile_max) return false;
    for (int b = 0; b < etizahl; ++b) {
        int anfang = b * tab0 + hmax;
        if (anfang < 0 || anfang + 95 * druckmax > rasterzellen) return false;
    }
    return true;
}

}  // namespace

bool druck_moeglich() {
    if (etizahl < 1 || etizahl > 10) return ablehnen("Bahnen: nur 1 bis 10 möglich !"_cp);
    umrechnen();
    int rest_vorschub = drucker == 2 ? zvor : schlussvorschub(etizahl);
    if (rest_vorschub < 0) return ablehnen("Etikettenabstand zu klein für diese Etikettengröße !"_cp);
    if (drucker == 2 && !raster_passt()) return ablehnen("Etiketten passen nicht in die Druckzeile !"_cp);
    return true;
}

bool nummern_moeglich() {
    switch (nummernfehler()) {
        case Nummernfehler::land: return ablehnen("Länder-Nr. muss 1 bis 9 sein !"_cp);
        case Nummernfehler::firma: return ablehnen("Firmen-Nr. muss 0 bis 999999 sein !"_cp);
        case Nummernfehler::artikel: return ablehnen("Artikel-Nr. muss 0 bis 99999 sein !"_cp);
        case Nummernfehler::keiner: break;
    }
    return true;
}

}  // namespace balko
