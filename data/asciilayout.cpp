// The layout dialog of a fixed-width ASCII file: start and length of three
// fields and the record length, typed in by the user.
#include "platform/cbib.h"

#include "data/data.h"
#include "data/satz.h"
#include "frame/frame.h"
#include "platform/keys.h"
#include "platform/screen.h"

enum { erste_reihe = 8, wertspalte = 46 };

// The print job's labels (merk 0) and the sort's (merk 1).
static const char* const beschriftung[2][7] = {
    {"Anfang Art-Nr.: 000000 ", "Länge Art-Nr.:  000000 ", "Anfang Preis:   000000 ",
     "Länge Preis:    000000 ", "Anfang Menge:   000000 ", "Länge Menge:    000000 ",
     "Satzlänge:      000000 "},
    {"Anfang 1. SoBe: 000000 ", "Länge 1.  SoBe: 000000 ", "Anfang 2. SoBe: 000000 ",
     "Länge 2.  SoBe: 000000 ", "Anfang 3. SoBe: 000000 ", "Länge 3.  SoBe: 000000 ",
     "Satzlänge:      000000 "},
};

static int16 reihe(int16 linie) { return (int16)(erste_reihe + linie - 1); }

static void werte_zeigen(void) {
    int16 i;
    for (i = 1; i <= 7; ++i) zeile(wertspalte, reihe(i), ascii_werte[i - 1], bhg);
    zeile(wertspalte, reihe(wahl), ascii_werte[wahl - 1], bk);
}

// The seven numbers as they stand on the screen become the value texts and
// the field layout (the starts still counted from 1).
static void werte_lesen(void) {
    int16 i;
    for (i = 1; i <= 7; ++i) feld_lesen(wertspalte, reihe(i), 6, ascii_werte[i - 1]);
    nrpos = zahl(eins);
    dbflaenge[0] = (int16)(zahl(zwei));  // kept in 16 bits, as the table holds it
    preispos = zahl(drei);
    dbflaenge[1] = (int16)(zahl(vier));
    mengepos = zahl(fuenf);
    dbflaenge[2] = (int16)(zahl(sechs));
    sl = zahl(sieben);
}

// The lengths are kept in 16 bits: PgDn takes them only from 0 to 32767, and
// otherwise names the line and keeps the dialog open on it.
static int laengen_passen(int16 merk) {
    int16 i;
    for (i = 2; i <= 6; i += 2) {
        const int32 wert = zahl(ascii_werte[i - 1]);
        char text[81], name[24];
        const char* beschrift = beschriftung[merk != 0][i - 1];
        if (wert >= 0 && wert <= 32767) continue;
        kopiere_text(name, beschrift, (int)strcspn(beschrift, ":") + 1);  // the label up to its colon
        text_einsetzen(text, sizeof text, "%s nur 0 bis 32767 möglich !", name);
        meldung_mittig(text);
        wahl = i;
        return 0;
    }
    return 1;
}

static void taste_anwenden(int16 merk) {
    tastatur();
    if (wahl > 7) wahl = 1;
    if (wahl < 1) wahl = 7;
    if (s_gewaehlt == 4) s_gewaehlt = 0;  // PgUp does nothing here
    if (s_gewaehlt == 3 && !laengen_passen(merk)) s_gewaehlt = 0;
}

void ascii(int16 merk) {
    int16 i;
    box(29, 7, 53, 15, bhg, 1);
    for (i = 1; i <= 7; ++i) zeile(30, reihe(i), beschriftung[merk != 0][i - 1], bhg);
    wahl = 1;
    s_gewaehlt = 0;
    while (s_gewaehlt != 2 && s_gewaehlt != 3) {
        werte_zeigen();
        if (s_gewaehlt == 1) {
            zeile(wertspalte, reihe(wahl), ascii_werte[wahl - 1], bm);
            eingabe(50, reihe(wahl), wertspalte, 6);  // the cursor starts on the last cell of the number
            s_gewaehlt = 0;
        } else {
            taste_anwenden(merk);
        }
        werte_lesen();
    }
    wal[0] = 1, wal[1] = 2, wal[2] = 3;
    nrpos -= 1, preispos -= 1, mengepos -= 1;
    bas = basis = 0;
    kopfzahl_setzen(-1);  // an ASCII file's records end where the file does
    if (sl > 0) sz = teile32(sz, sl);
    scr_kopiere(55, 7, 80, 16, 29, 7);
}

// What most likely makes a file of `n` bytes miss the record length: line
// ends of one byte where two were counted, line ends left out of the count,
// or a record cut short. `n` is not negative, `sl` at least 1.
static const char* vermutung(dateipos n) {
    if (sl > 1 && n % (sl - 1) == 0) return ": Zeilenenden CR LF ?";
    if (n % (sl + 1) == 0 || n % (sl + 2) == 0) return ": Zeilenenden mitgezählt ?";
    return ": letzter Satz unvollständig ?";
}

int ascii_laenge_pruefen(void) {
    dateipos n;
    char text[81];
    char zahl_dort[12];
    if (sl < 1) return 1;  // no layout at all: the callers end silently
    dz_messen();
    n = dz_laenge();
    if (n > 0 && dz_byte(n - 1) == dateiende_zeichen) --n;
    if (n % sl == 0) return 1;
    zahl_text(zahl_dort, sl);
    kopiere_text(text, "Dateilänge passt nicht zur Satzlänge ", sizeof text - 1);
    text_anhaengen(text, sizeof text, zahl_dort);
    text_anhaengen(text, sizeof text, vermutung(n));
    meldung_mittig(text);
    s_gewaehlt = 2;
    return 0;
}

