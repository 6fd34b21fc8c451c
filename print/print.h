// Printing: output port, label dispatcher, both renderers, print jobs.
#pragma once

#include "frame/state.h"

namespace balko {

void openprinter();
void closeprinter();
void druckerpruef();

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

}  // namespace balko
