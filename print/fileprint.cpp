#include "print/print.h"

namespace balko {

void barcode() {}

}  // namespace balko
