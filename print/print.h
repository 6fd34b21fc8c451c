// Printing: output port, label dispatcher, both renderers, print jobs.
#ifndef PRINT_PRINT_H
#define PRINT_PRINT_H

#include "frame/state.h"

// The room of the currency as printed, with its NUL.
enum { waehrungsraum = 13 };

// The print job: what the entry screens, the options file and a data file's
// records give, and the rows the dispatcher queues from it. print/ keeps it:
// the entry screens fill it and hand it down as a parameter to the checks,
// the dispatcher and the last row (barcode/'s umrech writes the code digits
// into the array it is given, `ean`), and it gives the options file its
// stored texts (settings/gespeichert.h). Other folders read it through
// auftragswerte(). On the 8086 a member read through the pointer costs some
// 3 bytes more than one of `auftrag` itself: the entry screens, which own
// the job, read `auftrag`.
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
    char waehrung[waehrungsraum];    // the currency as printed: waest up to its first blank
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

// The geometry a job of `bahnen` lanes prints with: the label block of label
// size `etikett` read (vorarbeit), its lane and row pitch from millimetres
// into the units of the printer kind and mode, the row pitch less what the
// renderer advances by itself. Read anew for every job.
const Geometrie* druckgeometrie(int etikett, int16 bahnen);

// The dispatcher: shows the article of job `a` in the information field,
// queues its `menge` labels lane by lane and prints every full row on the
// geometry `geo` (druckgeometrie); a waiting Esc sets
// `ausgabe.druck_angehalten` (the file print clears it before its records).
void drucken(Druckauftrag* a, const Geometrie* geo);
// The dispatcher without the information field (a file print shows it with
// its progress).
void etiketten_einreihen(Druckauftrag* a, const Geometrie* geo);
// Renders the first `bahnen` queued lanes of job `a` with the renderer of the
// printer kind on geometry `geo`; the queue is empty afterwards (`g` 0).
void reihe_drucken(Druckauftrag* a, const Geometrie* geo, int16 bahnen);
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

// The entry screens fill the job `auftrag` and hand it, with the geometry of
// its label size, to the checks, the dispatcher and the last row.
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
// The last, shorter row of job `a`: the `rest` labels left in the queue, on
// the geometry `geo` of the job's lanes, which stay as the user gave them.
void nachdruck(Druckauftrag* a, const Geometrie* geo);
// "Datei drucken": the labels of the marked records of the data file `dateiname`.
void barcode(void);

// The checks of job `a`, run once after druckgeometrie gave `geo` and before
// anything is sent: lanes 1-10, a row pitch that leaves no negative final
// feed, and a page-printer row that fits the row buffer. A failed check
// shows its message and gives false.
int druck_moeglich(const Druckauftrag* a, const Geometrie* geo);

// The numbers of the code of job `a` (country, company, article): false,
// after a message, when they do not fit.
int nummern_moeglich(const Druckauftrag* a);

// The number fields of the settings screen, and with `mit_artikel` those of
// the article screen and the quantity of job `a`, as the job is about to
// use them: false, after a message naming the first field that does not
// fit. The screens' fields are those of `auftrag`, the job they fill.
int eingaben_moeglich(const Druckauftrag* a, int mit_artikel);

// The characters the header line of a label leaves for the price after the
// text and the currency of job `a`: the label's width at the pitch of the
// header text (the block's, on a page printer its pitch number `ab`) of
// geometry `geo`; 6, the width of today's labels, where the driver gives no
// pitch. At most preisraum - 1.
int preis_zeichen(const Druckauftrag* a, const Geometrie* geo);

// The price of a record (`a->artpreis`) as a label prints it: without
// leading and trailing blanks, right-aligned in six characters as a sample
// price stands (or in the room, when that is less). False, and the price as
// it was, when it is longer than the room.
int preis_einpassen(Druckauftrag* a, const Geometrie* geo);

// The price that the direct entry's six cells and the options file offer
// next: a file's last record may have left a longer one in `auftrag`, which
// they would hold cut; it is dropped, and the field is empty.
void preis_anbieten(void);

// The price of the direct entry fits the label as it stands: false, after a
// message naming the field, when it does not.
int preis_moeglich(const Druckauftrag* a, const Geometrie* geo);

#endif
