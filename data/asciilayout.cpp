#include "data/data.h"

namespace balko {

void ascii(int16) {}

}  // namespace balko
