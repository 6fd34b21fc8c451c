// The sort of a CSV file: the keys of its records, in code page 437, go as
// fixed-width records into an index file beside it, which the sort kernel
// sorts as it sorts a table; the records are then copied whole, in the
// index's order, into the new file, behind the bytes before the first record.
#include "data/csv.h"

#include "data/data.h"
#include "data/satz.h"
#include "frame/dateifehler.h"
#include "platform/files.h"

// An index record: the three keys, each left-aligned in its field's widest
// length and padded with blanks, as an ASCII file of that layout holds them
// (so that a short value is compared as such, not joined to the next key),
// then where the record begins, as it is in memory (the index is read by the
// program that wrote it). Where the record ends is found by reading it again.
enum { stellenbytes = sizeof(dateipos), indexraum = 3 * feldraum + stellenbytes };

// The index record and the three keys are taken from the heap while the
// index is written and read, not kept in the small model's data for good.
typedef struct Csvsort {
    Sortauftrag a;  // the sort of the index
    const char* index;
    int lesefehler, schreibfehler;
    unsigned char* indexsatz;
    char* teile[3];
} Csvsort;

// Whether everything went into `aus`; the reason when not.
static int fehlerfrei(Csvsort* c, FILE* aus) {
    if (!ferror(aus)) return 1;
    c->schreibfehler = datei_fehler_jetzt();
    return 0;
}

// The index record of every record, in file order.
static int index_schreiben(FILE* aus, Csvsort* c) {
    dateipos stelle = csvdatei.erster, k;
    char* b;
    int i, passt;
    for (k = 0; k < c->a.anzahl; ++k) {
        b = (char*)c->indexsatz;
        memcpy(c->indexsatz + c->a.sl - stellenbytes, &stelle, stellenbytes);
        stelle = csv_weiter(stelle, c->teile[0], c->teile[1], c->teile[2], &passt);
        for (i = 0; i < 3; ++i) {
            memset(b, ' ', (size_t)c->a.teile[i].laenge);
            memcpy(b, c->teile[i], strlen(c->teile[i]));  // not longer than the widest field
            b += c->a.teile[i].laenge;
        }
        fwrite(c->indexsatz, 1, (size_t)c->a.sl, aus);
    }
    return fehlerfrei(c, aus);
}

// The bytes [von, bis) of the CSV file into the new one.
static int kopieren(dateipos von, dateipos bis, FILE* aus) {
    int b = 0;
    if (!datei_hin(datenlage.dz, von)) return 0;
    for (; von < bis && (b = fgetc(datenlage.dz)) != EOF; ++von) fputc(b, aus);
    return b != EOF;
}

// The new CSV file: the bytes before the first record, the records in the
// index's order, the bytes after the data. The record that ended the file
// without a line end gets the first line's when another follows it.
static int csv_schreiben(FILE* aus, void* kontext) {
    Csvsort* c = (Csvsort*)kontext;
    FILE* index = datei_oeffnen(c->index, "rb");
    dateipos von, bis, k;
    int passt, gut = index != NULL && kopieren((dateipos)0, csvdatei.erster, aus);
    for (k = 0; gut && k < c->a.anzahl; ++k) {
        gut = fread(c->indexsatz, 1, (size_t)c->a.sl, index) == (size_t)c->a.sl;
        memcpy(&von, c->indexsatz + c->a.sl - stellenbytes, stellenbytes);
        bis = csv_weiter(von, c->teile[0], c->teile[1], c->teile[2], &passt);
        gut = gut && kopieren(von, bis, aus);
        if (gut && k < c->a.anzahl - 1 && dz_byte(bis - 1) != '\n') fwrite(csvdatei.crlf ? "\r\n" : "\n", 1, csvdatei.crlf ? 2u : 1u, aus);
    }
    gut = gut && kopieren(csvdatei.ende, dz_laenge(), aus);
    c->lesefehler = !gut;
    if (index) fclose(index);
    // Closed before the new file takes its name.
    dz_schliessen();
    return gut && fehlerfrei(c, aus);
}

void csv_sortieren(const char* datei, const Sortauftrag* auftrag, Sortergebnis* e) {
    char name[PFADRAUM];
    Neufassung index;
    Csvsort c;
    int i, gut, fehler = dateifehler_keiner;
    if (!sort_zulassen(datei, name, e)) return;
    c.a = *auftrag;
    c.a.bas = 0;
    c.a.sl = c.a.teile[2].pos + c.a.teile[2].laenge + stellenbytes;
    c.a.anzahl = csvdatei.satzzahl;
    c.schreibfehler = 0;
    c.indexsatz = (unsigned char*)malloc(indexraum + 3 * feldraum);
    if (!c.indexsatz) {
        sort_fehlschlag(e, "zu wenig Speicher");
        return;
    }
    for (i = 0; i < 3; ++i) c.teile[i] = (char*)c.indexsatz + indexraum + i * feldraum;
    datei_neufassung_anfangen(&index);
    c.lesefehler = !dz_oeffnen(name);
    if (datenlage.dz) dz_messen();
    gut = datenlage.dz && datei_anlegen(&index, name, &fehler) && index_schreiben(index.datei, &c);
    if (index.datei) gut = fclose(index.datei) == 0 && gut;
    index.datei = NULL;
    c.index = index.temp;
    if (gut) sortiere(index.temp, &c.a, e);
    if (gut && e->ausgang == sortausgang_sortiert) gut = datei_sicher_schreiben(name, csv_schreiben, &c, &fehler);
    if (!gut) sort_fehlschlag(e, c.lesefehler ? "Lesefehler" : dateifehler_grund(c.schreibfehler ? c.schreibfehler : fehler));
    dz_schliessen();
    datei_verwerfen(&index);
    free(c.indexsatz);
}
