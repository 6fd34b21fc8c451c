#include "settings/settings.h"

namespace balko {

void filecopy() {}

}  // namespace balko
