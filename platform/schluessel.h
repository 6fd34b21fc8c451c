/* A sort key put together from the bytes of a record: the loop that runs
 * for every record a sort reads. In assembler on DOS (platform/dos_schluessel.c),
 * where the compiler's code for it took a fifth of a sort's time; in C
 * elsewhere (platform/schluessel.cpp).
 *
 * A key part is text: the bytes of the record up to a NUL (left out) or a
 * line feed (kept), at most the part's length. */
#ifndef PLATFORM_SCHLUESSEL_H
#define PLATFORM_SCHLUESSEL_H

#include "platform/grenzen.h"
#include "platform/typen.h"

/* Appends the text of one key part from `b` (at most `n` bytes) at `k`;
 * the end of the key. */
unsigned char* schluessel_teil(unsigned char* k, const unsigned char* b, unsigned int n);

/* The key of a record `satz` whose parts lie within it: the texts of the
 * parts one after the other at `k`, NUL bytes after them up to `hoechstens`.
 * `teile` holds three pairs of an offset into the record and a length; a
 * part of length 0 or less is left out. */
void schluessel_fassen(unsigned char* k, const unsigned char* satz, const int16* teile, unsigned int hoechstens);

/* The first eight bytes of the key of `hoechstens` bytes at `k`, most
 * significant first and zeros past its end: four into `hoch`, four into `tief`. */
void schluessel_praefix(const unsigned char* k, unsigned int hoechstens, uint32* hoch, uint32* tief);

/* What the merge of runs compares of a run's head; the head begins with it. */
typedef struct Baumkopf {
    unsigned char* schluessel;  /* the key of the head's record, `hoechstens` bytes */
    uint32 satz;                /* the record's number: of equal keys the smaller comes first */
    int da;                     /* 0 when the run is used up: it comes last */
    int sieger;                 /* of the tree: the head that wins at node i, kept in head i */
} Baumkopf;

#if KLEINER_CODE
/* The tree over the heads of a merge: node i holds the winner of its
 * children 2i and 2i + 1, the nodes from `zahl` on are the heads, node 1
 * the record that comes next. */
typedef struct Baum {
    void* koepfe;             /* the first head, each beginning with its Baumkopf */
    unsigned int groesse;     /* the bytes from one head to the next */
    int zahl;                 /* heads */
    unsigned int hoechstens;  /* the bytes of a key */
    int aufsteigend;          /* 0: the greater key comes first */
} Baum;

/* DOS: plays node `knoten` of the tree anew, then each node below it on
 * its way to node 1 while they are at least `bis`: of a node's children's
 * heads the one whose record comes first wins, by key in the direction of
 * the sort, on equal keys the smaller record number. */
void baum_spielen(const Baum* b, int knoten, int bis);

/* Decides the order of two entries whose prefixes are equal: 1 when `x`
 * comes before `y`. */
typedef int (*Gleicher_praefix)(const void* kontext, const void* x, const void* y);

/* DOS: the merge step of the sort's ordering in assembler (elsewhere the
 * sort's own C, which the compiler inlines). Merges the ordered entries
 * [0, mitte) and [mitte, n) at `von` into `ziel`, the left one first where
 * neither comes before the other. An entry is 12 bytes: the key's prefix
 * as two uint32, the higher four bytes first, then four bytes that go
 * with it. The greater prefix comes first when not `aufsteigend`; where
 * the prefixes are equal, `vor(kontext, rechts, links)` decides. */
void eintraege_mischen(const void* von, unsigned int mitte, unsigned int n, void* ziel, int aufsteigend,
                       Gleicher_praefix vor, const void* kontext);
#endif

#endif
