// Reading the records of the data file: fields, record positions and the end
// of the data, shared by the browser, the file print and the sort.
#include "data/satz.h"

#include "platform/cbib.h"
#include "platform/files.h"
#include "platform/grenzen.h"

#include <limits.h>

#include "data/codepage.h"
#include "data/data.h"

static dateipos gemessen = 0;
static dateipos gezaehlt = -1;  // the header's record count
Datenlage datenlage;

FILE* dz_oeffnen(const char* name) { return datenlage.dz = datei_oeffnen(name, "rb"); }

int dz_schliessen(void) {
    FILE* offen = datenlage.dz;
    datenlage.dz = NULL;
    return offen ? fclose(offen) : 0;
}

void ersetzte_zeichen_vergessen(void) { datenlage.ersetzte_zeichen = 0; }

// The data file is read through a window: a job reads records one after the
// other, three fields each, and a seek on the stream before every field
// costs a system call. The window is taken anew for another stream and at
// every measuring, where each pass over the records begins.
typedef struct Satzfenster {
    FILE* datei;
    dateipos anfang;
    size_t gefuellt;
    unsigned char bytes[SATZFENSTER];
} Satzfenster;
static Satzfenster fenster;

static int hin(dateipos offset) {
    if (!datenlage.dz || offset < 0 || offset > LONG_MAX) return 0;
    return fseek(datenlage.dz, (long)offset, SEEK_SET) == 0;
}

// The window from `offset` on, filled as far as the file goes.
static int fenster_bei(dateipos offset) {
    fenster.datei = NULL;
    if (!hin(offset)) return 0;
    fenster.gefuellt = fread(fenster.bytes, 1, SATZFENSTER, datenlage.dz);
    fenster.anfang = offset;
    fenster.datei = datenlage.dz;
    return 1;
}

// At most `n` bytes of the file from `offset` into `ziel`; the number read,
// fewer at the end of the file.
static size_t lies(dateipos offset, size_t n, char* ziel) {
    int drin;
    size_t ab, da;
    if (n > SATZFENSTER) return hin(offset) ? fread(ziel, 1, n, datenlage.dz) : 0;
    drin = fenster.datei == datenlage.dz && datenlage.dz && offset >= fenster.anfang &&
           offset + (dateipos)n <= fenster.anfang + (dateipos)fenster.gefuellt;
    if (!drin && !fenster_bei(offset)) return 0;
    ab = (size_t)(offset - fenster.anfang);
    da = fenster.gefuellt - ab;
    if (n < da) da = n;
    memcpy(ziel, fenster.bytes + ab, da);
    return da;
}

// Nothing is read before the start or beyond the end of the file, and never
// more than the target holds.
void dzfeld(dateipos offset, dateipos laenge, char* ziel, int raum) {
    size_t n, gelesen;
    const char* lf;
    ziel[0] = '\0';
    if (raum < 1 || laenge < 1 || offset < 0) return;
    n = (size_t)(laenge < raum - 1 ? laenge : raum - 1);
    gelesen = lies(offset, n, ziel);
    lf = (const char*)memchr(ziel, '\n', gelesen);
    if (lf) gelesen = (size_t)(lf - ziel) + 1;
    ziel[gelesen] = '\0';
    datenlage.ersetzte_zeichen += nach437(ziel, datenlage.zeichensatz);
}

void dz_messen(void) {
    long n;
    gemessen = 0;
    fenster.datei = NULL;
    if (!datenlage.dz || fseek(datenlage.dz, 0L, SEEK_END) != 0) return;
    n = ftell(datenlage.dz);
    gemessen = n > 0 ? n : 0;
}

dateipos dz_laenge(void) { return gemessen; }

int dz_byte(dateipos offset) {
    char b;
#if !KLEINER_CODE
    // The CSV reader asks for every byte: one in the window is taken as it is.
    if (fenster.datei == datenlage.dz && datenlage.dz && offset >= fenster.anfang &&
        offset < fenster.anfang + (dateipos)fenster.gefuellt)
        return fenster.bytes[offset - fenster.anfang];
#endif
    if (offset >= gemessen || lies(offset, 1, &b) != 1) return -1;
    return (unsigned char)b;
}

#if !KLEINER_CODE
const unsigned char* dz_bytes(dateipos offset, size_t* n) {
    *n = 0;
    // dz_byte leaves the window over the byte it reads.
    if (dz_byte(offset) < 0 || offset >= gemessen) return NULL;
    *n = (size_t)((fenster.anfang + (dateipos)fenster.gefuellt < gemessen ? fenster.anfang + (dateipos)fenster.gefuellt : gemessen) - offset);
    return fenster.bytes + (offset - fenster.anfang);
}
#endif

void kopfzahl_setzen(dateipos anzahl) { gezaehlt = anzahl; }

dateipos kopfzahl(void) { return gezaehlt; }

int satz_da(dateipos offset) {
    if (datenlage.sl < 1 || offset < 0 || offset + datenlage.sl > gemessen) return 0;
    if (gezaehlt >= 0 && offset + datenlage.sl > datenlage.basis + gezaehlt * datenlage.sl) return 0;
    return datenlage.csv || dz_byte(offset) != dateiende_zeichen;
}

dateipos satz_offset(int32 k) { return (dateipos)datenlage.bas + (dateipos)k * datenlage.sl; }
