#include "frame/frame.h"

namespace balko {

void programm() {}
void init() {}

}  // namespace balko
