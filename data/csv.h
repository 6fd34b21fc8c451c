// CSV files as data files: delimited text whose first line names the fields.
// The reader gives them the record interface of a table (satz.h): the field
// list, record k, the record count, so that the field choice, the browser,
// the print and the sort are those of a table.
//
// The separator is the one of semicolon, comma and tab that the first line
// holds most often (a semicolon on a tie). A field may be quoted with '"'; a
// doubled quote inside is one quote, and a quoted field may hold separators
// and line breaks. Lines end in CR LF or LF; empty lines are no records; a
// UTF-8 byte order mark is skipped, and an end-of-file byte at the start of a
// line ends the data. The code page is what the text of the fields says
// (zeichensatz_raten), Windows-1252 on a tie; the field choice may set
// another. A line of more than feldzahl_max fields refuses the file. On DOS
// at most marken_max records are read: one more than a job takes, so that a
// job can tell that there are more; the other systems read every record. A record is read
// by passing over the ones before it from the last one read, or from the
// first: the browser and the print read forwards.
#ifndef DATA_CSV_H
#define DATA_CSV_H

#include "data/codepage.h"
#include "data/data.h"
#include "data/sort_kern.h"
#include "frame/state.h"

// Reads the CSV file `dz` for the field choice (csv_kopflesen): its first
// line into the field list, its records counted; false for a file that cannot
// be read as CSV or gives `zweck` nothing to work on (with its message).
int csv_oeffnen(enum Zweck zweck);
// The layout of the chosen fields: a record is found by its number, and its
// fields lie one after the other in the sort's index.
void csv_lage(void);

// The open CSV file as csv_kopflesen read it.
typedef struct Csvdatei {
    int trenner;
    dateipos kopf;       // where the first line begins (after a byte order mark)
    int crlf;            // the first line ends in CR LF
    int16 felder;        // the fields the first line names
    int satzzahl;        // the records, on DOS at most marken_max
    dateipos erster;     // where record 0 begins (the bytes before it are the first line)
    dateipos ende;       // where the data ends (the bytes from there on follow the last record)
    int naechster;       // the record after the one read last, and
    dateipos danach;     // where it is sought
    int32 zeile;         // lines passed, for the messages
    Textprobe probe;     // what the text so far says of its code page
#if CSV_OHNE_GRENZE
    // Where record k begins, for k up to satzzahl (there: where the data
    // ends), as the open's pass found it; NULL when memory did not hold it or
    // a place does not fit 32 bits. The sort takes it over.
    uint32* anfaenge;
    dateipos anfaenge_raum;  // the places it has room for
#endif
} Csvdatei;
extern Csvdatei csvdatei;

// The names of the first line into the field list, in the code page
// `datenlage.zeichensatz`; false when every name is empty.
int csv_namen_lesen(void);

// The three chosen fields of record k (from 0), as csv_weiter reads them,
// each into room for feldraum bytes; 0 when the record holds more fields than the
// first line names.
int csv_felder(dateipos k, char* nummer, char* preis, char* menge_text);

// The record at `stelle` read into its chosen fields, from the code page
// `datenlage.zeichensatz` into code page 437 (the
// characters replaced counted in datenlage.ersetzte_zeichen), as csv_felder reads
// them (`passt` 0 as its answer would be); gives where the next record begins.
dateipos csv_weiter(dateipos stelle, char* nummer, char* preis, char* menge_text, int* passt);

#if CSV_OHNE_GRENZE
// The three chosen fields (`nummer`, counted from 0) of the record whose
// `n` bytes lie at `b` (the bytes up to where the next record begins), as
// csv_weiter reads them into `ziel` with the separator `trenner`, in code
// page 437; gives the characters replaced. It writes no state, so threads
// may read records at once.
int32 csv_satz_teilen(const unsigned char* b, size_t n, int trenner, const int16 nummer[3], char* const ziel[3]);
#endif

// Sorts the CSV file `name`, read by csv_kopflesen, by the chosen fields as
// the sort kernel sorts a table (their code page 437 text, each padded with
// blanks to its widest value, joined); the first line stays first, every
// record keeps its bytes. `auftrag` holds the
// direction, the progress and the three keys as csv_kopflesen left them in
// nrpos, preispos, mengepos and the lengths of the chosen fields.
void csv_sortieren(const char* name, const Sortauftrag* auftrag, Sortergebnis* e);

#endif
