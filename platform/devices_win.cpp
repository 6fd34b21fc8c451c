// The outputs on Windows: the devices keep their old names there.
#ifdef _WIN32
#include "platform/devices.h"

namespace geraete {

namespace {
const char* const geraet[6] = {"PRN", "LPT1", "LPT2", "COM1", "COM2", "druck.dat"};
}

std::string ausgabe(int schnittstelle) {
    if (schnittstelle < 0 || schnittstelle > 5) return {};
    if (!ersatz_ausgabe[schnittstelle].empty()) return ersatz_ausgabe[schnittstelle];
    return geraet[schnittstelle];
}

// Windows gives a program no status of a parallel port: the printer counts
// as ready, and a failing write reports the fault instead.
int druckerstatus() { return ersatz_status >= 0 ? ersatz_status : 0x90; }

}  // namespace geraete
#endif
