// Each system's part of the print service (platform/druckdienst.cpp for
// libcups, platform/druckdienst_win.cpp for the spooler) behind the functions
// of platform/druckdienst.h, and the printer states in BIOS form.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/druckdienst.h"

namespace druckdienst {

namespace plattform {
Dienstziel verbinden();  // asks for the default destination and holds it
int status();            // the destination's state in BIOS form
std::FILE* spool();      // a temporary file for the job
bool verbunden();        // a destination is held
// One raw job of the spool's bytes from where it stands; unless it is
// angenommen, nothing of it stays in the queue.
Dienstausgang auftrag(std::FILE* spool, const std::string& titel);
void trennen();          // lets go of the destination
}  // namespace plattform

// How long an exchange with the service may go without an answer or without
// taking bytes before the service counts as silent; tests make it short.
extern int wartezeit_ms;

// The shared library of the print service, loaded when PRN is first used
// (Linux); tests name one that is missing.
extern const char* bibliothek;

// --- The states in BIOS form, the same on every system ------------------------

// An IPP destination: its printer-state (3 idle, 4 processing, 5 stopped), its
// printer-state-reasons (keywords separated by commas) and whether it accepts jobs.
int bios_von_ipp(int zustand, const std::string& gruende, bool nimmt_an);

// The spooler's printer state and attribute bits, as PRINTER_INFO_2 gives them.
namespace spooler {
inline constexpr std::uint32_t pausiert = 0x1;         // PRINTER_STATUS_PAUSED
inline constexpr std::uint32_t papier_aus = 0x10;      // PRINTER_STATUS_PAPER_OUT
inline constexpr std::uint32_t offline = 0x80;         // PRINTER_STATUS_OFFLINE
inline constexpr std::uint32_t beschaeftigt = 0x200;   // PRINTER_STATUS_BUSY
inline constexpr std::uint32_t druckt = 0x400;         // PRINTER_STATUS_PRINTING
inline constexpr std::uint32_t offline_arbeiten = 0x400;  // PRINTER_ATTRIBUTE_WORK_OFFLINE
}  // namespace spooler
int bios_von_spooler(std::uint32_t status, std::uint32_t attribute);

}  // namespace druckdienst
