#include "print/print.h"

namespace balko {

void zdrucken2() {}
void vorschub2(int16) {}

}  // namespace balko
