/* The DOS tests' helper, built by bcc into HELFER.COM and run in DOSBox
 * before and after the program:
 *   HELFER TASTEN DATEI   places the keys of DATEI (PC codes, two bytes each,
 *                         low byte first) in the BIOS keyboard buffer, which
 *                         takes 15; more (up to 512) go into a buffer of
 *                         this program's own, which then stays resident;
 *                         exit code 1 when they do not fit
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
extern unsigned int __psp;
void __doke_es(unsigned int stelle, int wert);

enum { zustand_laenge = 4 + 4000, bios_puffer = 15, lang_hoechstens = 512 };

static unsigned int taste[lang_hoechstens + 1];

static int einreihen(int n) {
    int i;
    for (i = 0; i < n; ++i) {
        dos_r.x.ax = 0x0500;
        dos_r.x.cx = taste[i];
        int86(0x16, &dos_r, &dos_r);
        if (dos_r.h.al != 0) return 1;
    }
    return 0;
}

/* The BIOS keeps the bounds of its keyboard buffer at 0040:0080 and
 * 0040:0082, as offsets in segment 0040: a buffer there must lie in the
 * 64 KiB from 0040:0000 on, as this program does when loaded low. It reads
 * keys from the new bounds on; the program stays resident (function 31h)
 * up to the end of the buffer. */
static int gross_einreihen(int n) {
    long ort = (long)__get_ds() * 16 + (long)(unsigned int)taste - 0x400L;
    unsigned int anfang = (unsigned int)ort;
    if (ort < 0 || ort + 2L * (n + 1) > 0xFFFFL) return 1;
    __set_es(0x40);
    __doke_es(0x80, (int)anfang);
    __doke_es(0x82, (int)(anfang + 2 * (n + 1)));
    __doke_es(0x1A, (int)anfang);
    __doke_es(0x1C, (int)anfang);
    if (einreihen(n)) return 1;
    dos_r.x.ax = 0x3100;
    dos_r.x.dx = __get_ds() - __psp + ((unsigned int)(taste + lang_hoechstens + 1) + 15) / 16;
    int86(0x21, &dos_r, &dos_r);
    return 1;
}

static int tasten(const char* datei) {
    FILE* f = fopen(datei, "rb");
    int lo, hi, n = 0;
    if (!f) return 2;
    while ((lo = getc(f)) != EOF && (hi = getc(f)) != EOF) {
        if (n == lang_hoechstens) return 1;
        taste[n++] = (unsigned int)(lo | (hi << 8));
    }
    fclose(f);
    return n <= bios_puffer ? einreihen(n) : gross_einreihen(n);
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
