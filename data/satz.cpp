// Reading the records of the data file: fields, record positions and the end
// of the data, shared by the browser, the file print and the sort.
#include "data/satz.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "data/data.h"

static dateipos gemessen = 0;
static dateipos gezaehlt = -1;  // the header's record count

// The data file is read through a window: a job reads records one after the
// other, three fields each, and a seek on the stream before every field
// costs a system call. The window is taken anew for another stream and at
// every measuring, where each pass over the records begins.
struct Fenster {
    static constexpr std::size_t groesse = 64 * 1024;
    std::FILE* datei = nullptr;
    dateipos anfang = 0;
    std::size_t gefuellt = 0;
    unsigned char bytes[groesse];
};
static Fenster fenster;

static bool hin(dateipos offset) {
    if (!dz || offset < 0 || offset > LONG_MAX) return false;
    return std::fseek(dz, static_cast<long>(offset), SEEK_SET) == 0;
}

// The window from `offset` on, filled as far as the file goes.
static bool fenster_bei(dateipos offset) {
    fenster.datei = nullptr;
    if (!hin(offset)) return false;
    fenster.gefuellt = std::fread(fenster.bytes, 1, Fenster::groesse, dz);
    fenster.anfang = offset;
    fenster.datei = dz;
    return true;
}

// At most `n` bytes of the file from `offset` into `ziel`; the number read,
// fewer at the end of the file.
static std::size_t lies(dateipos offset, std::size_t n, char* ziel) {
    if (n > Fenster::groesse) return hin(offset) ? std::fread(ziel, 1, n, dz) : 0;
    const bool drin = fenster.datei == dz && dz && offset >= fenster.anfang &&
                      offset + static_cast<dateipos>(n) <= fenster.anfang + static_cast<dateipos>(fenster.gefuellt);
    if (!drin && !fenster_bei(offset)) return 0;
    const std::size_t ab = static_cast<std::size_t>(offset - fenster.anfang);
    const std::size_t da = std::min(n, fenster.gefuellt - ab);
    std::memcpy(ziel, fenster.bytes + ab, da);
    return da;
}

// At most `laenge` bytes from `offset`, a line feed ending the field and
// staying part of it. Nothing is read before the start or beyond the end of
// the file, and never more than the target holds.
static void feld_an(dateipos offset, dateipos laenge, char* ziel, int raum) {
    ziel[0] = '\0';
    if (raum < 1 || laenge < 1 || offset < 0) return;
    std::size_t n = static_cast<std::size_t>(std::min<dateipos>(laenge, raum - 1));
    std::size_t gelesen = lies(offset, n, ziel);
    if (void* lf = std::memchr(ziel, '\n', gelesen))
        gelesen = static_cast<std::size_t>(static_cast<char*>(lf) - ziel) + 1;
    ziel[gelesen] = '\0';
}

// The length of chosen field i (0 to 2): the entry of the lengths table that
// `wal` names; a number outside the table names no field.
static int16 gewaehlte_laenge(int i) {
    int nummer = wal[i];
    if (nummer < 1 || nummer > feldzahl_max) return 0;
    return dbflaenge[nummer - 1];
}

void dzfeld(int32 offset, int32 laenge, char* ziel, int raum) { feld_an(offset, laenge, ziel, raum); }

void dz_messen() {
    gemessen = 0;
    fenster.datei = nullptr;
    if (!dz || std::fseek(dz, 0, SEEK_END) != 0) return;
    long n = std::ftell(dz);
    gemessen = n > 0 ? n : 0;
}

dateipos dz_laenge() { return gemessen; }

int dz_byte(dateipos offset) {
    char b;
    if (offset >= gemessen || lies(offset, 1, &b) != 1) return -1;
    return static_cast<unsigned char>(b);
}

void kopfzahl_setzen(dateipos anzahl) { gezaehlt = anzahl; }

dateipos kopfzahl() { return gezaehlt; }

int satz_da(dateipos offset) {
    if (sl < 1 || offset < 0 || offset + sl > gemessen) return false;
    if (gezaehlt >= 0 && offset + sl > basis + gezaehlt * sl) return false;
    return dz_byte(offset) != dateiende_zeichen;
}

dateipos satz_offset(int32 k) { return static_cast<dateipos>(bas) + static_cast<dateipos>(k) * sl; }

void felder_lesen(dateipos offset, char* nummer, char* preis, char* menge_text) {
    feld_an(offset + nrpos, gewaehlte_laenge(0), nummer, feldraum);
    feld_an(offset + preispos, gewaehlte_laenge(1), preis, feldraum);
    feld_an(offset + mengepos, gewaehlte_laenge(2), menge_text, feldraum);
}

