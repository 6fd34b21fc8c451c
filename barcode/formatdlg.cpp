#include "barcode/barcode.h"

namespace balko {

void format() {}

}  // namespace balko
