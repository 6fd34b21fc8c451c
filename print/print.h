// Printing: output port, label dispatcher, both renderers, print jobs.
#ifndef PRINT_PRINT_H
#define PRINT_PRINT_H

#include "frame/state.h"


void openprinter(void);
void closeprinter(void);
void druckerpruef(void);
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
void direkt2(void);
void nachdruck(void);
void barcode(void);

#endif
