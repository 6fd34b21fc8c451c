// Barcode engine: EAN digits and check digit, driver file, label format dialog.
#pragma once

#include "frame/state.h"

namespace balko {

void umrech();
void pruef();

// Parity of the six left digits by the first digit: 0 set A (L), 1 set B (G).
extern const int16 paritaet[10][6];

void ddateioeffnen();
void steuern(int32 adresse);
void etiparalesen(int32 adresse);
void vorarbeit();

void format();

}  // namespace balko
