#include "frame/frame.h"

namespace balko {

void tastatur() {}
void eingabe(int16, int16) {}
void wandel(std::uint8_t*, int) {}
void abfrage(int16, int16, int16) {}
void feld_lesen(int16, int16, int, char*) {}
int32 zahl(const char*) { return 0; }
void kopiere_text(char*, const char*, int) {}

}  // namespace balko
