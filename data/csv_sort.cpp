// The sort of a CSV file: the keys of its records, in code page 437, go as
// fixed-width records into an index file beside it, which the sort kernel
// sorts as it sorts a table; the records are then copied whole, in the
// index's order, into the new file, behind the bytes before the first record.
#include "data/csv.h"

#include "data/codepage.h"
#include "data/data.h"
#include "data/satz.h"
#include "frame/hilfen.h"
#include "platform/files.h"

// An index record: the three keys, NUL-padded to their field's width, then
// where the record begins, as it is in memory (the index is read by the
// program that wrote it). Where the record ends is found by reading it again.
enum { stellenbytes = sizeof(dateipos), indexraum = 3 * feldraum + stellenbytes, kopierraum = 512 };

typedef struct Csvsort {
    Sortauftrag a;  // the sort of the index
    const char* index;
    int lesefehler, schreibfehler;
    Prozent prozent;
} Csvsort;

static unsigned char indexsatz[indexraum];
static unsigned char kopie[kopierraum];
static char teile[3][feldraum];

static int geschrieben(Csvsort* c, const void* b, size_t n, FILE* aus) {
    if (fwrite(b, 1, n, aus) == n) return 1;
    c->schreibfehler = datei_fehler_jetzt();
    return 0;
}

// The index record of every record, in file order.
static int index_schreiben(FILE* aus, void* kontext) {
    Csvsort* c = (Csvsort*)kontext;
    dateipos stelle = csvdatei.erster, k;
    char* b;
    int i, passt;
    for (k = 0; k < c->a.anzahl; ++k) {
        b = (char*)indexsatz;
        memcpy(indexsatz + c->a.sl - stellenbytes, &stelle, stellenbytes);
        stelle = csv_weiter(stelle, teile[0], teile[1], teile[2], &passt);
        for (i = 0; i < 3; ++i) {
            nach437(teile[i], csvdatei.zeichensatz);
            strncpy(b, teile[i], (size_t)c->a.teile[i].laenge);  // not longer than the widest field
            b += c->a.teile[i].laenge;
        }
        if (!geschrieben(c, indexsatz, (size_t)c->a.sl, aus)) return 0;
    }
    return 1;
}

// The bytes [von, bis) of the CSV file into the new one.
static int kopieren(Csvsort* c, dateipos von, dateipos bis, FILE* aus) {
    size_t n;
    while (von < bis) {
        n = bis - von < kopierraum ? (size_t)(bis - von) : (size_t)kopierraum;
        if (!datei_hin(dz, von) || fread(kopie, 1, n, dz) != n) {
            c->lesefehler = 1;
            return 0;
        }
        if (!geschrieben(c, kopie, n, aus)) return 0;
        von += (dateipos)n;
    }
    return 1;
}

// One record as the index names it; the one that ended the file without a
// line end gets the first line's when another follows it.
static int satz_kopieren(Csvsort* c, FILE* index, int letzter, FILE* aus) {
    dateipos von, bis;
    int passt;
    const char* ende = csvdatei.crlf ? "\r\n" : "\n";
    if (fread(indexsatz, 1, (size_t)c->a.sl, index) != (size_t)c->a.sl) {
        c->lesefehler = 1;
        return 0;
    }
    memcpy(&von, indexsatz + c->a.sl - stellenbytes, stellenbytes);
    bis = csv_weiter(von, teile[0], teile[1], teile[2], &passt);
    if (!kopieren(c, von, bis, aus)) return 0;
    return letzter || dz_byte(bis - 1) == '\n' || geschrieben(c, ende, strlen(ende), aus);
}

// The new CSV file: the bytes before the first record, the records in the
// index's order, the bytes after the data.
static int csv_schreiben(FILE* aus, void* kontext) {
    Csvsort* c = (Csvsort*)kontext;
    FILE* index = datei_oeffnen(c->index, "rb");
    dateipos k;
    int gut = index != NULL && kopieren(c, 0, csvdatei.erster, aus);
    if (!index) c->lesefehler = 1;
    prozent_anfangen(&c->prozent);
    for (k = 0; gut && k < c->a.anzahl; ++k) {
        if (c->a.fortschritt && prozent_geaendert(&c->prozent, k, c->a.anzahl))
            c->a.fortschritt(sortschritt_schreiben, c->prozent.zuletzt);
        gut = satz_kopieren(c, index, k == c->a.anzahl - 1, aus);
    }
    gut = gut && kopieren(c, csvdatei.ende, dz_laenge(), aus);
    if (index) fclose(index);
    // Closed before the new file takes its name.
    fclose(dz);
    dz = NULL;
    return gut;
}

// Why writing a file failed, after the Dateifehler `fehler`.
static void gescheitert(const Csvsort* c, int fehler, Sortergebnis* e) {
    sort_fehlschlag(e, c->lesefehler ? "Lesefehler" : sort_grund(c->schreibfehler ? c->schreibfehler : fehler));
}

// The index sorted by the kernel, and the CSV file written in its order.
static void index_sortieren(const char* name, Csvsort* c, Sortergebnis* e) {
    int fehler = dateifehler_keiner;
    sortiere(c->index, &c->a, e);
    if (e->ausgang == sortausgang_sortiert && !datei_sicher_schreiben(name, csv_schreiben, c, &fehler))
        gescheitert(c, fehler, e);
}

void csv_sortieren(const char* datei, const Sortauftrag* auftrag, Sortergebnis* e) {
    char name[PFADRAUM];
    Neufassung index;
    Csvsort c;
    int gut, fehler = dateifehler_keiner;
    if (!sort_zulassen(datei, name, e)) return;
    if (csvdatei.satzzahl >= marken_max) {
        sort_fehlschlag(e, "die Datei hat mehr als 29999 Sätze");
        return;
    }
    c.a = *auftrag;
    c.a.bas = 0;
    c.a.sl = c.a.teile[2].pos + c.a.teile[2].laenge + stellenbytes;
    c.a.anzahl = csvdatei.satzzahl;
    c.schreibfehler = 0;
    datei_neufassung_anfangen(&index);
    dz = datei_oeffnen(name, "rb");
    c.lesefehler = dz == NULL;
    if (dz) dz_messen();
    gut = dz && datei_anlegen(&index, name, &fehler) && index_schreiben(index.datei, &c);
    if (index.datei) gut = fclose(index.datei) == 0 && gut;
    index.datei = NULL;
    c.index = index.temp;
    if (gut)
        index_sortieren(name, &c, e);
    else
        gescheitert(&c, fehler, e);
    if (dz) fclose(dz);
    dz = NULL;
    datei_verwerfen(&index);
}
