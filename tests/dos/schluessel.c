/* The sort key's assembler (platform/dos_schluessel.c) in DOSBox: each case
 * a line of ERGEBNIS.TXT, which tests/dos/schluessel.sh compares with what
 * it must be: a key's bytes, its two prefix halves and whether the byte
 * behind the key stayed untouched; the order of a merge's entries and how
 * often it asked about equal prefixes; the order in which the tree of a
 * merge of runs lets their heads win. */
#include "platform/cbib.h"

#include "platform/schluessel.h"

/* A record, its three parts (offset, length) and the room of the key. */
static const struct {
    const char* satz;
    int satzlaenge;
    int16 teile[6];
    unsigned int hoechstens;
} faelle[] = {
    {"ABCDEFGHIJ", 10, {0, 3, 5, 2, 0, 0}, 5},     /* two parts, the third empty */
    {"AB\000CDxyz", 8, {0, 4, 5, 3, 0, -1}, 7},    /* a NUL ends a part and is left out */
    {"A\nBCDE", 6, {0, 4, 3, 2, 0, 0}, 6},         /* a line feed ends a part and is kept */
    {"0123456789", 10, {0, 10, 0, 0, 0, 0}, 10},   /* longer than the prefix */
    {"XYZ", 3, {2, 1, 0, 1, 1, 1}, 3},             /* parts out of order */
    {"", 1, {0, 0, 0, 0, 0, 0}, 0},                /* no key at all */
};

/* Entries as the sort's: the prefix, then the record's number. */
typedef struct Eintrag {
    uint32 hoch, tief, nr;
} Eintrag;

/* Halves that differ in each of the prefix's four words in turn. */
static const Eintrag links[] = {{1, 0, 1}, {0x10000L, 0, 2}, {0x10000L, 2, 3}};
static const Eintrag rechts[] = {{0, 0xFFFFFFFFL, 4}, {0x10000L, 1, 5}, {0x10000L, 0x20000L, 6}, {0xFFFF0000L, 0, 7}};
/* Equal prefixes throughout: the callback decides. */
static const Eintrag gleich[] = {{5, 5, 1}, {5, 5, 3}, {5, 5, 2}, {5, 5, 4}};

static int rufe;

/* By the number when the context says so, else never before: the left one stays first. */
static int nach_nummer(const void* kontext, const void* x, const void* y) {
    ++rufe;
    return *(const int*)kontext && ((const Eintrag*)x)->nr < ((const Eintrag*)y)->nr;
}

/* Merges the first `mitte` of the `n` entries at `e` with the rest, in
 * the direction given, and writes the numbers in their new order. */
static void mischung(FILE* aus, const char* name, const Eintrag* e, unsigned int mitte, unsigned int n, int aufsteigend,
                     int nach_nr) {
    Eintrag von[8], ziel[8];
    unsigned int i;
    for (i = 0; i < n; ++i) von[i] = e[aufsteigend || i >= mitte ? i : mitte - 1 - i];
    for (i = mitte; !aufsteigend && i < n; ++i) von[i] = e[n - 1 - (i - mitte)];
    rufe = 0;
    eintraege_mischen(von, mitte, n, ziel, aufsteigend, nach_nummer, &nach_nr);
    fprintf(aus, "mischen %s", name);
    for (i = 0; i < n; ++i) fprintf(aus, " %u", (unsigned int)ziel[i].nr);
    fprintf(aus, " rufe %d\r\n", rufe);
}

/* Heads as the merge's: the tree's part first, more bytes behind it. */
typedef struct Kopf {
    Baumkopf baum;
    int rest;
} Kopf;

/* Keys of two bytes; two of them equal, so that the record number decides. */
static const struct {
    const char* schluessel;
    uint32 satz;
} koepfe[] = {{"bb", 5}, {"aa", 7}, {"cc", 1}, {"aa", 3}, {"a", 9}};

/* The heads merged by the tree: the order in which they win, each taken
 * out (used up) once it has won. */
static void turnier(FILE* aus, const char* name, int zahl, unsigned int hoechstens, int aufsteigend) {
    Kopf k[5];
    Baum b;
    int i, w;
    for (i = 0; i < zahl; ++i) {
        k[i].baum.schluessel = (unsigned char*)koepfe[i].schluessel;
        k[i].baum.satz = koepfe[i].satz;
        k[i].baum.da = 1;
        k[i].baum.sieger = -1;
    }
    b.koepfe = k;
    b.groesse = sizeof(Kopf);
    b.zahl = zahl;
    b.hoechstens = hoechstens;
    b.aufsteigend = aufsteigend;
    for (i = zahl - 1; i >= 1; --i) baum_spielen(&b, i, i);
    fprintf(aus, "baum %s", name);
    for (;;) {
        w = zahl > 1 ? k[1].baum.sieger : 0;
        if (!k[w].baum.da) break;
        fprintf(aus, " %d", w);
        k[w].baum.da = 0;
        baum_spielen(&b, (w + zahl) / 2, 1);
    }
    fprintf(aus, "\r\n");
}

static void halb(FILE* aus, uint32 w) { fprintf(aus, " %04x%04x", (unsigned int)(w >> 16), (unsigned int)(w & 0xFFFF)); }

int main(void) {
    unsigned char k[16], *ende;
    uint32 hoch, tief;
    unsigned int i, j;
    FILE* aus = fopen("C:\\ERGEBNIS.TXT", "wb");
    if (!aus) return 2;
    for (i = 0; i < sizeof faelle / sizeof faelle[0]; ++i) {
        memset(k, 0x55, sizeof k);
        schluessel_fassen(k, (const unsigned char*)faelle[i].satz, faelle[i].teile, faelle[i].hoechstens);
        fprintf(aus, "fassen %u", i);
        for (j = 0; j < faelle[i].hoechstens; ++j) fprintf(aus, " %02x", k[j]);
        schluessel_praefix(k, faelle[i].hoechstens, &hoch, &tief);
        halb(aus, hoch);
        halb(aus, tief);
        fprintf(aus, " %s\r\n", k[faelle[i].hoechstens] == 0x55 ? "heil" : "ueberschrieben");
    }
    /* A part on its own: at most n bytes, the end of the key back. */
    memset(k, 0, sizeof k);
    ende = schluessel_teil(k, (const unsigned char*)"abcdef", 4);
    fprintf(aus, "teil %d %s\r\n", (int)(ende - k), (char*)k);
    ende = schluessel_teil(k, (const unsigned char*)"q", 0);
    fprintf(aus, "teil_leer %d\r\n", (int)(ende - k));
    {
        Eintrag beide[7];
        for (i = 0; i < 3; ++i) beide[i] = links[i];
        for (i = 0; i < 4; ++i) beide[3 + i] = rechts[i];
        mischung(aus, "aufsteigend", beide, 3, 7, 1, 0);
        mischung(aus, "absteigend", beide, 3, 7, 0, 0);
        mischung(aus, "links_leer", beide + 3, 0, 4, 1, 0);
        mischung(aus, "rechts_leer", beide, 3, 3, 1, 0);
    }
    mischung(aus, "gleich_nach_nummer", gleich, 2, 4, 1, 1);
    mischung(aus, "gleich_links_zuerst", gleich, 2, 4, 1, 0);
    mischung(aus, "gleich_absteigend", gleich, 2, 4, 0, 1);
    turnier(aus, "aufsteigend", 5, 2, 1);
    turnier(aus, "absteigend", 5, 2, 0);
    turnier(aus, "ohne_schluessel", 5, 0, 1);
    turnier(aus, "drei", 3, 2, 1);
    turnier(aus, "einer", 1, 2, 1);
    fclose(aus);
    return 0;
}
