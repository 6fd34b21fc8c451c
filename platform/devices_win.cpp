// The outputs on Windows: the devices keep their old names there.
#ifdef _WIN32
#include "platform/devices.h"

namespace balko::geraete {

std::string ersatz_ausgabe[6];
int ersatz_status = -1;

namespace {
const char* const geraet[6] = {"PRN", "LPT1", "LPT2", "COM1", "COM2", "druck.dat"};
}

std::string ausgabe(int schnittstelle) {
    if (schnittstelle < 0 || schnittstelle > 5) return {};
    if (!ersatz_ausgabe[schnittstelle].empty()) return ersatz_ausgabe[schnittstelle];
    return geraet[schnittstelle];
}

// The same conversions as on the other systems, so that the program and its
// tests have them everywhere; Windows itself reports no port status.
int bios_von_parallel(int roh) { return (roh & 0xF8) ^ 0x48; }

int bios_von_usb(int roh) {
    int bios = 0x80;
    if (roh & 0x20) bios |= 0x20;
    if (roh & 0x10) bios |= 0x10;
    if (!(roh & 0x08)) bios |= 0x08;
    return bios;
}

// Windows gives a program no status of a parallel port: the printer counts
// as ready, and a failing write reports the fault instead.
int druckerstatus() { return ersatz_status >= 0 ? ersatz_status : 0x90; }

}  // namespace balko::geraete
#endif
