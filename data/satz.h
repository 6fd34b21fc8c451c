// Where the records of the data file `dz` lie. The browser, the file print and
// the sort find every record through these few functions and the field layout
// (bas, sl, nrpos, preispos, mengepos, dbflaenge, wal), so that all of them
// agree on where the data ends.
#pragma once

#include <cstdint>

#include "frame/state.h"


using int64 = std::int64_t;

// The end-of-file byte that closes a dBASE table (and, by custom, an ASCII file).
inline constexpr int dateiende_zeichen = 26;

// Measures the open data file; a pass over its records begins with it. A file
// that cannot be measured counts as empty.
void dz_messen();
// The length measured last.
int64 dz_laenge();

// The byte of the data file at `offset`, or -1 beyond either end of the file.
int dz_byte(int64 offset);

// The record count of the open table's header, or -1 for a data file that has
// none. The dBASE reader sets it, the ASCII layout clears it; satz_da stops at
// it, so that the browser, the print and the sort end at the same record.
void kopfzahl_setzen(int64 anzahl);
int64 kopfzahl();

// Is there a record at `offset`? Only when it lies whole within the file and
// does not begin with the end-of-file byte: a data file without that byte ends
// at its physical end, and a trailing part shorter than `sl` is no record.
// Nor is a record past the header's count.
bool satz_da(int64 offset);

// The offset of record k (counted from 0): bas + k * sl, without overflow.
int64 satz_offset(int32 k);

// The three chosen fields of the record at `offset`: article number (or sort
// key 1), price (key 2) and quantity (key 3), each with the length of its
// chosen field. Each target has room for feldraum bytes.
void felder_lesen(int64 offset, char* nummer, char* preis, char* menge_text);

