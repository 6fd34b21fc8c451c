#include "print/print.h"

namespace balko {

void probe() {}
void direkt() {}
void direkt1() {}
void direkt2() {}
void nachdruck() {}

}  // namespace balko
