// The outputs on Windows: the devices keep their old names there.
#ifdef _WIN32
#include "platform/devices.h"

#include <cstdio>


namespace {
const char* const geraet[6] = {"PRN", "LPT1", "LPT2", "COM1", "COM2", "druck.dat"};
}

const char* geraet_name(int schnittstelle) {
    if (schnittstelle < 0 || schnittstelle > 5) return "";
    if (geraet_ersatz_ausgabe[schnittstelle][0]) return geraet_ersatz_ausgabe[schnittstelle];
    return geraet[schnittstelle];
}

// Windows opens its devices (PRN, LPT1, COM1) by name as it opens files: an
// output there is written as the file of its name is.
int geraet_ist_geraet(const char* name) {
    (void)name;
    return 0;
}

FILE* geraet_oeffnen(const char* name) { return std::fopen(name, "wb"); }

// A missing device shows only when it is opened.
int geraet_da(const char* name) {
    (void)name;
    return 1;
}

// Windows gives a program no status of a parallel port: the printer counts
// as ready, and a failing write reports the fault instead.
int geraet_druckerstatus(int schnittstelle) {
    (void)schnittstelle;
    return geraet_ersatz_status >= 0 ? geraet_ersatz_status : drucker_bereit;
}

#endif
