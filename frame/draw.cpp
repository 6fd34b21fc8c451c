#include "frame/frame.h"

namespace balko {

void zeile(int16, int16, const char*, int16) {}
void box(int16, int16, int16, int16, int16, int16) {}
void lz() {}
void loeschen() {}
void bildschirm() {}
void copywrite() {}
void eigner_text(char (&)[17]) {}
void warten() {}
void meldung(int16, const char*) {}

}  // namespace balko
