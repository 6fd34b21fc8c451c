#include "print/print.h"

namespace balko {

void drucken() {}
void zdrucken1() {}
void schritt() {}
void vorschub() {}
void balken(int16*) {}
void keinbalken(int16*) {}

}  // namespace balko
