#include "barcode/barcode.h"

namespace balko {

void ddateioeffnen() {}
void steuern(int32) {}
void etiparalesen(int32) {}
void vorarbeit() {}

}  // namespace balko
