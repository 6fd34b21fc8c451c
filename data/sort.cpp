#include "data/data.h"

namespace balko {

void sortieren() {}

}  // namespace balko
