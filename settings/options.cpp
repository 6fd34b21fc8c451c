#include "settings/settings.h"

namespace balko {

void optload() {}
void optsave() {}

}  // namespace balko
