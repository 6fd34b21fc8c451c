#include "print/print.h"

namespace balko {

void openprinter() {}
void closeprinter() {}
void druckerpruef() {}

}  // namespace balko
