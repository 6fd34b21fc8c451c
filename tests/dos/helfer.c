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
 *                         display page (1), 25 lines of text, into DATEI
 *   HELFER UHR DATEI      the BIOS clock's tick count (18.2 a second)
 *                         into DATEI, a decimal line: the DOS benchmark's
 *                         stopwatch
 *   HELFER PROFIL         stays resident and takes 1165 samples a second
 *                         of where the next program that starts above it
 *                         runs: its code address in steps of 16 bytes
 *   HELFER PROFILAUS DATEI  ends the sampling and writes it into DATEI: the
 *                         program's code segment, the samples outside it,
 *                         a word, then 4096 counters (two bytes each, low
 *                         first)
 *   HELFER DRUCKER L1 L2 C1 C2  the ports as the BIOS shows them: the status
 *                         byte that interrupt 17h gives for LPT1 and LPT2,
 *                         the line status of interrupt 14h for COM1 and
 *                         COM2 (hex), "--" for a port that is not there (its
 *                         address in the BIOS data area 0); stays resident
 *                         the first time, later calls set the states of the
 *                         resident copy */
#include <stdio.h>
#include <stdlib.h>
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

static int uhr(const char* datei) {
    FILE* f = fopen(datei, "w");
    unsigned int tief, hoch;
    if (!f) return 2;
    __set_es(0x40);
    do {  /* the clock's interrupt may come between the two words */
        hoch = (unsigned int)__deek_es(0x6E);
        tief = (unsigned int)__deek_es(0x6C);
    } while (hoch != (unsigned int)__deek_es(0x6E));
    fprintf(f, "%lu\n", (unsigned long)hoch << 16 | tief);
    return fclose(f) != 0 ? 2 : 0;
}

/* The sampler's state; the interrupt handler below knows its layout. */
static struct {
    unsigned int ziel_cs, draussen, teiler;
    unsigned int fach[4096];
} probe;

enum { je_tick = 64 }; /* samples a tick of the BIOS clock */

/* The timer interrupt at 64 times the BIOS clock's rate: counts where it
 * stopped, passes every 64th on to the BIOS and acknowledges the others
 * itself. The first code segment between this program's and the video
 * memory is the one sampled (DOS and the BIOS lie outside it). Its data
 * segment and the BIOS handler are kept in the code, where the interrupt
 * finds them. */
static void abtasten(void) {
#asm
export _abtastung
export _zdaten
export _zalt
_zdaten:
    .word 0
_zalt:
    .word 0, 0
_abtastung:
    push bp
    mov bp,sp
    push ax
    push bx
    push ds
    seg cs
    mov ds,[_zdaten]
    mov ax,[bp+4]
    cmp ax,[_probe]
    je treffer
    cmp word [_probe],#0
    jne draussen
    mov bx,cs
    cmp ax,bx
    jbe draussen
    cmp ax,#$A000
    jae draussen
    mov [_probe],ax
treffer:
    mov bx,[bp+2]
    shr bx,1
    shr bx,1
    shr bx,1
    and bx,#$FFFE
    inc word [bx+_probe+6]
    jmp gezaehlt
draussen:
    inc word [_probe+2]
gezaehlt:
    dec word [_probe+4]
    jz weitergeben
    mov al,#$20
    out #$20,al
    pop ds
    pop bx
    pop ax
    pop bp
    iret
weitergeben:
    mov word [_probe+4],#64
    pop ds
    pop bx
    pop ax
    pop bp
    seg cs
    push [_zalt+2]
    seg cs
    push [_zalt]
    retf
#endasm
}

void abtastung(void);
extern unsigned int zdaten, zalt;

static unsigned int code_segment(void) {
#asm
    mov ax,cs
#endasm
}

/* The timer's divisor: 0 is 65536, the BIOS clock's own rate. */
static void takt(unsigned int teiler) {
    dos_r.x.ax = teiler;
#asm
    mov al,#$36
    out #$43,al
    mov ax,[_dos_r]
    out #$40,al
    mov al,ah
    out #$40,al
#endasm
}

static int profil(void) {
    struct SREGS s;
    dos_r.x.ax = 0x3508;
    int86x(0x21, &dos_r, &dos_r, &s);
    (void)abtasten;
    __set_es(code_segment());
    __doke_es((unsigned int)&zdaten, (int)__get_ds());
    __doke_es((unsigned int)&zalt, (int)dos_r.x.bx);
    __doke_es((unsigned int)&zalt + 2, (int)s.es);
    probe.teiler = je_tick;
    dos_r.x.ax = 0x2508;
    dos_r.x.dx = (unsigned int)abtastung;
    s.ds = code_segment();
    int86x(0x21, &dos_r, &dos_r, &s);
    takt((unsigned int)(65536L / je_tick));
    dos_r.x.ax = 0x3100;
    dos_r.x.dx = __get_ds() - __psp + ((unsigned int)(&probe + 1) + 15) / 16;
    int86(0x21, &dos_r, &dos_r);
    return 1;
}

/* The resident copy is this program loaded elsewhere: its handler and
 * state lie at the same offsets in its segments. */
static int profil_aus(const char* datei) {
    struct SREGS s;
    unsigned int daten, resident;
    FILE* f;
    dos_r.x.ax = 0x3508;
    int86x(0x21, &dos_r, &dos_r, &s);
    if (dos_r.x.bx != (unsigned int)abtastung) return 2;
    resident = s.es;
    takt(0);
    __set_es(resident);
    daten = (unsigned int)__deek_es((unsigned int)&zdaten);
    dos_r.x.ax = 0x2508;
    dos_r.x.dx = (unsigned int)__deek_es((unsigned int)&zalt);
    s.ds = (unsigned int)__deek_es((unsigned int)&zalt + 2);
    int86x(0x21, &dos_r, &dos_r, &s);
    __movedata(daten, (unsigned int)&probe, __get_ds(), (unsigned int)&probe, sizeof probe);
    /* Its memory back (the code segment of a .COM is its PSP): the key
     * buffer of a later HELFER TASTEN must lie low. */
    dos_r.x.ax = 0x4900;
    s.es = resident;
    int86x(0x21, &dos_r, &dos_r, &s);
    f = fopen(datei, "wb");
    if (!f || fwrite(&probe, 1, sizeof probe, f) != sizeof probe) return 2;
    return fclose(f) != 0 ? 2 : 0;
}

/* The printer and serial services of the BIOS with the states of
 * HELFER DRUCKER, kept in the code where the interrupts find them:
 * LPT1, LPT2, COM1, COM2. Interrupt 17h answers every call with the
 * parallel port's byte; interrupt 14h sends, sets up and gives the status
 * with the serial port's line status (and a modem status of CTS and DSR),
 * and receives nothing. */
static void ports(void) {
#asm
export _zports
export _drucker17
export _seriell14
_zports:
    .byte 144, 144, 96, 96
_drucker17:
    push bx
    mov bx,dx
    and bx,#1
    seg cs
    mov ah,[bx+_zports]
    pop bx
    iret
_seriell14:
    cmp ah,#2
    je nichts_empfangen
    push bx
    mov bx,dx
    and bx,#1
    seg cs
    mov ah,[bx+_zports+2]
    pop bx
    mov al,#$30
    iret
nichts_empfangen:
    mov ah,#$80
    iret
#endasm
}

void drucker17(void);
void seriell14(void);
extern unsigned char zports[4];
void __poke_es(unsigned int stelle, int wert);

static void vektor(unsigned int ax, void (*behandlung)(void)) {
    struct SREGS s;
    dos_r.x.ax = ax;
    dos_r.x.dx = (unsigned int)behandlung;
    s.es = s.ds = code_segment();
    int86x(0x21, &dos_r, &dos_r, &s);
}

static int drucker(char** werte) {
    /* Where the BIOS data area keeps each port's address, and the usual one. */
    static const unsigned int bios_platz[4] = {0x08, 0x0A, 0x00, 0x02};
    static const unsigned int adresse[4] = {0x378, 0x278, 0x3F8, 0x2F8};
    struct SREGS s;
    unsigned int segment;
    int i, neu, wert;
    (void)ports;
    dos_r.x.ax = 0x3517;
    int86x(0x21, &dos_r, &dos_r, &s);
    neu = dos_r.x.bx != (unsigned int)drucker17;
    segment = neu ? code_segment() : s.es;
    for (i = 0; i < 4; ++i) {
        wert = strcmp(werte[i], "--") == 0 ? -1 : (int)strtol(werte[i], NULL, 16);
        __set_es(0x40);
        if (wert < 0)
            __doke_es(bios_platz[i], 0);
        else if (__deek_es(bios_platz[i]) == 0)
            __doke_es(bios_platz[i], (int)adresse[i]);
        __set_es(segment);
        __poke_es((unsigned int)zports + i, wert < 0 ? 0 : wert);
    }
    if (!neu) return 0;
    vektor(0x2517, drucker17);
    vektor(0x2514, seriell14);
    /* Resident with its PSP and code only: the handlers need no data. */
    dos_r.x.ax = 0x3100;
    dos_r.x.dx = __get_ds() - __psp;
    int86(0x21, &dos_r, &dos_r);
    return 1;
}

static unsigned char jetzt[zustand_laenge], vorher[zustand_laenge];

int main(int argc, char** argv) {
    FILE* f;
    if (argc == 2 && strcmp(argv[1], "PROFIL") == 0) return profil();
    if (argc == 6 && strcmp(argv[1], "DRUCKER") == 0) return drucker(argv + 2);
    if (argc != 3) return 2;
    if (strcmp(argv[1], "TASTEN") == 0) return tasten(argv[2]);
    if (strcmp(argv[1], "BILD") == 0) return bild(argv[2]);
    if (strcmp(argv[1], "UHR") == 0) return uhr(argv[2]);
    if (strcmp(argv[1], "PROFILAUS") == 0) return profil_aus(argv[2]);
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
