// Label data sources: dBASE tables, fixed-width ASCII files, the record
// browser and the sort.
#ifndef DATA_DATA_H
#define DATA_DATA_H

#include "frame/state.h"

// What a field choice or a layout is for: the sort's three keys, or the
// print's article number, price and quantity.
enum Zweck { zweck_sortieren, zweck_drucken };

// Reads the header of the dBASE table `dz` and lets the user choose its three
// fields from the field list, for `zweck`. Sets the field layout and gives true; false after
// Esc or a header that describes no table (with its message). A CSV file
// (by the name in `dateiname`) is read by csv_kopflesen instead.
int headerlesen(enum Zweck zweck);
// The same for the CSV file `dz`: its first line read, its three fields
// chosen, the layout set; false after Esc or for a file that cannot be read
// as CSV (with its message).
int csv_kopflesen(enum Zweck zweck);
// The field choice of headerlesen over the field names it gave the list
// (feldname_eintragen, `dl` fields, 100 at most):
// `wal` set, and true, or false after Esc.
int felder_waehlen(enum Zweck zweck);
// The layout dialog of a fixed-width ASCII file: start and length of three
// fields and the record length, labelled for `zweck`. True when PgDn took the layout, false after Esc.
int ascii(enum Zweck zweck);
// The layout a run starts with, before the options file gives the stored one: every value 000000.
void ascii_anfangen(void);
// Whether the open ASCII file `dz` is a whole number of records of the
// length `sl`, a final end-of-file byte aside. Otherwise a message names the
// record length and the likely cause.
int ascii_laenge_pruefen(void);

// The marks of the records that are to be printed, one bit a record: room
// for marken_max records, where a CSV file is printed whole as many as
// marken_raum made room for (none in a Marken of zeros).
enum { marken_max = 30000 };
typedef struct Marken {
#if CSV_OHNE_GRENZE
    unsigned char* bits;
    int32 raum;  // the records there are marks for
#else
    unsigned char bits[marken_max / 8];
#endif
} Marken;
#if CSV_OHNE_GRENZE
// Room for the marks of `anzahl` records (at least marken_max); false when
// the memory does not hold them.
int marken_raum(Marken* m, int32 anzahl);
#endif
// Every record marked (1) or none (0).
void marken_alle(Marken* m, int an);
// Whether record k (counted from 0) is marked.
int ist_markiert(const Marken* m, int32 k);
// Marks record k, or takes its mark off.
void marke_umschalten(Marken* m, int32 k);
// The record browser: pages through the records of `dz` from `basis`, at most
// *zmax of them (which it lowers to the records it met at the end), RETURN
// taking a mark off or putting it back. A record number is an int: 16 bits
// hold DOS's limit, and the other systems' CSV files take 32.
void listen(Marken* marken, int* zmax);
// The command "sortieren": a data file chosen, its three keys and the
// direction, the file sorted in place.
void sortieren(void);

// What the whole name of a data file (blanks inside it included, trailing
// ones aside) says it is: a CSV file when it ends in ".csv" in any case, a
// dBASE table when its third character from the end is a 'D' or 'd', and an
// ASCII file otherwise.
enum Datenart { datenart_ascii, datenart_dbase, datenart_csv };
int datenart(const char* name);

// Reads a field of the data file `dz`: at most `laenge` bytes from `offset`,
// a line feed ending it early (and staying part of it), bytes beyond the end
// of the file read as nothing. `ziel` has room for `raum` bytes.
void dzfeld(dateipos offset, dateipos laenge, char* ziel, int raum);

#endif
