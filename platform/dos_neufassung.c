/* Replacing a file on DOS, where a rename never replaces a name that exists.
 *
 * Beside the target, in its folder, a replace uses three files of one number
 * n (seven digits): $nnnnnnn.NEU the new contents, $nnnnnnn.NAM the
 * target's name, $nnnnnnn.ALT the old file set aside. Setting in goes:
 *   1. NEU written whole and closed (committed when auf_platte);
 *   2. without a target: NEU renamed to the target, done;
 *   3. NAM written with the target's name, committed and closed;
 *   4. the target renamed to ALT;
 *   5. NEU renamed to the target;
 *   6. ALT removed, then NAM removed.
 * A program stopped anywhere leaves one of these states, which the clean-up
 * of the folder at the next start resolves:
 *   NEU alone                  (during 1-3, or a sort's run file): NEU goes;
 *   NAM without ALT            (during 3 and 4 with NEU, the target the old
 *                               file; after ALT went in 6, the target the
 *                               new one): NEU and NAM go;
 *   NAM and ALT and NEU        (between 4 and 5): NEU is whole, since ALT
 *                               only ever follows a whole NEU and NAM: NEU
 *                               takes the target's name, then ALT and NAM go;
 *   NAM and ALT, no NEU        (between 5 and 6): the target is the new
 *                               file; ALT and NAM go.
 * ALT without NAM arises only when 5 failed and the old file could not be
 * put back either: it is left alone, being the user's data. So the target's name always holds the old file or the new
 * one whole, except between 4 and 5, where the next start puts the new one
 * there. */
#include "platform/cbib.h"

#include <errno.h>

#include "platform/hilfen.h"
#include "platform/dos.h"
#include "platform/files.h"

enum { RESTNAME = 12, NEU = 0, ALT = 1, NAM = 2 };

/* The three files of the replace in hand, named as above. */
static char rest[3][PFADRAUM];

/* `rest` for the replace that the file `einer` (any of the three) belongs to. */
static void geschwister(const char* einer) {
    static const char* const endung[3] = {"NEU", "ALT", "NAM"};
    int i, l = (int)strlen(einer) - 3;
    for (i = 0; i < 3; ++i) {
        strcpy(rest[i], einer);
        strcpy(rest[i] + l, endung[i]);
    }
}

static int umbenennen(const char* von, const char* nach) {
    dos_r.x.ax = 0x5600;
    dos_r.x.dx = (unsigned int)von;
    dos_r.x.di = (unsigned int)nach;
    return dos_ruf_es_di();
}

/* Flushes a stream, hands its sectors to the disk where asked, closes it. */
static int schliessen(FILE* f, int auf_platte) {
    int gut = fflush(f) == 0 && !ferror(f);
    dos_r.x.ax = 0x6800;
    dos_r.x.bx = (unsigned int)fileno(f);
    /* Error 1: a DOS before 3.3, which commits at the close. */
    if (gut && auf_platte && !dos_ruf(0x21) && dos_r.x.ax != 1) gut = 0;
    return fclose(f) == 0 && gut;
}

/* Where the name part of a path begins. */
static int name_stelle(const char* pfad) {
    int i, stelle = 0;
    for (i = 0; pfad[i]; ++i)
        if (pfad[i] == '\\' || pfad[i] == '/' || pfad[i] == ':') stelle = i + 1;
    return stelle;
}

void datei_neufassung_anfangen(Neufassung* n) {
    n->datei = NULL;
    n->auf_platte = 1;
    n->ziel[0] = n->temp[0] = '\0';
}

/* A number whose NEU file is not there: stale ALT and NAM files of it belong
 * to a replace whose target is whole already. errno is 0 from the open on:
 * a write that fails sets it, one that DOS cuts short (a full disk) leaves
 * it 0, and datei_fehler_jetzt tells either. */
int datei_anlegen(Neufassung* n, const char* ziel, int* fehler) {
    static unsigned zaehler;
    int ordner = name_stelle(ziel), versuch;
    char* nummer = n->temp + ordner;
    n->datei = NULL;
    kopiere_text(n->ziel, ziel, PFADRAUM - 1);
    kopiere_text(n->temp, ziel, ordner);
    if (ordner + RESTNAME < PFADRAUM && (!datei_existiert(ziel) || datei_ist_datei(ziel)))
        for (versuch = 0; versuch < 64 && !n->datei; ++versuch) {
            zahl_text_nullen(nummer, (int32)++zaehler, 8);
            nummer[0] = '$';
            strcpy(nummer + 8, ".NEU");
            if (!datei_existiert(n->temp)) n->datei = fopen(n->temp, "wb");
        }
    if (n->datei) errno = 0;
    else if (fehler) *fehler = datei_fehler_jetzt();
    return n->datei != NULL;
}

void datei_verwerfen(Neufassung* n) {
    if (n->datei) fclose(n->datei);
    n->datei = NULL;
    unlink(n->temp);
}

/* Step 3: the NAM file holds the target's name, on the disk. */
static int name_merken(const char* ziel) {
    FILE* f = fopen(rest[NAM], "wb");
    const char* name = ziel + name_stelle(ziel);
    if (!f) return 0;
    fwrite(name, 1, strlen(name), f); /* not fputs: its library code would be one more piece */
    return schliessen(f, 1);
}

/* A rename that fails says nothing of why. */
int datei_einsetzen(Neufassung* n, int* fehler) {
    int gut = schliessen(n->datei, n->auf_platte), grund = dateifehler_ein_aus;
    if (!gut) grund = datei_fehler_jetzt();
    n->datei = NULL;
    geschwister(n->temp);
    if (gut && datei_existiert(n->ziel)) {
        gut = name_merken(n->ziel) && umbenennen(n->ziel, rest[ALT]);
        if (gut && !umbenennen(n->temp, n->ziel)) {
            gut = 0;
            umbenennen(rest[ALT], n->ziel);
        }
        if (gut) unlink(rest[ALT]);
        unlink(rest[NAM]);
    } else if (gut) {
        gut = umbenennen(n->temp, n->ziel);
    }
    if (!gut) {
        unlink(n->temp);
        if (fehler) *fehler = grund;
    }
    return gut;
}

int datei_sicher_schreiben(const char* ziel, Schreiber schreiber, void* kontext, int* fehler) {
    Neufassung n;
    datei_neufassung_anfangen(&n);
    if (!datei_anlegen(&n, ziel, fehler)) return 0;
    if (schreiber(n.datei, kontext)) return datei_einsetzen(&n, fehler);
    if (fehler) *fehler = datei_fehler_jetzt();
    datei_verwerfen(&n);
    return 0;
}

/* The replace whose NAM file is `nam` (and `rest`), finished as its state
 * says. */
static void fertig_machen(const char* nam) {
    FILE* f;
    int l, ordner = name_stelle(nam);
    if (datei_existiert(rest[ALT]) && datei_existiert(rest[NEU])) {
        /* The target beside it: its name in place of the NAM file's. */
        f = fopen(nam, "rb");
        if (!f) return;
        l = (int)fread(rest[NAM] + ordner, 1, NAMENRAUM - 1, f);
        fclose(f);
        rest[NAM][ordner + l] = '\0';
        /* A target that is there after all keeps all three for the user. */
        if (l == 0 || !umbenennen(rest[NEU], rest[NAM])) return;
    }
    unlink(rest[NEU]);
    unlink(rest[ALT]);
    unlink(nam);
}

int datei_reste_entfernen(const char* verzeichnis) {
    enum { JE_RUNDE = 8 };
    char namen[JE_RUNDE][NAMENRAUM], maske[RESTNAME + 1], pfad[PFADRAUM];
    int e, i, zahl, entfernt = 0, l = (int)strlen(verzeichnis);
    if (l + RESTNAME + 1 >= PFADRAUM) return 0;
    strcpy(pfad, verzeichnis);
    if (l && pfad[l - 1] != '\\' && pfad[l - 1] != ':') pfad[l++] = '\\';
    /* First every replace that names its target, then the NEU files alone
     * (a replace left for the user keeps its NEU file). */
    strcpy(maske, "$???????.NAM");
    for (e = 0; e < 2; ++e) {
        zahl = datei_suchen(verzeichnis, maske, namen, JE_RUNDE);
        for (i = 0; i < zahl; ++i, ++entfernt) {
            strcpy(pfad + l, namen[i]);
            geschwister(pfad);
            if (!e)
                fertig_machen(pfad);
            else if (!datei_existiert(rest[NAM]))
                unlink(pfad);
        }
        strcpy(maske + 9, "NEU");
    }
    return entfernt;
}
