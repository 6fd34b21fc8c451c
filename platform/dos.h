/* What the DOS back end's files share: the register block of the BIOS and
 * DOS calls. Only the DOS platform includes it. */
#ifndef PLATFORM_DOS_H
#define PLATFORM_DOS_H

/* The register block of the library's interrupt calls (its own header
 * declares them in a way the C checks refuse). */
union REGS {
    struct {
        unsigned int ax, bx, cx, dx, si, di, cflag, flags;
    } x;
    struct {
        unsigned char al, ah, bl, bh, cl, ch, dl, dh;
    } h;
};
struct SREGS {
    unsigned int es, cs, ss, ds;
};

/* The registers of the next call, and after it its results. */
extern union REGS dos_r;

/* Interrupt `nr` with dos_r; 1 when it came back without the carry flag. */
int dos_ruf(int nr);

/* Interrupt 21h with dos_r and ES:DI on the program's data; 1 when it
 * succeeded. */
int dos_ruf_es_di(void);

/* DOS function `ax` (interrupt 21h) with DS:DX on `name`; 1 when it succeeded. */
int dos_auf_name(unsigned int ax, const char* name);

/* The library's interrupt calls and segment access. */
int int86(int nr, union REGS* ein, union REGS* aus);
int int86x(int nr, union REGS* ein, union REGS* aus, struct SREGS* segmente);
unsigned int __get_ds(void);
void __set_es(unsigned int segment);
int __deek_es(unsigned int stelle);
void __doke_es(unsigned int stelle, int wert);
void __movedata(unsigned int von_segment, unsigned int von, unsigned int nach_segment, unsigned int nach,
                unsigned int laenge);

/* Whether `name` is a DOS device (PRN, LPT1, CON, ...) and no file. */
int dos_ist_geraet(const char* name);

/* The low word of the BIOS clock's tick count, 18.2 ticks a second. */
unsigned int dos_ticks(void);

#endif
