#include "frame/frame.h"

namespace balko {

void farbenein() {}

}  // namespace balko
