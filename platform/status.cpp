// The printer status in the form the PC BIOS reported it, the same on every
// system, and the test hooks of the outputs.
#include <sstream>

#include "platform/devices.h"
#include "platform/druckdienst_system.h"

char geraet_ersatz_ausgabe[6][PFADRAUM];
int geraet_ersatz_status = -1;

// Bits 3 and 6 of the status register are inverted in the BIOS form; the
// undefined low bits are cleared.
int geraet_bios_von_parallel(int roh) { return (roh & 0xF8) ^ 0x48; }

// A USB printer's port status has no busy or acknowledge bit.
int geraet_bios_von_usb(int roh) {
    int bios = 0x80;
    if (roh & 0x20) bios |= 0x20;
    if (roh & 0x10) bios |= 0x10;
    if (!(roh & 0x08)) bios |= 0x08;
    return bios;
}

namespace druckdienst {

namespace {

// The three answers the readiness test tells apart.
constexpr int bereit = drucker_bereit, nicht_bereit = drucker_gestoert, kein_papier = drucker_ohne_papier;

// A state reason with its severity ("media-empty-error") is the reason itself.
std::string ohne_schwere(const std::string& grund) {
    for (const char* schwere : {"-error", "-warning", "-report"}) {
        std::string s = schwere;
        if (grund.size() > s.size() && grund.compare(grund.size() - s.size(), s.size(), s) == 0)
            return grund.substr(0, grund.size() - s.size());
    }
    return grund;
}

bool papier_fehlt(const std::string& gruende) {
    std::istringstream liste(gruende);
    for (std::string grund; std::getline(liste, grund, ',');) {
        std::string g = ohne_schwere(grund);
        if (g == "media-empty" || g == "media-needed") return true;
    }
    return false;
}

}  // namespace

// A stopped queue or one that refuses jobs is not ready; a busy one is, the
// service queues the job.
int bios_von_ipp(int zustand, const std::string& gruende, bool nimmt_an) {
    constexpr int angehalten = 5;
    if (papier_fehlt(gruende)) return kein_papier;
    if (zustand == angehalten || !nimmt_an) return nicht_bereit;
    return bereit;
}

int bios_von_spooler(std::uint32_t status, std::uint32_t attribute) {
    if (status & spooler::papier_aus) return kein_papier;
    if ((status & (spooler::offline | spooler::pausiert)) || (attribute & spooler::offline_arbeiten))
        return nicht_bereit;
    return bereit;
}

}  // namespace druckdienst
