/* The sort key's assembler (platform/dos_schluessel.c) in DOSBox: each case
 * a line of ERGEBNIS.TXT with the key's bytes, its two prefix halves and
 * whether the byte behind the key stayed untouched, which
 * tests/dos/schluessel.sh compares with what the key must be. */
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
    fclose(aus);
    return 0;
}
