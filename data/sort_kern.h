// The sort of a data file: a stable sort of its records by a key of three
// parts, written whole into a new file that replaces the old one.
//
// The key of a record is the text of part 1, then of part 2, then of part 3.
// Each part is read from the record at its offset as text of at most its
// length in bytes: a line feed ends it early and belongs to it, a NUL byte ends
// it and does not (the parts were joined as C strings). Keys are compared as
// unsigned bytes, the shorter of two keys with the same beginning being the
// smaller. Records with equal keys keep their order, ascending and descending.
//
// The keys are read once, from the file as it stands before the sort. A part
// that reaches before or beyond its own record takes the bytes the file holds
// there: the neighbouring record in its old place, the header, the bytes after
// the last record. Of a part that reaches before the start of the file or past
// its end only the bytes within the file are taken (a part wholly outside is
// empty). A part of length 0 or less is empty.
//
// The header (the bytes before the first record) and whatever follows the last
// whole record are copied unchanged. The new file is written beside the old
// one, flushed to disk and renamed over it, keeping its permission bits, so
// that an interruption at any moment leaves the old file or the sorted one.
// Memory: the keys with their entries, at most `speicher` bytes, and the
// read window; once the keys are ordered, the new places take their room and
// the rest of it is the window and the copy buffer of the write phase (at
// most `kopierpuffer` bytes): with keys smaller than their records that is
// less than the file, which is copied in several passes then. When the keys do not fit, runs of keys with their records are sorted
// into temporary files beside the data file and merged: every file is then
// read and written front to back, the data file included.
#ifndef DATA_SORT_KERN_H
#define DATA_SORT_KERN_H

#include "platform/grenzen.h"
#include "platform/typen.h"

typedef struct Sortteil {
    int16 pos;     // offset within the record
    int16 laenge;  // at most this many bytes
} Sortteil;

// The three steps of a sort, each shown in per cent while it runs.
enum Sortschritt { sortschritt_lesen, sortschritt_ordnen, sortschritt_schreiben };

// Told the step and its per cent each time the per cent changes.
typedef void (*Sortmelder)(int schritt, int prozent);

typedef struct Sortauftrag {
    dateipos bas;     // offset of the first record
    dateipos sl;      // record length
    dateipos anzahl;  // record count; only the whole records the file holds are sorted
    Sortteil teile[3];
    int aufsteigend;
    // Buffer sizes in bytes: the copy buffer of the write phase at most (a
    // larger file is copied in several passes) and the window that the keys
    // are read through. Tests make them small to walk every path with small files.
    int32 kopierpuffer;
    int32 lesefenster;
    // The buffer each run file is written and read through; a sort takes at
    // most a 64th of its working memory for it (at least 512 bytes).
    int32 laufpuffer;
    // The working memory of the ordering in bytes: the keys with their
    // entries, or, when they do not all fit, as many as do, sorted into a
    // run file each and then merged. Tests make it small to merge.
    int32 speicher;
    // Runs merged at once at most (each an open file); twice as many
    // are kept before they are merged while the keys are read. Tests make it
    // small to merge often.
    int faecher;
    Sortmelder fortschritt;  // NULL: nothing is told
} Sortauftrag;

// A sort of no records with the system's buffer sizes, ascending, untold.
void sortauftrag_anfangen(Sortauftrag* a);

enum Sortausgang {
    sortausgang_unberuehrt,  // nothing to do: fewer than two records, or already in order
    sortausgang_sortiert,    // the file now holds the records in the new order
    sortausgang_fehler       // not sorted and not touched; `grund` says why
};

enum { SORTGRUND_RAUM = 81 };

typedef struct Sortergebnis {
    int ausgang;                  // a Sortausgang
    char grund[SORTGRUND_RAUM];   // a German text in code page 437, for the status line
} Sortergebnis;

// The number of records that are sorted: `anzahl`, limited to the whole
// records of length `sl` that a file of `dateilaenge` bytes holds from `bas` on.
dateipos sort_satzzahl(dateipos anzahl, dateipos bas, dateipos sl, dateipos dateilaenge);

// Whether the file `datei` may be written anew by a sort: a regular file,
// writable, without other names. Its real name (a link followed) into `name`
// (PFADRAUM bytes); when it may not, `e` holds the failure.
int sort_zulassen(const char* datei, char* name, Sortergebnis* e);
// The failure "Nicht sortiert: <grund> !" into `e`.
void sort_fehlschlag(Sortergebnis* e, const char* grund);

// Sorts the file `datei` as `auftrag` says; the outcome into `ergebnis`.
void sortiere(const char* datei, const Sortauftrag* auftrag, Sortergebnis* ergebnis);

#if !KLEINER_CODE
// The sort of `auftrag->anzahl` records of `auftrag->sl` bytes in memory,
// every part within its record (`bas` is not used), handed over one after
// the other: they are ordered as sortiere orders a file's.
typedef struct Speichersort Speichersort;
// Room for the keys of all the records: NULL when memory does not hold it.
Speichersort* speichersort_anfangen(const Sortauftrag* auftrag);
// Takes the key of the next record from its bytes at `satz`.
void speichersort_nehmen(Speichersort* s, const unsigned char* satz);
// Takes the key of record `r` from its bytes at `satz`, with no progress
// told: threads may take different records at once.
void speichersort_setzen(Speichersort* s, uint32 r, const unsigned char* satz);
// Tells the progress of `getan` records taken by speichersort_setzen, which
// are then the first `getan` records of the sort (one thread alone calls it).
void speichersort_stand(Speichersort* s, dateipos getan);
// Orders the records taken and frees `s`: their numbers, in the new order,
// into a new table `*folge` for the caller to free. 1 when the order is not
// the old one, 0 when it is, -1 (and NULL) when the table finds no memory.
int speichersort_ordnen(Speichersort* s, uint32** folge);
// Frees `s` (NULL too) unordered.
void speichersort_verwerfen(Speichersort* s);
#endif

#endif
