/* Files and directories through DOS (interrupt 21h). Names are the system's
 * own: DOS matches them without regard to case and spells them in capitals;
 * a search gives the files in the order of the directory, as DOS has it. */
#include "platform/cbib.h"

#include <errno.h>

#include "platform/hilfen.h"
#include "platform/dos.h"
#include "platform/files.h"

union REGS dos_r;

int dos_ruf(int nr) {
    int86(nr, &dos_r, &dos_r);
    return !dos_r.x.cflag;
}

/* The library's int86 leaves ES at 0: a call that takes ES:DI goes
 * through int86x. */
int dos_ruf_es_di(void) {
    struct SREGS s;
    s.ds = s.es = __get_ds();
    int86x(0x21, &dos_r, &dos_r, &s);
    return !dos_r.x.cflag;
}

int dos_auf_name(unsigned int ax, const char* name) {
    dos_r.x.ax = ax;
    dos_r.x.dx = (unsigned int)name;
    return dos_ruf(0x21);
}

/* The attribute bits of a directory entry. */
enum { attr_schreibschutz = 0x01, attr_verzeichnis = 0x10 };

/* What a name stands for. */
enum { art_keine, art_datei, art_verzeichnis, art_geraet };

/* The attributes of the last name that art() found. */
static unsigned int attribute;

/* A drive letter names a drive that DOS knows: it gives the drive's free
 * room (function 36h), FFFFh for a drive that is not there. */
static int laufwerk_da(const char* name) {
    if (!name[0] || name[1] != ':') return 1;
    dos_r.x.ax = 0x3600;
    dos_r.x.dx = (unsigned int)((name[0] | 0x20) - 'a' + 1);
    dos_ruf(0x21);
    return dos_r.x.ax != 0xFFFFu;
}

static int ist_wurzel(const char* name) {
    if (name[0] && name[1] == ':') name += 2;
    return name[0] == '\0' || (name[0] == '\\' && name[1] == '\0');
}

/* A device answers the handle's IOCTL query with bit 7 set; the handle is
 * closed. */
static int handle_ist_geraet(unsigned int handle) {
    int geraet;
    dos_r.x.ax = 0x4400;
    dos_r.x.bx = handle;
    geraet = dos_ruf(0x21) && (dos_r.x.dx & 0x80);
    dos_r.x.ax = 0x3E00;
    dos_r.x.bx = handle;
    dos_ruf(0x21);
    return geraet;
}

/* A device has no directory entry and no attributes (DOS may refuse to give
 * them): whether the name is one tells the open. */
static int art(const char* name) {
    attribute = 0;
    if (!name[0]) return art_keine;
    if (ist_wurzel(name)) return laufwerk_da(name) ? art_verzeichnis : art_keine;
    if (dos_auf_name(0x4300, name)) attribute = dos_r.x.cx;
    if (attribute & attr_verzeichnis) return art_verzeichnis;
    if (!dos_auf_name(0x3D00, name)) return art_keine;
    return handle_ist_geraet(dos_r.x.ax) ? art_geraet : art_datei;
}

int dos_ist_geraet(const char* name) { return art(name) == art_geraet; }

static void abgeben(const char* text, char* ziel, int raum) {
    if (raum > 0) kopiere_text(ziel, text, raum - 1);
}

int datei_fehler_jetzt(void) {
    switch (errno) {
    /* A write that DOS cut short without an error: the disk is full. */
    case 0:
    case ENOSPC: return dateifehler_voll;
    case EACCES: return dateifehler_kein_recht;
    case EROFS: return dateifehler_schreibschutz;
    case ENOENT: return dateifehler_weg;
    case EIO: return dateifehler_ein_aus;
    default: return dateifehler_sonst;
    }
}

/* DOS has neither links nor a second spelling of a name. */
void datei_aufloesen(const char* name, char* ziel, int raum) { abgeben(name, ziel, raum); }
void datei_echter_name(const char* name, char* ziel, int raum) { abgeben(name, ziel, raum); }
int datei_hat_weitere_namen(const char* name) {
    (void)name;
    return 0;
}

int datei_existiert(const char* name) { return art(name) != art_keine; }
int datei_ist_verzeichnis(const char* name) { return art(name) == art_verzeichnis; }
int datei_ist_datei(const char* name) { return art(name) == art_datei; }
/* The read-only attribute is what makes a file read-only on DOS. */
int datei_les_und_schreibbar(const char* name) {
    return art(name) != art_keine && !(attribute & attr_schreibschutz);
}
int datei_lesbar(const char* name) { return art(name) != art_keine; }

/* DOS keeps eight characters of a name and three of its extension and drops
 * the rest without a word, also what follows a second dot; a part of dots
 * only ("." and "..") has no extension. */
int datei_name_ungekuerzt(const char* name) {
    int laenge = 0, grenze = 8; /* of the name or of the extension */
    for (; *name; ++name) {
        if (*name == '\\' || *name == '/' || *name == ':') {
            laenge = 0;
            grenze = 8;
        } else if (*name == '.' && laenge > 0) {
            if (grenze == 3) return 0;
            laenge = 0;
            grenze = 3;
        } else if (++laenge > grenze) {
            return 0;
        }
    }
    return 1;
}

int datei_ordner_da(const char* name) {
    char ordner[PFADRAUM];
    char* schnitt;
    kopiere_text(ordner, name, PFADRAUM - 1);
    schnitt = letztes_zeichen(ordner, DATEI_TRENNER);
    if (!schnitt) return 1; /* the current directory of its drive */
    schnitt[schnitt == ordner || schnitt[-1] == ':' ? 1 : 0] = '\0';
    return art(ordner) == art_verzeichnis;
}

/* DOS's full form of a name (function 60h): drive, path from the root,
 * capitals. */
static int voller_name(const char* name, char* ziel) {
    dos_r.x.ax = 0x6000;
    dos_r.x.si = (unsigned int)name;
    dos_r.x.di = (unsigned int)ziel;
    return dos_ruf_es_di();
}

int datei_gleich(const char* a, const char* b) {
    char va[128], vb[128];
    if (voller_name(a, va) && voller_name(b, vb)) return strcmp(va, vb) == 0;
    return strcmp(a, b) == 0;
}

/* The disk transfer area of find first and next: the entry's attribute at
 * 21, its length at 26, its name at 30. */
static char dta[43];

static int finde_erste(const char* muster, unsigned int attribute_auch) {
    dos_r.x.ax = 0x1A00;
    dos_r.x.dx = (unsigned int)dta;
    dos_ruf(0x21);
    dos_r.x.cx = attribute_auch;
    return dos_auf_name(0x4E00, muster);
}

static int finde_naechste(void) {
    dos_r.x.ax = 0x4F00;
    return dos_ruf(0x21);
}

dateipos datei_laenge(const char* name) {
    long laenge;
    if (art(name) != art_datei || !finde_erste(name, 0x06)) return -1;
    memcpy(&laenge, dta + 26, sizeof laenge);
    return laenge;
}

int datei_hin(FILE* f, dateipos stelle) { return fseek(f, stelle, SEEK_SET) == 0; }

/* The stream flushed (its buffer let go) and the handle moved by DOS
 * (interrupt 21h, 42h), with the end-of-file mark cleared (cbib.h). */
int dos_fseek(FILE* f, long stelle, int woher) {
    if (fflush(f) != 0) return -1;
    clearerr(f);
    dos_r.x.ax = 0x4200 | (unsigned int)woher;
    dos_r.x.bx = (unsigned int)fileno(f);
    dos_r.x.cx = (unsigned int)(stelle >> 16);
    dos_r.x.dx = (unsigned int)(stelle & 0xFFFF);
    return dos_ruf(0x21) ? 0 : -1;
}
/* The position from DOS (interrupt 21h, 4201h: move by 0 from the current
 * place), after the flush that sets the handle's position to the stream's. */
#undef ftell
long dos_ftell(FILE* f) {
    if (fflush(f) != 0) return -1L;
    dos_r.x.ax = 0x4201;
    dos_r.x.bx = (unsigned int)fileno(f);
    dos_r.x.cx = 0;
    dos_r.x.dx = 0;
    if (!dos_ruf(0x21)) return -1L;
    return (long)dos_r.x.dx << 16 | (long)dos_r.x.ax;
}
/* The C library's open turns these characters of a name into '_' before it
 * asks DOS, so "A!B.TXT" would open "A_B.TXT": such a name is not opened at
 * all, rather than another file read or replaced in its place. */
static int name_oeffenbar(const char* name) {
    static const char verbogen[] = "~!#&@^{}'()";
    const char* z;
    for (; *name; ++name)
        for (z = verbogen; *z; ++z)
            if (*name == *z) return 0;
    return 1;
}
FILE* datei_oeffnen_wie(const char* name, const char* modus) {
    return name_oeffenbar(name) ? fopen(name, modus) : NULL;
}
/* One program at a time: what is a regular file now is one at the open. */
FILE* datei_oeffnen(const char* name, const char* modus) {
    return art(name) == art_datei && name_oeffenbar(name) ? fopen(name, modus) : NULL;
}

/* Not DOS's way: every name matches, DOS matches its masks itself. */
int datei_passt(const char* maske, const char* name) {
    (void)maske;
    (void)name;
    return 1;
}

/* The mask without the blanks that fill its field, behind the directory. */
static void muster_bilden(char* muster, const char* verzeichnis, const char* maske) {
    static const char trenner[] = {DATEI_TRENNER, '\0'};
    int n;
    kopiere_text(muster, verzeichnis, PFADRAUM - 1);
    n = (int)strlen(muster);
    if (n > 0 && muster[n - 1] != DATEI_TRENNER && muster[n - 1] != ':') text_anhaengen(muster, PFADRAUM, trenner);
    text_anhaengen(muster, PFADRAUM, maske);
    for (n = (int)strlen(muster); n > 0 && muster[n - 1] == ' '; --n) muster[n - 1] = '\0';
}

/* Attribute 0: normal and read-only files, no hidden or system files, no
 * directories, no volume label. */
int datei_suchen(const char* verzeichnis, const char* maske, char namen[][NAMENRAUM], int hoechstens) {
    char muster[PFADRAUM];
    int n = 0;
    int gefunden;
    muster_bilden(muster, verzeichnis, maske);
    for (gefunden = finde_erste(muster, 0); gefunden && n < hoechstens; gefunden = finde_naechste())
        kopiere_text(namen[n++], dta + 30, NAMENRAUM - 1);
    return n;
}

void datei_arbeitsverzeichnis(char* ziel, int raum) {
    char pfad[3 + 64];
    dos_r.x.ax = 0x1900;
    dos_ruf(0x21);
    pfad[0] = (char)('A' + dos_r.h.al);
    pfad[1] = ':';
    pfad[2] = '\\';
    dos_r.x.ax = 0x4700;
    dos_r.x.si = (unsigned int)(pfad + 3);
    dos_r.h.dl = 0;
    if (!dos_ruf(0x21)) pfad[3] = '\0';
    abgeben(pfad, ziel, raum);
}

/* A read-only file stays, also where the drive would delete it (a network or
 * an emulator's folder need not refuse as DOS does). */
int datei_entfernen(const char* name) {
    return art(name) == art_datei && !(attribute & attr_schreibschutz) && dos_auf_name(0x4100, name);
}

int datei_inhalt_kopieren(FILE* quelle, FILE* ziel, int* lesefehler, Kopierstand weiter, void* kontext) {
    static char puffer[512];
    dateipos erreicht = 0, laenge = 0;
    size_t n;
    *lesefehler = 0;
    if (fseek(quelle, 0L, SEEK_END) == 0) laenge = ftell(quelle);
    if (fseek(quelle, 0L, SEEK_SET) != 0) return !(*lesefehler = 1);
    if (weiter && !weiter((dateipos)0, laenge, kontext)) return 0;
    while ((n = fread(puffer, 1, sizeof puffer, quelle)) > 0) {
        if (fwrite(puffer, 1, n, ziel) != n) return 0;
        erreicht += (dateipos)n;
        if (weiter && !weiter(erreicht, laenge, kontext)) return 0;
    }
    *lesefehler = ferror(quelle) != 0;
    return !*lesefehler;
}
