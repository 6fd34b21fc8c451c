#include "data/data.h"

namespace balko {

void headerlesen(int16) {}
bool ist_dbase(const char*) { return false; }
void dzfeld(int32, int32, char* ziel, int) { ziel[0] = 0; }

}  // namespace balko
