// The sort of a CSV file: the keys of its records, in code page 437, go as
// fixed-width records into an index file beside it, which the sort kernel
// sorts as it sorts a table; the records are then copied whole, in the
// index's order, into the new file, behind the bytes before the first record.
// On the hosted systems the file is read into memory whole when it fits (and
// the copy buffer holds it): each record is then copied from there. There the
// index records and the records copied are gathered into large writes, and
// when the sort's memory holds their keys the index records go one by one to
// the kernel's sort in memory, with only where each record begins kept
// beside it.
#include "data/csv.h"

#include "data/data.h"
#include "data/satz.h"
#include "frame/dateifehler.h"
#include "platform/files.h"
#if CSV_OHNE_GRENZE
#include "platform/faeden.h"
#endif

// An index record: the three keys, each left-aligned in its field's widest
// length and padded with blanks, as an ASCII file of that layout holds them
// (so that a short value is compared as such, not joined to the next key),
// then where the record begins and where the next one does, as they are in
// memory (the index is read by the program that wrote it).
enum { stellenbytes = 2 * sizeof(dateipos), indexraum = 3 * feldraum + stellenbytes };

// The index record and the three keys are taken from the heap while the
// index is written and read, not kept in the small model's data for good.
typedef struct Csvsort {
    Sortauftrag a;  // the sort of the index
    const char* index;
    int lesefehler, schreibfehler;
    unsigned char* indexsatz;
    char* teile[3];
    unsigned char* ganz;  // the whole file, or NULL
#if CSV_OHNE_GRENZE
    unsigned char* sammlung;  // what is written next, sammelraum bytes, or NULL
    size_t gesammelt;
    Speichersort* ordnung;  // the sort in memory, or NULL: the index is a file
    uint32* stellen;        // where record k begins, and where the data after the last does
    uint32* folge;          // the records' numbers in the new order
    int bekannt;            // `stellen` came from the open's pass: the keys are read in parts at once
#endif
} Csvsort;

// The sorted index read from its file, record after record.
#define indexsatz_aus_datei(c, index) (fread((c)->indexsatz, 1, (size_t)(c)->a.sl, index) == (size_t)(c)->a.sl)

#if CSV_OHNE_GRENZE
// A record is a few dozen bytes: a write call for each cost more than the
// copy itself, so the records are gathered and written in large pieces.
enum { sammelraum = 1 << 18 };

// What is gathered into `aus`.
static void sammlung_leeren(Csvsort* c, FILE* aus) {
    if (c->gesammelt) fwrite(c->sammlung, 1, c->gesammelt, aus);
    c->gesammelt = 0;
}

// The `n` bytes at `b` into `aus`, through the gathering when there is one.
static void ausgeben(Csvsort* c, const void* b, size_t n, FILE* aus) {
    if (c->sammlung && c->gesammelt + n > sammelraum) sammlung_leeren(c, aus);
    if (c->sammlung && n <= sammelraum) {
        memcpy(c->sammlung + c->gesammelt, b, n);
        c->gesammelt += n;
    } else {
        fwrite(b, 1, n, aus);
    }
}

// Index record k written, the next record beginning at `stelle`: taken by
// the sort in memory, or into `aus`.
static void indexsatz_fertig(Csvsort* c, dateipos k, dateipos stelle, FILE* aus) {
    if (!c->ordnung) {
        ausgeben(c, c->indexsatz, (size_t)c->a.sl, aus);
        return;
    }
    speichersort_nehmen(c->ordnung, c->indexsatz);
    c->stellen[k + 1] = (uint32)stelle;
}

// The sorted index: no file when it is in memory.
static FILE* index_oeffnen(const Csvsort* c) { return c->folge ? NULL : datei_oeffnen(c->index, "rb"); }
static int index_da(const Csvsort* c, const FILE* index) { return c->folge || index; }

// The k-th record of the sorted index into `indexsatz` (from memory: where
// the record begins and ends).
static int indexsatz_lesen(Csvsort* c, FILE* index, dateipos k) {
    dateipos stelle[2];
    uint32 satz;
    if (!c->folge) return indexsatz_aus_datei(c, index);
    satz = c->folge[k];
    stelle[0] = c->stellen[satz];
    stelle[1] = c->stellen[satz + 1];
    memcpy(c->indexsatz + c->a.sl - stellenbytes, stelle, stellenbytes);
    return 1;
}

// The keys are read, and the records copied, in up to teile_max parts at
// once; each part of the key pass reads through a window of its own of
// lesefenster bytes (a record lies whole in it). A part has je_teil records
// at least, since a thread costs more than a few; the progress is told after
// each je_teil records of the first part.
enum { teile_max = 8, lesefenster = 2 * SATZFENSTER, je_teil = 4096 };
// A file of up to frueh_ganz bytes is read whole before its keys: the
// threads then open no file and take no window, and the peak grows by
// little.
enum { frueh_ganz = 1 << 21 };

// The parts worth making of `n` records.
static int teile_fuer(dateipos n) {
    int teile = faeden_zahl();
    if (teile > teile_max) teile = teile_max;
    if (teile > 1 + n / je_teil) teile = (int)(1 + n / je_teil);
    return teile;
}

// The records in the new order are put together in blocks of up to
// blockraum bytes, in parts at once, when the whole file is in memory: the
// copy of each record from its place in the file is a wait on memory.
// Below bloecke_ab records the threads cost more than the waits they share.
enum { blockraum = 1 << 22, bloecke_ab = 1 << 16 };

// A copy in parts: the records [von, bis) of the new order, measured into
// `laengen` or copied into `block` at the places `laengen` then holds.
typedef struct Blockkopie {
    const Csvsort* c;
    uint32* laengen;  // record k of the new order: its bytes in the new file, then where they begin in the block
    unsigned char* block;
    dateipos von, bis;
    uint32 belegt;    // the bytes of the block
    int teile, messen;
} Blockkopie;

// Record k of the new order: where it lies in the file (`*von`, `*eigen`
// bytes), and the bytes it takes in the new one, with the line end it lacks
// when another follows.
static uint32 neuer_satz(const Csvsort* c, dateipos k, uint32* von, uint32* eigen) {
    uint32 satz = c->folge[k];
    int letztes;
    *von = c->stellen[satz];
    *eigen = c->stellen[satz + 1] - *von;
    letztes = *eigen ? c->ganz[*von + *eigen - 1] : 0;
    return *eigen + (k < c->a.anzahl - 1 && letztes != '\n' ? (csvdatei.crlf ? 2u : 1u) : 0u);
}

// Part `teil` of a Blockkopie.
static void block_teil(void* kontext, int teil) {
    Blockkopie* b = (Blockkopie*)kontext;
    dateipos n = b->bis - b->von, k = b->von + n * teil / b->teile, bis = b->von + n * (teil + 1) / b->teile;
    uint32 von, eigen, laenge;
    unsigned char* ziel;
    for (; k < bis; ++k) {
        laenge = neuer_satz(b->c, k, &von, &eigen);
        if (b->messen) {
            b->laengen[k] = laenge;
            continue;
        }
        ziel = b->block + b->laengen[k];
        memcpy(ziel, b->c->ganz + von, eigen);
        memcpy(ziel + eigen, csvdatei.crlf ? "\r\n" : "\n", laenge - eigen);
    }
}

// Record k and those after it in the new order that fit a block, from
// their lengths in `laengen` to where each begins in the block: gives the
// record after them; the bytes into `*belegt`. The first is taken even when
// it alone is larger.
static dateipos block_fassen(uint32* laengen, dateipos k, dateipos n, uint32* belegt) {
    uint32 laenge;
    for (*belegt = 0; k < n && (*belegt == 0 || (*belegt <= blockraum && laengen[k] <= blockraum - *belegt)); ++k) {
        laenge = laengen[k];
        laengen[k] = *belegt;
        *belegt += laenge;
    }
    return k;
}

// The records in the new order into `aus` in blocks put together in parts
// at once: the records written, 0 when memory does not hold the blocks.
static dateipos in_bloecken_schreiben(Csvsort* c, FILE* aus) {
    Blockkopie b;
    dateipos n = c->a.anzahl;
    uint32 von, eigen;
    if (!c->ganz || !c->folge || n < bloecke_ab) return 0;
    b.c = c;
    b.laengen = (uint32*)malloc((size_t)n * sizeof(uint32));
    b.block = (unsigned char*)malloc(blockraum);
    if (!b.laengen || !b.block) n = 0;
    b.von = 0;
    b.bis = n;
    b.messen = 1;
    b.teile = teile_fuer(n);
    if (n) faeden_teilen(b.teile, block_teil, &b);
    b.messen = 0;
    sammlung_leeren(c, aus);  // what is gathered comes before
    for (; b.von < n; b.von = b.bis) {
        b.bis = block_fassen(b.laengen, b.von, n, &b.belegt);
        b.teile = teile_fuer(b.bis - b.von);
        if (b.belegt <= blockraum) {
            faeden_teilen(b.teile, block_teil, &b);
            fwrite(b.block, 1, b.belegt, aus);
        } else {
            // One record alone beyond a block (its empty lines): from its place.
            neuer_satz(c, b.von, &von, &eigen);
            fwrite(c->ganz + von, 1, eigen, aus);
            fwrite(csvdatei.crlf ? "\r\n" : "\n", 1, b.belegt - eigen, aus);
        }
    }
    free(b.laengen);
    free(b.block);
    return n;
}
#define VORAUS_GESCHRIEBEN(c, gut, aus) ((gut) ? in_bloecken_schreiben(c, aus) : 0)
#else
#define ausgeben(c, b, n, aus) fwrite(b, 1, n, aus)
#define indexsatz_fertig(c, k, stelle, aus) ausgeben(c, (c)->indexsatz, (size_t)(c)->a.sl, aus)
#define index_oeffnen(c) datei_oeffnen((c)->index, "rb")
#define index_da(c, index) ((index) != NULL)
#define indexsatz_lesen(c, index, k) indexsatz_aus_datei(c, index)
#define VORAUS_GESCHRIEBEN(c, gut, aus) 0
#endif

// Whether everything went into `aus`; the reason when not.
static int fehlerfrei(Csvsort* c, FILE* aus) {
    if (!ferror(aus)) return 1;
    c->schreibfehler = datei_fehler_jetzt();
    return 0;
}

// The three keys `schluessel` into the index record at `b` (a char*, moved
// on), each padded to its length in `a`; `i` counts them. A macro: the small
// model's code takes no call for it.
#define TEILE_LEGEN(b, i, a, schluessel)                                                          \
    for (i = 0; i < 3; ++i) {                                                                     \
        memset(b, ' ', (size_t)(a)->teile[i].laenge);                                             \
        memcpy(b, (schluessel)[i], strlen((schluessel)[i])); /* not longer than the widest field */ \
        b += (a)->teile[i].laenge;                                                                \
    }

// The index record of every record, in file order.
static int index_schreiben(FILE* aus, Csvsort* c) {
    dateipos stelle = csvdatei.erster, k;
    char* b;
    int i, passt;
    for (k = 0; k < c->a.anzahl; ++k) {
        b = (char*)c->indexsatz;
        memcpy(c->indexsatz + c->a.sl - stellenbytes, &stelle, sizeof stelle);
        stelle = csv_weiter(stelle, c->teile[0], c->teile[1], c->teile[2], &passt);
        memcpy(c->indexsatz + c->a.sl - sizeof stelle, &stelle, sizeof stelle);
        TEILE_LEGEN(b, i, &c->a, c->teile);
        indexsatz_fertig(c, k, stelle, aus);
    }
#if CSV_OHNE_GRENZE
    sammlung_leeren(c, aus);
    if (c->ordnung) return 1;
#endif
    return fehlerfrei(c, aus);
}

// The bytes [von, bis) of the CSV file into the new one; the last of them,
// EOF when they could not be read.
static int kopieren(Csvsort* c, dateipos von, dateipos bis, FILE* aus) {
    int b = 0;
#if CSV_OHNE_GRENZE
    if (c->ganz && von < bis) {
        ausgeben(c, c->ganz + von, (size_t)(bis - von), aus);
        return c->ganz[bis - 1];
    }
    sammlung_leeren(c, aus);  // what is gathered comes before
#endif
    if (!datei_hin(datenlage.dz, von)) return EOF;
    for (; von < bis && (b = fgetc(datenlage.dz)) != EOF; ++von) fputc(b, aus);
    return b;
}

// The new CSV file: the bytes before the first record, the records in the
// index's order, the bytes after the data. The record that ended the file
// without a line end gets the first line's when another follows it.
static int csv_schreiben(FILE* aus, void* kontext) {
    Csvsort* c = (Csvsort*)kontext;
    FILE* index = index_oeffnen(c);
    dateipos von, bis, k;
    int letztes, gut = index_da(c, index) && kopieren(c, (dateipos)0, csvdatei.erster, aus) != EOF;
    for (k = VORAUS_GESCHRIEBEN(c, gut, aus); gut && k < c->a.anzahl; ++k) {
        gut = indexsatz_lesen(c, index, k);
        memcpy(&von, c->indexsatz + c->a.sl - stellenbytes, sizeof von);
        memcpy(&bis, c->indexsatz + c->a.sl - sizeof bis, sizeof bis);
        letztes = kopieren(c, von, bis, aus);
        gut = gut && letztes != EOF;
        if (gut && k < c->a.anzahl - 1 && letztes != '\n') ausgeben(c, csvdatei.crlf ? "\r\n" : "\n", csvdatei.crlf ? 2u : 1u, aus);
    }
    gut = gut && kopieren(c, csvdatei.ende, dz_laenge(), aus) != EOF;
#if CSV_OHNE_GRENZE
    sammlung_leeren(c, aus);
#endif
    c->lesefehler = !gut;
    if (index) fclose(index);
    // Closed before the new file takes its name.
    dz_schliessen();
    return gut && fehlerfrei(c, aus);
}

#if CSV_OHNE_GRENZE
// The whole file in memory, when it fits and the copy buffer holds it.
static unsigned char* ganz_lesen(const Csvsort* c) {
    dateipos n = dz_laenge();
    unsigned char* f = n > 0 && n <= (dateipos)c->a.kopierpuffer ? (unsigned char*)malloc((size_t)n) : NULL;
    if (f && (!datei_hin(datenlage.dz, (dateipos)0) || fread(f, 1, (size_t)n, datenlage.dz) != (size_t)n)) {
        free(f);
        f = NULL;
    }
    return f;
}


// The parts of the index pass and what each of them found.
typedef struct Teilindex {
    Csvsort* c;
    const char* name;
    dateipos laenge;  // the file's
    int teile;
    int fehler[teile_max];     // the part could not read its records
    int32 ersetzt[teile_max];  // the characters it replaced
} Teilindex;

// The window `fenster` onto the file `f` at [*unten, *oben): moved to the
// record at [von, bis) when the record (up to its line end, within the
// reader's limit) does not lie in it; false when the file does not give it.
static int fenster_auf(FILE* f, unsigned char* fenster, dateipos* unten, dateipos* oben, dateipos von, dateipos bis) {
    dateipos noetig = bis - von < SATZFENSTER ? bis : von + SATZFENSTER;
    if (von >= *unten && noetig <= *oben) return 1;
    *unten = *oben = von;
    if (!datei_hin(f, von)) return 0;
    *oben = von + (dateipos)fread(fenster, 1, lesefenster, f);
    return noetig <= *oben;
}

// The index records of part `teil`'s records, into the sort in memory. What
// it finds is written into `t` at the end: the parts' findings share a cache
// line, which written for each record would go back and forth between them.
static void teil_lesen(void* kontext, int teil) {
    Teilindex* t = (Teilindex*)kontext;
    Csvsort* c = t->c;
    dateipos n = c->a.anzahl, k = n * teil / t->teile, bis = n * (teil + 1) / t->teile, unten = 0, oben = t->laenge, von, ende;
    // A window of its own, unless the whole file is in memory. The record
    // and its fields lie on the stack, so that a part over the file in
    // memory allocates nothing: a thread's first malloc makes an arena of its
    // own, which unmaps memory and so stops every other thread for a moment.
    size_t eigenes = c->ganz ? 0 : lesefenster;
    FILE* f = eigenes ? datei_oeffnen(t->name, "rb") : NULL;
    unsigned char satz[indexraum + 3 * feldraum], *fenster = eigenes ? (unsigned char*)malloc(eigenes) : NULL;
    const unsigned char* quelle = eigenes ? fenster : c->ganz;
    char *ziel[3], *b;
    int16 nummer[3];
    int i, fehler = eigenes && (!fenster || !f);
    int32 ersetzt = 0;
    if (fehler) k = bis;
    if (f) setvbuf(f, NULL, _IONBF, 0);
    if (eigenes) oben = 0;
    for (i = 0; i < 3; ++i) {
        ziel[i] = (char*)satz + c->a.sl + i * feldraum;
        nummer[i] = (int16)(datenlage.wal[i] - 1);
    }
    for (; k < bis && !fehler; ++k) {
        von = c->stellen[k];
        ende = c->stellen[k + 1];
        fehler = eigenes && !fenster_auf(f, fenster, &unten, &oben, von, ende);
        if (fehler) break;
        if (ende > oben) ende = oben;  // only empty lines lie beyond
        ersetzt += csv_satz_teilen(quelle + (von - unten), (size_t)(ende - von), csvdatei.trenner, nummer, ziel);
        b = (char*)satz;
        TEILE_LEGEN(b, i, &c->a, ziel);
        speichersort_setzen(c->ordnung, (uint32)k, satz);
        // The first part is the caller's thread: it tells the progress.
        if (teil == 0 && k % je_teil == 0) speichersort_stand(c->ordnung, k * t->teile);
    }
    if (f) fclose(f);
    free(fenster);
    t->fehler[teil] = fehler;
    t->ersetzt[teil] = ersetzt;
}

// The index records of every record from the places the open's pass kept,
// in parts at once, into the sort in memory; false when the file could not
// be read.
static int index_in_teilen(Csvsort* c, const char* name) {
    Teilindex t;
    int teil, gut = 1;
    t.c = c;
    t.name = name;
    t.laenge = dz_laenge();
    t.teile = teile_fuer(c->a.anzahl);
    faeden_teilen(t.teile, teil_lesen, &t);
    for (teil = 0; teil < t.teile; ++teil) {
        gut = gut && !t.fehler[teil];
        datenlage.ersetzte_zeichen += t.ersetzt[teil];
    }
    speichersort_stand(c->ordnung, c->a.anzahl);
    c->lesefehler = !gut;
    return gut;
}

// The sort in memory, when the sort's memory holds the keys beside the
// kernel's entries (24 bytes), the order and where each record begins, and
// those places fit 32 bits.
static void im_speicher_anfangen(Csvsort* c) {
    dateipos n = c->a.anzahl, je = c->a.sl - stellenbytes + 24 + 2 * (dateipos)sizeof(uint32);
    if (n < 1 || n * je > (dateipos)c->a.speicher || dz_laenge() > (dateipos)0xFFFFFFFFUL) return;
    // The places the open's pass kept, while they are of this file.
    c->bekannt = csvdatei.anfaenge && csvdatei.anfaenge[0] == (uint32)csvdatei.erster && csvdatei.anfaenge[n] == (uint32)csvdatei.ende;
    c->stellen = c->bekannt ? csvdatei.anfaenge : (uint32*)malloc((size_t)(n + 1) * sizeof(uint32));
    if (c->bekannt) csvdatei.anfaenge = NULL;
    if (c->stellen) c->ordnung = speichersort_anfangen(&c->a);
    if (c->ordnung) {
        c->stellen[0] = (uint32)csvdatei.erster;
        return;
    }
    free(c->stellen);
    c->stellen = NULL;
}

// The index in memory ordered: the outcome into `e`.
static void im_speicher_ordnen(Csvsort* c, Sortergebnis* e) {
    int anders = speichersort_ordnen(c->ordnung, &c->folge);
    c->ordnung = NULL;
    if (anders < 0)
        sort_fehlschlag(e, "zu wenig Speicher");
    else if (anders)
        e->ausgang = sortausgang_sortiert;
}
#endif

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
    c.ganz = NULL;
    c.indexsatz = (unsigned char*)malloc(indexraum + 3 * feldraum);
    if (!c.indexsatz) {
        sort_fehlschlag(e, "zu wenig Speicher");
        return;
    }
    for (i = 0; i < 3; ++i) c.teile[i] = (char*)c.indexsatz + indexraum + i * feldraum;
#if CSV_OHNE_GRENZE
    c.sammlung = (unsigned char*)malloc(sammelraum);
    c.gesammelt = 0;
    c.ordnung = NULL;
    c.stellen = NULL;
    c.folge = NULL;
    c.bekannt = 0;
#endif
    datei_neufassung_anfangen(&index);
    c.lesefehler = !dz_oeffnen(name);

    if (datenlage.dz) dz_messen();
#if CSV_OHNE_GRENZE
    if (datenlage.dz) im_speicher_anfangen(&c);
    // A small file is read whole at once: its parts then need no windows of their own.
    if (c.bekannt && c.ordnung && dz_laenge() <= frueh_ganz) c.ganz = ganz_lesen(&c);
    if (c.ordnung) {
        gut = c.bekannt ? index_in_teilen(&c, name) : index_schreiben(NULL, &c);
        if (gut) im_speicher_ordnen(&c, e);
    } else
#endif
    {
        gut = datenlage.dz && datei_anlegen(&index, name, &fehler) && index_schreiben(index.datei, &c);
        if (index.datei) gut = fclose(index.datei) == 0 && gut;
        index.datei = NULL;
        c.index = index.temp;
        if (gut) sortiere(index.temp, &c.a, e);
    }
#if CSV_OHNE_GRENZE
    if (gut && e->ausgang == sortausgang_sortiert && !c.ganz) c.ganz = ganz_lesen(&c);
#endif
    if (gut && e->ausgang == sortausgang_sortiert) gut = datei_sicher_schreiben(name, csv_schreiben, &c, &fehler);
    if (!gut) sort_fehlschlag(e, c.lesefehler ? "Lesefehler" : dateifehler_grund(c.schreibfehler ? c.schreibfehler : fehler));
    dz_schliessen();
    datei_verwerfen(&index);
    free(c.indexsatz);
    free(c.ganz);
#if CSV_OHNE_GRENZE
    free(c.sammlung);
    speichersort_verwerfen(c.ordnung);
    free(c.stellen);
    free(c.folge);
    // The records have moved: where they begin is found again when the file is read.
    free(csvdatei.anfaenge);
    csvdatei.anfaenge = NULL;
#endif
}
