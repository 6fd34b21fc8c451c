// The layout dialog of a fixed-width ASCII file: start and length of three
// fields and the record length, typed in by the user.
#include "platform/cbib.h"

#include "data/codepage.h"
#include "data/data.h"
#include "data/satz.h"
#include "frame/frame.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "settings/gespeichert.h"

enum { erste_reihe = 8, wertspalte = 46 };

// The labels by the purpose: the sort's, the print job's.
static const char* const beschriftung[2][7] = {
    {"Anfang 1. SoBe: 000000 ", "Länge 1.  SoBe: 000000 ", "Anfang 2. SoBe: 000000 ",
     "Länge 2.  SoBe: 000000 ", "Anfang 3. SoBe: 000000 ", "Länge 3.  SoBe: 000000 ",
     "Satzlänge:      000000 "},
    {"Anfang Art-Nr.: 000000 ", "Länge Art-Nr.:  000000 ", "Anfang Preis:   000000 ",
     "Länge Preis:    000000 ", "Anfang Menge:   000000 ", "Länge Menge:    000000 ",
     "Satzlänge:      000000 "},
};

static int16 reihe(int16 linie) { return (int16)(erste_reihe + linie - 1); }

// The seven values of the layout, top to bottom, as the options file keeps them too.
char* const ascii_gespeichert[ascii_gespeichert_zahl] = {datenlage.ascii[0], datenlage.ascii[1], datenlage.ascii[2],
                                                         datenlage.ascii[3], datenlage.ascii[4], datenlage.ascii[5],
                                                         datenlage.ascii[6]};

void ascii_anfangen(void) {
    int i;
    for (i = 0; i < ascii_gespeichert_zahl; ++i) strcpy(ascii_gespeichert[i], "000000");
}

// A value at rest, highlighted or being edited.
static void wert_zeigen(void* kontext, int16 linie, int zustand) {
    static const int16* const zustandsfarben[3] = {&farbwerte()->bhg, &farbwerte()->bk, &farbwerte()->bm};
    (void)kontext;
    zeile(wertspalte, reihe(linie), ascii_gespeichert[linie - 1], *zustandsfarben[zustand]);
}

// The cursor starts on the last cell of the number.
static void wert_bearbeiten(void* kontext, int16 linie) {
    (void)kontext;
    eingabe(50, reihe(linie), wertspalte, 6);
}

// The seven numbers as they stand on the screen become the value texts and
// the field layout (the starts still counted from 1).
static void werte_lesen(void* kontext) {
    int16 i;
    (void)kontext;
    for (i = 1; i <= 7; ++i) feld_lesen(wertspalte, reihe(i), 6, ascii_gespeichert[i - 1]);
    datenlage.nrpos = zahl(datenlage.ascii[0]);
    datenlage.dbflaenge[0] = (int16)(zahl(datenlage.ascii[1]));  // kept in 16 bits, as the table holds it
    datenlage.preispos = zahl(datenlage.ascii[2]);
    datenlage.dbflaenge[1] = (int16)(zahl(datenlage.ascii[3]));
    datenlage.mengepos = zahl(datenlage.ascii[4]);
    datenlage.dbflaenge[2] = (int16)(zahl(datenlage.ascii[5]));
    datenlage.sl = zahl(datenlage.ascii[6]);
}

// The lengths are kept in 16 bits: PgDn takes them only from 0 to 32767, and
// otherwise names the line and keeps the dialog open on it.
static int laengen_passen(void* kontext) {
    enum Zweck zweck = *(const enum Zweck*)kontext;
    int16 i;
    for (i = 2; i <= 6; i += 2) {
        const int32 wert = zahl(ascii_gespeichert[i - 1]);
        char text[81], name[24];
        const char* beschrift = beschriftung[zweck][i - 1];
        if (wert >= 0 && wert <= 32767) continue;
        kopiere_text(name, beschrift, laenge_bis(beschrift, ':') + 1);  // the label up to its colon
        text_einsetzen(text, sizeof text, "%s nur 0 bis 32767 möglich !", name);
        meldung_mittig(text);
        markieren(i);
        return 0;
    }
    return 1;
}

int ascii(enum Zweck zweck) {
    Dialog d;
    int16 i;
    int genommen;
    box(29, 7, 53, 15, farbwerte()->bhg, 1);
    for (i = 1; i <= 7; ++i) zeile(30, reihe(i), beschriftung[zweck][i - 1], farbwerte()->bhg);
    markieren(1);
    d.anzahl = 7;
    d.zeigen = wert_zeigen;
    d.bearbeiten = wert_bearbeiten;
    d.annehmen = laengen_passen;
    d.lesen = werte_lesen;
    d.kontext = &zweck;
    genommen = dialog(&d) == wahl_bild_ab;
    datenlage.wal[0] = 1, datenlage.wal[1] = 2, datenlage.wal[2] = 3;
    datenlage.nrpos -= 1, datenlage.preispos -= 1, datenlage.mengepos -= 1;
    datenlage.bas = datenlage.basis = 0;
    kopfzahl_setzen((dateipos)-1);  // an ASCII file's records end where the file does
    datenlage.csv = 0;
    datenlage.zeichensatz = zeichensatz_437;
    if (datenlage.sl > 0) datenlage.sz = teile32(datenlage.sz, datenlage.sl);
    scr_kopiere(55, 7, 80, 16, 29, 7);
    return genommen;
}

// What most likely makes a file of `n` bytes miss the record length: line
// ends of one byte where two were counted, line ends left out of the count,
// or a record cut short. `n` is not negative, `sl` at least 1.
static const char* vermutung(dateipos n) {
    if (datenlage.sl > 1 && n % (datenlage.sl - 1) == 0) return ": Zeilenenden CR LF ?";
    if (n % (datenlage.sl + 1) == 0 || n % (datenlage.sl + 2) == 0) return ": Zeilenenden mitgezählt ?";
    return ": letzter Satz unvollständig ?";
}

int ascii_laenge_pruefen(void) {
    dateipos n;
    char text[81];
    char zahl_dort[12];
    if (datenlage.sl < 1) return 1;  // no layout at all: the callers end silently
    dz_messen();
    n = dz_laenge();
    if (n > 0 && dz_byte(n - 1) == dateiende_zeichen) --n;
    if (n % datenlage.sl == 0) return 1;
    zahl_text(zahl_dort, datenlage.sl);
    kopiere_text(text, "Dateilänge passt nicht zur Satzlänge ", sizeof text - 1);
    text_anhaengen(text, sizeof text, zahl_dort);
    text_anhaengen(text, sizeof text, vermutung(n));
    meldung_mittig(text);
    return 0;
}

