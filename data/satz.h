// Where the records of the data file `dz` lie. The browser, the file print and
// the sort find every record through these few functions and the field layout
// (bas, sl, nrpos, preispos, mengepos, dbflaenge, wal), so that all of them
// agree on where the data ends.
#ifndef DATA_SATZ_H
#define DATA_SATZ_H

#include "frame/state.h"

// The end-of-file byte that closes a dBASE table (and, by custom, an ASCII file).
enum { dateiende_zeichen = 26 };

// Measures the open data file; a pass over its records begins with it. A file
// that cannot be measured counts as empty.
void dz_messen(void);
// The length measured last.
dateipos dz_laenge(void);

// The byte of the data file at `offset`, or -1 beyond either end of the file.
int dz_byte(dateipos offset);

// The record count of the open table's header, or -1 for a data file that has
// none. The dBASE reader sets it, the ASCII layout clears it; satz_da stops at
// it, so that the browser, the print and the sort end at the same record.
void kopfzahl_setzen(dateipos anzahl);
dateipos kopfzahl(void);

// What kind of data file `dz` is: a CSV file, whose record k has the offset
// k, or one of fixed records in the code page `dz_zeichensatz`. The readers
// set both with the field layout.
extern int dz_csv, dz_zeichensatz;

// Is there a record at `offset`? Only when it lies whole within the file and
// does not begin with the end-of-file byte: a data file without that byte ends
// at its physical end, and a trailing part shorter than `sl` is no record.
// Nor is a record past the header's count.
int satz_da(dateipos offset);

// The offset of record k (counted from 0): bas + k * sl, without overflow.
dateipos satz_offset(int32 k);

// The three chosen fields of the record at `offset`: article number (or sort
// key 1), price (key 2) and quantity (key 3), each with the length of its
// chosen field, in code page 437. Each target has room for feldraum bytes.
void felder_lesen(dateipos offset, char* nummer, char* preis, char* menge_text);
// The record felder_lesen read last cannot be used: it holds more fields
// than the first line of its CSV file names.
extern int satz_unbrauchbar;
// The characters that code page 437 lacks, replaced by felder_lesen since
// the count was set to 0.
extern int32 ersetzte_zeichen;

#endif
