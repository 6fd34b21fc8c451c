// The system's printer: the default destination of the print service (on
// Linux the one libcups finds by its own rules, on Windows the spooler's
// default printer). It takes a print as one job of raw bytes, exactly the
// stream that "druck.dat" would receive.
//
// The stream is collected in a spool file and goes to the service only when
// it is complete, so that a print that is ended early or fails never leaves
// half a job in the queue.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace druckdienst {

enum class Ziel {
    kein_dienst,    // no print service answers
    kein_standard,  // it answers, but has no default destination
    gefunden,       // the default destination is known and held until the job ends
};

// Asks the print service for its default destination.
Ziel verbinden();

// The state of that destination in the BIOS form of the printer status
// (0x90 ready, 0x18 not ready, 0x38 out of paper).
int status();

// A temporary file that takes the job until it is sent; none when it cannot be made.
std::FILE* spool();

// Sends what was written into `spool` as one raw job under `titel` (code page
// 437) to the destination, then closes the spool and the connection. False
// when the job did not go whole: then it is cancelled and nothing prints.
bool senden(std::FILE* spool, const std::string& titel);

// Closes the spool and the connection without a job.
void verwerfen(std::FILE* spool);

// --- Each system's part behind senden and verwerfen ---------------------------
namespace plattform {
bool verbunden();  // a destination is held
// One raw job of the spool's bytes from where it stands; false when it did not go whole.
bool auftrag(std::FILE* spool, const std::string& titel);
void trennen();    // lets go of the destination
}  // namespace plattform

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
