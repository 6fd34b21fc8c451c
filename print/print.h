// Printing: output port, label dispatcher, both renderers, print jobs.
#pragma once

#include "frame/state.h"


void openprinter();
void closeprinter();
void druckerpruef();
// What the next print is ("Probedruck", a file's name): the print service
// lists the job under it.
void auftragsname(const char* was);
// The user ended the print: a print service's job is dropped, not sent.
void druckabbruch();

void drucken();
void zdrucken1();
void zdrucken2();
void schritt();
void vorschub();
void vorschub2(int16 zahl);
void balken(int16* ptab);
void keinbalken(int16* ptab);

void probe();
void direkt();
void direkt1();
void direkt2();
void nachdruck();
void barcode();

