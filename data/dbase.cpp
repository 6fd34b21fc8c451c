// Reading the header of a dBASE table and choosing its three fields.
#include "platform/cbib.h"

#include "data/csv.h"
#include "data/data.h"
#include "data/satz.h"
#include "frame/frame.h"
#include "platform/keys.h"
#include "settings/settings.h"

enum {
    kopf_fest = 32,   // the fixed part of the header
    deskriptor = 32,  // bytes per field descriptor
    namen_max = 100,  // the lists hold 100 entries
    // The longest header taken: what a 16-bit signed length could describe,
    // room for 1022 fields (no table writer goes beyond 255).
    kopf_max = 32767
};

// The header's numbers, little-endian and unsigned: the header and record
// lengths in 16 bits, the record count in 32.
static int32 wort(const unsigned char* kopf, int offset) {
    return (int32)kopf[offset] | ((int32)kopf[offset + 1] << 8);
}

// The record count; on a system whose file offsets have 32 bits a count
// beyond them is the largest offset, which no file reaches either.
static dateipos doppelwort(const unsigned char* kopf, int offset) {
    uint32 n = (uint32)wort(kopf, offset) | ((uint32)wort(kopf, offset + 2) << 16);
    if ((dateipos)(n >> 1) > DATEIPOS_GROESSTE >> 1) return DATEIPOS_GROESSTE;
    return (dateipos)n;
}

// A header that cannot describe a table is refused with a message, so that
// no reader goes on with numbers that lie outside the file.
static const char* kopffehler(dateipos laenge, dateipos anzahl) {
    if (laenge < kopf_fest + 1 || datenlage.basis < kopf_fest + 1) return "Keine dBASE-Tabelle: der Dateikopf ist zu kurz !";
    if (datenlage.basis > kopf_max) return "Keine dBASE-Tabelle: der Dateikopf ist zu lang !";
    if (datenlage.sl < 1) return "Keine dBASE-Tabelle: die Satzlänge ist ungültig !";
    if (datenlage.basis > laenge) return "Der Dateikopf reicht über das Dateiende hinaus !";
    if (datenlage.dl < 1) return "Die Tabelle hat keine Felder !";
    // basis + anzahl * sl > laenge, without the product (all three are
    // non-negative here, sl at least 1)
    if (anzahl > 0 && anzahl > (laenge - datenlage.basis) / datenlage.sl) return "Die Sätze reichen über das Dateiende hinaus !";
    return NULL;
}

// The name in descriptor `d` as entry `k` of the field list: at most 11
// bytes, ending at a NUL or a line feed.
static void feldname(int k, const unsigned char* d) {
    char name[12];
    int n = 0;
    while (n < 11 && d[n] != 0 && d[n] != '\n') {
        name[n] = (char)d[n];
        ++n;
    }
    name[n] = '\0';
    feldname_eintragen((int16)k, name);
}

// The message stays on the status line: the caller's command ends here.
static int abgelehnt(int16 spalte, const char* fehler) {
    lz();
    zeile(spalte, 25, fehler, farbwerte()->bhg);
    warten();
    return 0;
}

// Field k's descriptor into `d`, read on its own: the header is never held
// whole (it may take 32 KB).
static int deskriptor_lesen(int k, unsigned char* d) {
    long stelle = (long)kopf_fest + (long)deskriptor * k;
    return fseek(datenlage.dz, stelle, SEEK_SET) == 0 && fread(d, 1, deskriptor, datenlage.dz) == deskriptor;
}

// The code page of the table: plainly UTF-8 text is UTF-8 whatever its
// language driver byte says; otherwise a byte other than 0 keeps the code
// page it names, and without one the text of the first records decides,
// code page 437 on a tie. The probe ends after 65,535 bytes, where a 16-bit
// count ends: enough for any article list. Read in blocks: a call a byte
// took seconds on the 8086.
static int zeichensatz_finden(int sprachbyte) {
    unsigned char block[255];
    Textprobe t;
    size_t n;
    int k;
    memset(&t, 0, sizeof t);
    // 257 blocks of 255 bytes: 65,535
    if (fseek(datenlage.dz, (long)datenlage.basis, SEEK_SET) == 0)
        for (k = 0; k < 257 && (n = fread(block, 1, sizeof block, datenlage.dz)) > 0; ++k) probe_lesen(&t, block, n);
    return zeichensatz_raten(&t, sprachbyte ? zeichensatz_von_sprachbyte(sprachbyte) : -1, zeichensatz_437);
}

// Fills the field layout from the header; false (after the message) when the
// header cannot describe a table. The code page only for a print, where the
// text is shown and printed: a sort compares the bytes as they stand.
static int kopf_lesen(enum Zweck zweck) {
    unsigned char kopf[kopf_fest];
    const char* fehler;
    dateipos laenge, anzahl;
    int k;
    dz_messen();
    laenge = dz_laenge();
    memset(kopf, 0, sizeof kopf);
    if (laenge >= kopf_fest && fseek(datenlage.dz, 0L, SEEK_SET) == 0) fread(kopf, 1, kopf_fest, datenlage.dz);
    anzahl = doppelwort(kopf, 4);
    datenlage.sz = (int32)(anzahl < 2147483647L ? anzahl : 2147483647L);
    datenlage.basis = wort(kopf, 8);
    datenlage.sl = wort(kopf, 10);
    datenlage.dl = (int16)(datenlage.basis > kopf_fest && datenlage.basis <= kopf_max ? datenlage.basis / deskriptor - 1 : 0);
    kopfzahl_setzen(anzahl);
    datenlage.csv = 0;
    fehler = kopffehler(laenge, anzahl);
    if (fehler) return abgelehnt(mitte(fehler), fehler);
    datenlage.zeichensatz = zweck == zweck_drucken ? zeichensatz_finden(kopf[29]) : zeichensatz_437;
    for (k = 0; k < datenlage.dl; ++k) {
        if (!deskriptor_lesen(k, kopf)) return abgelehnt(22, "Fehler beim Lesen des Dateikopfs !");
        if (k < namen_max) feldname(k, kopf);
        datenlage.dbflaenge[k] = kopf[16];
    }
    return 1;
}

static int16 namen_zahl(void) { return (int16)(datenlage.dl < namen_max ? datenlage.dl : (int16)namen_max); }

// What the print asks for, by the chosen field.
static const char begriff[3][15] = {"Artikelnummer", "Artikelpreis ", "Artikelmenge "};

static void auffordern(enum Zweck zweck, int k) {
    char text[80];
    char nummer[12];
    if (zweck == zweck_sortieren) {
        zahl_text(nummer, (int32)k);
        kopiere_text(text, "Bitte geben Sie den ", sizeof text - 1);
        text_anhaengen(text, sizeof text, nummer);
        text_anhaengen(text, sizeof text, ". Sortierbegriff an !");
    } else {
        kopiere_text(text, "Bitte wählen Sie: ", sizeof text - 1);
        text_anhaengen(text, sizeof text, begriff[k - 1]);
    }
    zeile(19, 25, text, farbwerte()->bhg);
}

// 1 for the deletion flag, then the lengths of all fields before field `nummer`.
static int32 feldanfang(int16 nummer) {
    int32 summe = 1;
    int j;
    for (j = 0; j < nummer - 1; ++j) summe += datenlage.dbflaenge[j];
    return summe;
}

int datenart(const char* name) {
    static const char endung[] = ".csv";
    size_t n = strlen(name);
    int i = 0;
    while (n > 0 && name[n - 1] == ' ') --n;
    while (i < 4 && n >= 4 && (name[n - 4 + i] | 0x20) == endung[i]) ++i;
    if (i == 4) return datenart_csv;
    return n >= 3 && (name[n - 3] | 0x20) == 'd' ? datenart_dbase : datenart_ascii;
}

// The code page of the file on the field list's frame, while the choice has
// an effect: on what a print shows and prints, and on a CSV file's sort (a
// table's sort compares the bytes as they stand).
// The name of each code page, as the field list's frame shows it, with the
// keys that change it.
static const char* const zeichensatz_titel[zeichensatz_zahl] = {" < Codepage 437 > ", " < Codepage 850 > ",
                                                                " < Windows-1252 > ", " < UTF-8 > "};

static const char* titel(enum Zweck zweck) { return zweck == zweck_sortieren && !datenlage.csv ? NULL : zeichensatz_titel[datenlage.zeichensatz]; }

// Left or Right in the field list: the code page before or after the one in use.
static void zeichensatz_wechseln(void) {
    int schritt = auswahlwerte()->keyab == (int16)TASTE_LINKS ? zeichensatz_zahl - 1 : 1;
    // four code pages: the mask wraps
    datenlage.zeichensatz = (datenlage.zeichensatz + schritt) & (zeichensatz_zahl - 1);
    if (datenlage.csv) csv_namen_lesen();
}

int felder_waehlen(enum Zweck zweck) {
    int k = 1;
    int16 ab = 0;
    // The first field list opens on the first field, not on a row another
    // list left; each further one on the field chosen before, also when that
    // one was chosen from a scrolled window.
    while (k <= 3) {
        auffordern(zweck, k);
        // The list pads itself to a full window; only the names are choices.
        if (feldliste(titel(zweck), namen_zahl(), &ab)) {
            datenlage.wal[k - 1] = (int16)(ab + 1);
            ++k;
        } else if (auswahlwerte()->s_gewaehlt == wahl_esc) {
            break;
        } else {
            // The same field again, under the names in the new code page.
            zeichensatz_wechseln();
        }
    }
    lz();
    return k > 3;  // not after Esc in a list
}

int csv_kopflesen(enum Zweck zweck) {
    if (!csv_oeffnen(zweck) || !felder_waehlen(zweck)) return 0;
    csv_lage();
    return 1;
}

int headerlesen(enum Zweck zweck) {
    if (datenart(einstellung()->dateiname) == datenart_csv) return csv_kopflesen(zweck);
    if (!kopf_lesen(zweck) || !felder_waehlen(zweck)) return 0;
    datenlage.nrpos = feldanfang(datenlage.wal[0]);
    datenlage.preispos = feldanfang(datenlage.wal[1]);
    datenlage.mengepos = feldanfang(datenlage.wal[2]);
    datenlage.bas = datenlage.basis;
    return 1;
}

