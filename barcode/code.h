// The pieces of the barcode engine that the print jobs share beyond the
// declarations of barcode.h: the module sequence of one symbol, the check
// whether the current numbers fit the code.
#ifndef BARCODE_CODE_H
#define BARCODE_CODE_H

#include "frame/state.h"


// The 95 modules of the symbol of the thirteen digits `ziffern` after its
// quiet zone: 1 bar, 0 space. `unterstes_band`: the digit modules are blank,
// only the guards stay. The six left digits take their parity from the first
// digit.
void module_der_bahn(const int16* ziffern, int unterstes_band, unsigned char* modul);

// Whether the numbers of a job can be encoded: the country number `land`
// 1-9, the company number `firma` 0-999999, the article number `artikel` (a
// text) 0-99999. Which one does not fit, as the reason below (0 when all
// fit).
enum Nummernfehler { nummern_gut, nummernfehler_land, nummernfehler_firma, nummernfehler_artikel };
enum Nummernfehler nummernfehler(int16 land, int32 firma, const char* artikel);

#endif
