// Printing: output port, label dispatcher, both renderers, print jobs.
#ifndef PRINT_PRINT_H
#define PRINT_PRINT_H

#include "frame/state.h"


// Opens the output of `schnittstelle` as PRINTER; false (after the message)
// when it cannot be opened.
int openprinter(void);
// Closes PRINTER; a stream that went wrong is reported.
void closeprinter(void);
// The printer's readiness before a job; false (after the message) when it is
// not ready.
int druckerpruef(void);
// What the next print is ("Probedruck", a file's name): the print service
// lists the job under it.
void auftragsname(const char* was);
// The user ended the print: a print service's job is dropped, not sent.
void druckabbruch(void);

void drucken(void);
void zdrucken1(void);
void zdrucken2(void);
void schritt(void);
void vorschub(void);
void vorschub2(int16 zahl);
void balken(unsigned char* ptab);
void keinbalken(unsigned char* ptab);

void probe(void);
void direkt(void);
void direkt1(void);
// The job's settings screen (country and company number, text, lanes,
// currency); true when PgDn took it, false after Esc.
int direkt2(void);
void nachdruck(void);
void barcode(void);

#endif
