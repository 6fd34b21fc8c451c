// The outputs under this system's names, and the printer status in the form
// the PC BIOS reported it.
#pragma once

#include <string>

namespace geraete {

// The device or file that output `schnittstelle` (0-5) opens; empty outside 0-5.
std::string ausgabe(int schnittstelle);

// The status of the first parallel port as the BIOS gave it: 0x90 is ready.
// Where this system offers no status the printer counts as ready.
int druckerstatus();

// For tests: a device in place of output n, and a fixed status (-1: none).
extern std::string ersatz_ausgabe[6];
extern int ersatz_status;

// BIOS form of the status register of a parallel port, and of the port status
// byte of a USB printer (which has no busy or acknowledge bit).
int bios_von_parallel(int roh);
int bios_von_usb(int roh);

}  // namespace geraete
