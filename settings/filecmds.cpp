#include "settings/settings.h"

namespace balko {

void filecopy() {}
void ueberpruef() {}

}  // namespace balko
