#include "settings/settings.h"

namespace balko {

void auflisten(int16) {}
void dateisuchen() {}
void etisuchen() {}
void schstsuchen() {}
void pfad_verbinden(char*, int, const char*, const char*) {}

}  // namespace balko
