/* The DOS tests' helper, built by bcc into HELFER.COM and run in DOSBox
 * before and after the program:
 *   HELFER TASTEN DATEI   places the keys of DATEI (PC codes, two bytes each,
 *                         low byte first) in the BIOS keyboard buffer, which
 *                         takes 15; exit code 1 when they do not fit
 *   HELFER MERKE DATEI    writes the screen as DOS shows it into DATEI:
 *                         video mode, page, cursor and the page's cells
 *   HELFER PRUEFE DATEI   exit code 1 when the screen differs from DATEI or
 *                         a key is still waiting
 *   HELFER BILD DATEI     the characters that the program left on its own
 *                         display page (1), 25 lines of text, into DATEI */
#include <stdio.h>
#include <string.h>

#include "platform/dos.h"

union REGS dos_r;

enum { zustand_laenge = 4 + 4000 };

static int tasten(const char* datei) {
    FILE* f = fopen(datei, "rb");
    int lo, hi;
    if (!f) return 2;
    while ((lo = getc(f)) != EOF && (hi = getc(f)) != EOF) {
        dos_r.x.ax = 0x0500;
        dos_r.x.cx = (unsigned int)(lo | (hi << 8));
        int86(0x16, &dos_r, &dos_r);
        if (dos_r.h.al != 0) return 1;
    }
    fclose(f);
    return 0;
}

/* Mode, page, the page's cursor and the page's 4000 bytes. */
static void zustand(unsigned char* z) {
    dos_r.x.ax = 0x0F00;
    int86(0x10, &dos_r, &dos_r);
    z[0] = dos_r.h.al;
    z[1] = dos_r.h.bh;
    dos_r.x.ax = 0x0300;
    int86(0x10, &dos_r, &dos_r);
    z[2] = dos_r.h.dl;
    z[3] = dos_r.h.dh;
    __movedata(0xB800, (unsigned int)z[1] * 0x1000, __get_ds(), (unsigned int)(z + 4), 4000);
}

static int bild(const char* datei) {
    static unsigned char zellen[4000];
    FILE* f = fopen(datei, "wb");
    int i;
    if (!f) return 2;
    __movedata(0xB800, 0x1000, __get_ds(), (unsigned int)zellen, 4000);
    for (i = 0; i < 2000; ++i) {
        putc(zellen[2 * i], f);
        if (i % 80 == 79) fputs("\r\n", f);
    }
    return fclose(f) != 0 ? 2 : 0;
}

static unsigned char jetzt[zustand_laenge], vorher[zustand_laenge];

int main(int argc, char** argv) {
    FILE* f;
    if (argc != 3) return 2;
    if (strcmp(argv[1], "TASTEN") == 0) return tasten(argv[2]);
    if (strcmp(argv[1], "BILD") == 0) return bild(argv[2]);
    zustand(jetzt);
    if (strcmp(argv[1], "MERKE") == 0) {
        f = fopen(argv[2], "wb");
        if (!f || fwrite(jetzt, 1, zustand_laenge, f) != zustand_laenge) return 2;
        return fclose(f) != 0 ? 2 : 0;
    }
    f = fopen(argv[2], "rb");
    if (!f || fread(vorher, 1, zustand_laenge, f) != zustand_laenge) return 2;
    fclose(f);
    dos_r.x.ax = 0x0100;
    int86(0x16, &dos_r, &dos_r);
    return memcmp(jetzt, vorher, zustand_laenge) != 0 || !(dos_r.x.flags & 0x40);
}
