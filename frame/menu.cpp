#include "frame/frame.h"

namespace balko {

void menue() {}

}  // namespace balko
