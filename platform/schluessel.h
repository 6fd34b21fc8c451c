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

#if KLEINER_CODE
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
