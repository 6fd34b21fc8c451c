// Where the records of the data file lie. The browser, the file print and
// the sort find every record through these few functions and the field layout
// (datenlage), so that all of them
// agree on where the data ends.
#ifndef DATA_SATZ_H
#define DATA_SATZ_H

#include "frame/state.h"
#include "platform/grenzen.h"

// The end-of-file byte that closes a dBASE table (and, by custom, an ASCII file).
enum { dateiende_zeichen = 26 };

// Measures the open data file; a pass over its records begins with it. A file
// that cannot be measured counts as empty.
void dz_messen(void);
// The length measured last.
dateipos dz_laenge(void);

// The byte of the data file at `offset`, or -1 beyond either end of the file.
int dz_byte(dateipos offset);
#if !KLEINER_CODE
// The bytes of the data file from `offset` on that its read window holds (the
// window moved there when it does not), as dz_byte gives them, their number
// into `n`; 0 of them beyond the file. They stay until the next read.
const unsigned char* dz_bytes(dateipos offset, size_t* n);
#endif

// The record count of the open table's header, or -1 for a data file that has
// none. The dBASE reader sets it, the ASCII layout clears it; satz_da stops at
// it, so that the browser, the print and the sort end at the same record.
void kopfzahl_setzen(dateipos anzahl);
dateipos kopfzahl(void);

// The open data file and where its records and their fields lie, written by
// data/ alone: its readers set the layout, ascii_anfangen gives the typed
// ASCII layout its start values, and the options file loads and saves that
// layout through data/'s table of it (settings/gespeichert.h). Other folders
// read it through daten_lage().
typedef struct Datenlage {
    FILE* dz;                     // the data file the browser, the print or the sort reads
    int32 sl;                     // the length of a record
    int32 bas;                    // where record 0 begins
    int32 basis;                  // where record 0 begins as the table's header says
    int32 sz;                     // the records: the header's count, or the file's length until the layout divides it
    int32 nrpos, preispos, mengepos;  // where the three chosen fields begin within a record
    int16 dbflaenge[feldzahl_max];    // the length of each field of the field list
    int16 dl;                     // the fields of the field list
    int16 wal[3];                 // the three chosen fields, counted from 1
    int csv;                      // a CSV file, whose record k has the offset k
    int zeichensatz;              // the code page of a file of fixed records (zeichensatz_437, 0, at the start)
    int unbrauchbar;              // the record felder_lesen read last holds more fields than its CSV file's first line names
    int32 ersetzte_zeichen;       // the characters code page 437 lacks, replaced by felder_lesen since this was set to 0
    char ascii[7][13];            // the layout of an ASCII file as typed: number, price and quantity (start, length), the record length
} Datenlage;
extern Datenlage datenlage;
// What other folders read of it.
#define daten_lage() ((const Datenlage*)&datenlage)

// Opens `name` as the data file (a regular file only): the stream, or NULL
// when it cannot be read.
FILE* dz_oeffnen(const char* name);
// Closes the data file if one is open: 0, or EOF when closing it failed.
int dz_schliessen(void);
// Starts the count of replaced characters anew.
void ersetzte_zeichen_vergessen(void);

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

#endif
