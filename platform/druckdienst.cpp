// The print service through libcups; platform/druckdienst_win.cpp is the
// Windows form. The server is the one libcups names (CUPS_SERVER, the client
// configuration, the local socket), the destination the one its rules choose
// (the user's default, LPDEST or PRINTER, the server's default).
#ifndef _WIN32
#include "platform/druckdienst_system.h"

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/cp437.h"

namespace druckdienst {

namespace {

// A server that does not answer within this time counts as none.
constexpr int wartezeit_ms = 5000;
constexpr std::size_t stueck = 64 * 1024;

http_t* verbindung = nullptr;
std::string ziel;  // the default destination's name

http_t* anrufen() {
    return ::httpConnect2(::cupsServer(), ::ippPort(), nullptr, AF_UNSPEC, ::cupsEncryption(), 1, wartezeit_ms,
                          nullptr);
}

const char* option(const cups_dest_t* d, const char* name) {
    return ::cupsGetOption(name, d->num_options, d->options);
}

bool gelungen(ipp_status_t s) { return s <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// The job's one document: the whole spool, or false when a part did not go.
// The connection is unusable afterwards when this fails.
bool dokument(std::FILE* spool, int nummer, const std::string& titel) {
    if (::cupsStartDocument(verbindung, ziel.c_str(), nummer, titel.c_str(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE)
        return false;
    std::vector<char> puffer(stueck);
    std::size_t n;
    while ((n = std::fread(puffer.data(), 1, puffer.size(), spool)) > 0)
        if (::cupsWriteRequestData(verbindung, puffer.data(), n) != HTTP_STATUS_CONTINUE) return false;
    if (std::ferror(spool)) return false;
    return gelungen(::cupsFinishDocument(verbindung, ziel.c_str()));
}

// A job whose document broke off is cancelled over a new connection: the
// old one stands in the middle of the document.
void zuruecknehmen(int nummer) {
    plattform::trennen();
    if (http_t* h = anrufen()) {
        ::cupsCancelJob2(h, ziel.c_str(), nummer, 1);
        ::httpClose(h);
    }
}

}  // namespace

void plattform::trennen() {
    if (verbindung) ::httpClose(verbindung);
    verbindung = nullptr;
}

bool plattform::verbunden() { return verbindung != nullptr; }

bool plattform::auftrag(std::FILE* spool, const std::string& titel) {
    std::string name = cp437::als_utf8(titel);
    int nummer = ::cupsCreateJob(verbindung, ziel.c_str(), name.c_str(), 0, nullptr);
    if (nummer <= 0) return false;
    if (dokument(spool, nummer, name)) return true;
    zuruecknehmen(nummer);
    return false;
}

Dienstziel plattform::verbinden() {
    plattform::trennen();
    verbindung = anrufen();
    if (!verbindung) return dienst_keiner;
    cups_dest_t* d = ::cupsGetNamedDest(verbindung, nullptr, nullptr);
    if (!d) {
        plattform::trennen();
        return dienst_kein_standard;
    }
    ziel = d->name;
    ::cupsFreeDests(1, d);
    return dienst_gefunden;
}

int plattform::status() {
    cups_dest_t* d = verbindung ? ::cupsGetNamedDest(verbindung, ziel.c_str(), nullptr) : nullptr;
    if (!d) return bios_von_ipp(IPP_PSTATE_STOPPED, "", false);  // gone since the job began
    const char* zustand = option(d, "printer-state");
    const char* gruende = option(d, "printer-state-reasons");
    const char* nimmt_an = option(d, "printer-is-accepting-jobs");
    int bios = bios_von_ipp(zustand ? std::atoi(zustand) : IPP_PSTATE_IDLE, gruende ? gruende : "",
                            !nimmt_an || std::strcmp(nimmt_an, "false") != 0);
    ::cupsFreeDests(1, d);
    return bios;
}

std::FILE* plattform::spool() { return std::tmpfile(); }

}  // namespace druckdienst

const char* dienst_ohne_standard(void) { return "Kein Standarddrucker: mit lpadmin -d NAME festlegen !"; }
#endif
