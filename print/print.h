// Printing: output port, label dispatcher, both renderers, print jobs.
#ifndef PRINT_PRINT_H
#define PRINT_PRINT_H

#include "frame/state.h"

// The print job: what the entry screens, the options file and a data file's
// records give, and the rows the dispatcher queues from it. print/ keeps it
// and gives the options file its stored texts (settings/gespeichert.h); the
// code (ean) is made by barcode/'s umrech. Other folders read it through
// auftragswerte().
typedef struct Druckauftrag {
    char eanst[13];                  // the country number as typed (blanks at the start)
    char eananfangst[13];            // the company number as typed
    char firma[feldraum];            // the text of the label
    char etizahlst[13];              // the lanes as typed
    char mengest[13];                // the quantity as typed
    char artpreis[feldraum];         // the price of the label
    char artnummer[feldraum];        // the article number
    char waest[13];                  // the currency as typed
    int16 etizahl;                   // the lanes of a row
    int32 eananfang;                 // the company number
    char waehrung[13];               // the currency as printed: waest up to its first blank
    int16 ean[13];                   // the code's thirteen digits, ean[0] the country number
    char artmenge[feldraum];         // the quantity as text
    int16 menge;                     // the labels to print
    int16 rest;                      // the labels of the last, shorter row
    int16 g;                         // the lanes of the row being queued
    int16 tean[10][13];              // the queued lanes: their codes,
    char tfirma[10][7];              // their texts
    char tartpreis[10][preisraum];   // and their prices
    int16 s_schluss;                 // the article screen ended with Esc
} Druckauftrag;
extern Druckauftrag auftrag;
// What other folders read of the job.
#define auftragswerte() ((const Druckauftrag*)&auftrag)
// The job a run starts with, before the options file gives its stored texts.
void auftrag_anfangen(void);


// Opens the output `schnittstelle` (schnittstelle_prn ..) as PRINTER; false
// (after the message) when it cannot be opened.
int openprinter(int schnittstelle);
// Closes PRINTER (nothing when it is closed already); a stream that went
// wrong is reported.
void closeprinter(void);
// The readiness of the printer at the output `schnittstelle` before a job;
// false (after the message) when it is not ready.
int druckerpruef(int schnittstelle);
// What the next print is ("Probedruck", a file's name): the print service
// lists the job under it. Without a print service there is nothing to name.
#if DRUCKDIENST
void auftragsname(const char* was);
#else
#define auftragsname(was) ((void)(was))
#endif
// The user ended the print: a print service's job is dropped, not sent.
void druckabbruch(void);

// The dispatcher: shows the article in the information field, queues `menge`
// labels of it lane by lane and prints every full row; a waiting Esc sets
// `ausgabe.druck_angehalten` (the file print clears it before its records).
void drucken(void);
// The dispatcher without the information field (a file print shows it with
// its progress).
void etiketten_einreihen(void);
// The end of each call of the dispatcher: slot 175, which may end a page.
void aufruf_beenden(void);
// Moves the dot-matrix head to column `tabges` of the row.
void schritt(int16 tabges, const Geometrie* geo);
// One dot-matrix feed of `zv` units.
void vorschub(const Geometrie* geo);
// A page-printer vertical move of `zahl` dots.
void vorschub2(int16 zahl);
// One bar module: `druckmax` cells of the page printer's row buffer from
// `ptab` on, or with `ptab` NULL one of the dot-matrix lowest band, added to
// the pass being made.
void balken(unsigned char* ptab, const Geometrie* geo);
// One space module, as `balken` places a bar.
void keinbalken(unsigned char* ptab, const Geometrie* geo);

// "Probedruck": one row of placeholder labels after the settings screen.
void probe(void);
// "Direkteingabe": the settings and article screens, then the labels of the
// article in their quantity.
void direkt(void);
// The article screen (quantity, price, article number); Esc sets `s_schluss`.
void direkt1(void);
// The job's settings screen (country and company number, text, lanes,
// currency); true when PgDn took it, false after Esc.
int direkt2(void);
// The last, shorter row of a job: the `rest` labels left in the queue, on
// the geometry of the job's lanes, which stay as the user gave them.
void nachdruck(void);
// "Datei drucken": the labels of the marked records of the data file `dateiname`.
void barcode(void);

#endif
