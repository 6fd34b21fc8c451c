#include "data/data.h"

namespace balko {

void listen(unsigned char*, int16*) {}

}  // namespace balko
