/* Files and directories, matched the way the old system matched them: names
 * without regard to case, masks with '*' and '?'. Names are NUL-terminated
 * texts; a result goes into the caller's buffer `ziel` of `raum` bytes (cut
 * to fit). Answers of yes or no are 1 or 0. */
#ifndef PLATFORM_FILES_H
#define PLATFORM_FILES_H

#include "platform/cbib.h"
#include "platform/grenzen.h"

/* The separator of this system's paths. */
#if defined(_WIN32) || defined(__MSDOS__)
#define DATEI_TRENNER '\\'
#else
#define DATEI_TRENNER '/'
#endif

/* Why a file could not be written, the same numbers on every system (each
 * system maps its own error codes onto them). */
enum Dateifehler {
    dateifehler_keiner,
    dateifehler_voll,         /* the disk is full */
    dateifehler_quote,        /* the user's share of the disk is used up */
    dateifehler_kein_recht,   /* no permission to write in the folder */
    dateifehler_schreibschutz, /* the disk is write-protected */
    dateifehler_zu_gross,     /* the file grows beyond what the system takes */
    dateifehler_weg,          /* the file or its folder has gone */
    dateifehler_ein_aus,      /* the disk reports a fault */
    dateifehler_sonst
};

/* The error of the last failed C library call on a stream, as above. */
int datei_fehler_jetzt(void);

/* The name as it stands on disk: the name itself when it exists, otherwise the
 * first entry of each directory that matches its part without regard to case.
 * A name that matches nothing comes back unchanged. */
void datei_aufloesen(const char* name, char* ziel, int raum);

int datei_existiert(const char* name); /* a file or a directory */
int datei_ist_verzeichnis(const char* name);
int datei_ist_datei(const char* name); /* a regular file */
/* Readable and writable: a file without write permission counts as read-only,
 * also for a user whom the system would let write anyway. */
int datei_les_und_schreibbar(const char* name);
/* Readable, for a job that only reads it. */
int datei_lesbar(const char* name);
/* The folder that a new file of this name would go into exists. */
int datei_ordner_da(const char* name);

/* Whether the system takes every part of `name` as it stands: 0 where it
 * would cut one into another name (DOS: a name beyond 8.3). */
int datei_name_ungekuerzt(const char* name);
/* Both names stand for the same file. */
int datei_gleich(const char* a, const char* b);
/* The length in bytes; -1 when it cannot be measured. */
dateipos datei_laenge(const char* name);

/* Moves a stream to byte `stelle` from the start (files beyond 2 GiB
 * included where the system has them); 1 when it could. */
int datei_hin(FILE* f, dateipos stelle);
/* Opens with the name resolved as above, whatever the name stands for. */
FILE* datei_oeffnen_wie(const char* name, const char* modus);

/* Opens a data, options or driver file ("rb" or "r+b") only when it is a
 * regular file: a FIFO, a device or a directory is refused (NULL) before a
 * read could wait on it, also when the name turns into one between the test
 * and the open. */
FILE* datei_oeffnen(const char* name, const char* modus);

/* The file a name stands for: a symbolic link is followed to the file it
 * points to, so that a rewrite replaces that file and the link stays a link. */
void datei_echter_name(const char* name, char* ziel, int raum);

/* Has the file more than one name (hard links)? A rewrite through a new file
 * would leave the other names with the old bytes, so it is refused. */
int datei_hat_weitere_namen(const char* name);

/* Does `name` match the mask? Without regard to case; "*.*" also matches a
 * name without extension, as it did on the old system. */
int datei_passt(const char* maske, const char* name);

/* The regular, not hidden files of `verzeichnis` that match `maske`, sorted by
 * name without regard to case (no system has a stable directory order): at
 * most `hoechstens` into `namen`, a name too long for NAMENRAUM left out.
 * Their number. */
int datei_suchen(const char* verzeichnis, const char* maske, char namen[][NAMENRAUM], int hoechstens);

/* The working directory. */
void datei_arbeitsverzeichnis(char* ziel, int raum);

/* Deletes a regular file (or a link to one: the link goes); anything else
 * stays and gives 0. */
int datei_entfernen(const char* name);

/* Fills a file: 1 when everything was written. */
typedef int (*Schreiber)(FILE* aus, void* kontext);

/* Writes a file whole or not at all: `schreiber` fills a temporary file beside
 * `ziel`, which is flushed to disk and renamed over `ziel`, keeping its
 * permission bits and, where the process may set them, its owner and group.
 * A link is followed (see datei_echter_name); a file with other names, or one
 * that is not a regular file, is not replaced. On any failure `ziel` stays as
 * it was and the temporary file is removed; `fehler` (when not NULL)
 * receives a Dateifehler. */
int datei_sicher_schreiben(const char* ziel, Schreiber schreiber, void* kontext, int* fehler);

/* The same in steps, for a writer that does not finish within one call (the
 * printer stream of a job): a temporary file beside `ziel`, open for writing
 * in `datei`, that either replaces `ziel` or goes without a trace. */
typedef struct Neufassung {
    FILE* datei;
    /* Flushed to the disk before the rename, so that even a power cut leaves
     * the old file or the new one. An output that is only ever made again
     * (the printer stream) is spared the wait. */
    int auf_platte;
    char ziel[PFADRAUM];
    char temp[PFADRAUM];
} Neufassung;
/* No file yet, flushed to disk when it is set in. */
void datei_neufassung_anfangen(Neufassung* n);
/* Creates the temporary file beside the file `ziel` stands for (a link is
 * followed); 0 (with the reason) when it cannot be, also when `ziel` is
 * not a regular file or has other names. */
int datei_anlegen(Neufassung* n, const char* ziel, int* fehler);
/* Flushes it to disk and renames it over the target, which keeps its
 * permission bits and, where the process may set them, its owner and group;
 * on failure the target stays and the temporary goes. */
int datei_einsetzen(Neufassung* n, int* fehler);
/* Closes and removes the temporary file; the target stays as it was. */
void datei_verwerfen(Neufassung* n);

/* Removes the temporary files of datei_anlegen that a killed program left in
 * `verzeichnis`: only regular files of their name pattern that no running
 * writer holds and that have not been written to for some minutes. Gives
 * their number. */
int datei_reste_entfernen(const char* verzeichnis);

/* How far a copy is: the bytes of the source dealt with and its length, told
 * before the first block and after each; an answer of 0 ends the copy. */
typedef int (*Kopierstand)(dateipos erreicht, dateipos laenge, void* kontext);

/* The bytes of `quelle` from its start into the empty `ziel`, a block at a
 * time (never the whole file in memory). The holes of a sparse source stay
 * holes where the system can tell them. 0 on an error or when `weiter` (when
 * not NULL) ended it; `lesefehler` then says whether reading the source
 * failed. */
int datei_inhalt_kopieren(FILE* quelle, FILE* ziel, int* lesefehler, Kopierstand weiter, void* kontext);

#endif
