// The printer status in the form the PC BIOS reported it, the same on every
// system, and the test hooks of the outputs.
#include "platform/devices.h"

namespace balko::geraete {

std::string ersatz_ausgabe[6];
int ersatz_status = -1;

// Bits 3 and 6 of the status register are inverted in the BIOS form; the
// undefined low bits are cleared.
int bios_von_parallel(int roh) { return (roh & 0xF8) ^ 0x48; }

// A USB printer's port status has no busy or acknowledge bit.
int bios_von_usb(int roh) {
    int bios = 0x80;
    if (roh & 0x20) bios |= 0x20;
    if (roh & 0x10) bios |= 0x10;
    if (!(roh & 0x08)) bios |= 0x08;
    return bios;
}

}  // namespace balko::geraete
