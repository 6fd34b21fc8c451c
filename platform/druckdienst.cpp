// The print service through libcups; platform/druckdienst_win.cpp is the
// Windows form. The server is the one libcups names (CUPS_SERVER, the client
// configuration, the local socket), the destination the one its rules choose
// (the user's default, LPDEST or PRINTER, the server's default).
//
// libcups is loaded when PRN is first used, not linked: it brings some
// thirty libraries of its own (gnutls, Kerberos, D-Bus) whose start-up would
// delay the first screen of every run, and a system without it still prints
// to the other outputs.
#ifndef _WIN32
#include "platform/druckdienst_system.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/files_system.h"
#include "platform/keys.h"

namespace druckdienst {

// Major version 2: the ABI that cups/cups.h of the build describes.
const char* bibliothek = "libcups.so.2";

namespace {

// Every function of libcups used here, each once.
#define CUPS_FUNKTIONEN(X)                                                                          \
    X(httpConnect2) X(httpSetTimeout) X(httpAssembleURIf) X(httpClose) X(cupsServer) X(ippPort)      \
    X(cupsEncryption) X(cupsUser) X(cupsLastError) X(cupsDoRequest) X(cupsStartDocument)              \
    X(cupsWriteRequestData) X(cupsFinishDocument) X(cupsCancelJob2) X(cupsGetNamedDest)               \
    X(cupsFreeDests) X(ippNewRequest) X(ippAddString) X(ippAddStrings) X(ippFindAttribute)            \
    X(ippGetCount) X(ippGetString) X(ippGetInteger) X(ippGetBoolean) X(ippDelete)

// The library's functions once it is loaded, with the types of its header.
struct Cups {
#define CUPS_ZEIGER(name) decltype(&::name) name = nullptr;
    CUPS_FUNKTIONEN(CUPS_ZEIGER)
#undef CUPS_ZEIGER
} cups;
const char* geladen_von = nullptr;  // the name `cups` was loaded under

// Loads the library the first time and keeps it; false where it is missing
// or lacks a function, and then PRN counts as having no print service.
bool cups_laden() {
    if (geladen_von == bibliothek) return true;
    void* h = ::dlopen(bibliothek, RTLD_NOW | RTLD_LOCAL);
    if (!h) return false;
    Cups c;
    bool alle = true;
#define CUPS_SUCHEN(name) alle = alle && (c.name = reinterpret_cast<decltype(c.name)>(::dlsym(h, #name)));
    CUPS_FUNKTIONEN(CUPS_SUCHEN)
#undef CUPS_SUCHEN
    if (!alle) {
        ::dlclose(h);
        return false;
    }
    cups = c;
    geladen_von = bibliothek;
    return true;
}

// A server that takes no connection within this time counts as none.
constexpr int verbindungszeit_ms = 5000;
// A job that is taken back after a failed hand-over is not waited for long.
constexpr int ruecknahmezeit_ms = 2000;
// How often a wait for the server looks at the clock and the keys.
constexpr double nachsehen_s = 0.2;
constexpr std::size_t stueck = 64 * 1024;

http_t* verbindung = nullptr;
std::string ziel;  // the default destination's name

// The exchange under way: since when it waits, for how long at most, and
// whether Esc may end it (only the hand-over of a job); how it ended.
struct Warten {
    std::chrono::steady_clock::time_point seit;
    int grenze_ms = 0;
    bool esc_gilt = false;
    bool zeit_um = false, esc = false;
} warten;

void warten_beginnen(int grenze_ms, bool esc_gilt) {
    warten = Warten{};
    warten.seit = std::chrono::steady_clock::now();
    warten.grenze_ms = grenze_ms;
    warten.esc_gilt = esc_gilt;
}

// The bytes of the hand-over went on: the time limit counts afresh.
void weiter_im_takt() { warten.seit = std::chrono::steady_clock::now(); }

// libcups asks while it waits for the server: 0 ends the exchange. The keys
// are looked at also where Esc does not count, so that Ctrl-C ends the
// program as everywhere.
int weiter_warten(http_t*, void*) {
    uint16 taste;
    bool esc = anzeige_taste_wartet(&taste) && taste == TASTE_ESC;
    if (esc && warten.esc_gilt) {
        anzeige_taste_lesen();
        warten.esc = true;
        return 0;
    }
    if (std::chrono::steady_clock::now() - warten.seit >= std::chrono::milliseconds(warten.grenze_ms)) {
        warten.zeit_um = true;
        return 0;
    }
    return 1;
}

http_t* anrufen() {
    http_t* h = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC, cups.cupsEncryption(), 1,
                               verbindungszeit_ms, nullptr);
    if (h) cups.httpSetTimeout(h, nachsehen_s, weiter_warten, nullptr);
    return h;
}

// How a job that did not go ended.
Dienstausgang ausgang_ohne_auftrag() {
    if (warten.esc) return auftrag_abgebrochen;
    return warten.zeit_um ? auftrag_ohne_antwort : auftrag_abgelehnt;
}


bool gelungen(ipp_status_t s) { return s <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// A request about the destination. The requests go over the connection
// held and nothing else: the library's own functions for them (cupsCreateJob,
// cupsGetNamedDest with a name) ask again over connections of their own, with
// no time limit, when the server is silent.
ipp_t* anfrage_an_ziel(ipp_op_t was) {
    char uri[HTTP_MAX_URI];
    cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.ippPort(), "/printers/%s",
                       ziel.c_str());
    ipp_t* anfrage = cups.ippNewRequest(was);
    cups.ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups.ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
    return anfrage;
}

// The destination's state reasons, separated by commas.
std::string gruende_von(ipp_t* antwort) {
    std::string gruende;
    ipp_attribute_t* a = cups.ippFindAttribute(antwort, "printer-state-reasons", IPP_TAG_KEYWORD);
    for (int i = 0; a && i < cups.ippGetCount(a); ++i) gruende += (i ? "," : "") + std::string(cups.ippGetString(a, i, nullptr));
    return gruende;
}

// A job without documents on the destination; its number, or 0.
int auftrag_anlegen(const std::string& name) {
    ipp_t* anfrage = anfrage_an_ziel(IPP_OP_CREATE_JOB);
    cups.ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, name.c_str());
    ipp_t* antwort = cups.cupsDoRequest(verbindung, anfrage, (std::string("/printers/") + ziel).c_str());
    ipp_attribute_t* nr = antwort ? cups.ippFindAttribute(antwort, "job-id", IPP_TAG_INTEGER) : nullptr;
    int nummer = nr && gelungen(cups.cupsLastError()) ? cups.ippGetInteger(nr, 0) : 0;
    cups.ippDelete(antwort);
    return nummer;
}

// The job's one document: the whole spool, or false when a part did not go.
// The connection is unusable afterwards when this fails.
bool dokument(std::FILE* spool, int nummer, const std::string& titel) {
    if (cups.cupsStartDocument(verbindung, ziel.c_str(), nummer, titel.c_str(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE)
        return false;
    std::vector<char> puffer(stueck);
    std::size_t n;
    while ((n = std::fread(puffer.data(), 1, puffer.size(), spool)) > 0) {
        if (cups.cupsWriteRequestData(verbindung, puffer.data(), n) != HTTP_STATUS_CONTINUE) return false;
        weiter_im_takt();
    }
    if (std::ferror(spool)) return false;
    return gelungen(cups.cupsFinishDocument(verbindung, ziel.c_str()));
}

// A job whose document broke off is cancelled over a new connection: the
// old one stands in the middle of the document.
void zuruecknehmen(int nummer) {
    plattform::trennen();
    warten_beginnen(ruecknahmezeit_ms, false);
    if (http_t* h = anrufen()) {
        cups.cupsCancelJob2(h, ziel.c_str(), nummer, 1);
        cups.httpClose(h);
    }
}

}  // namespace

void plattform::trennen() {
    if (verbindung) cups.httpClose(verbindung);
    verbindung = nullptr;
}

bool plattform::verbunden() { return verbindung != nullptr; }

Dienstausgang plattform::auftrag(std::FILE* spool, const std::string& titel) {
    std::string name = cp437::als_utf8(titel);
    warten_beginnen(wartezeit_ms, true);
    int nummer = auftrag_anlegen(name);
    if (nummer <= 0) return ausgang_ohne_auftrag();
    if (dokument(spool, nummer, name)) return auftrag_angenommen;
    Dienstausgang ausgang = ausgang_ohne_auftrag();
    zuruecknehmen(nummer);
    return ausgang;
}

Dienstziel plattform::verbinden() {
    plattform::trennen();
    if (!cups_laden()) return dienst_keiner;
    verbindung = anrufen();
    if (!verbindung) return dienst_keiner;
    warten_beginnen(wartezeit_ms, false);
    cups_dest_t* d = cups.cupsGetNamedDest(verbindung, nullptr, nullptr);
    if (!d) {
        plattform::trennen();
        return warten.zeit_um ? dienst_stumm : dienst_kein_standard;
    }
    ziel = d->name;
    cups.cupsFreeDests(1, d);
    return dienst_gefunden;
}

int plattform::status() {
    if (!verbindung) return bios_von_ipp(IPP_PSTATE_STOPPED, "", false);
    warten_beginnen(wartezeit_ms, false);
    ipp_t* anfrage = anfrage_an_ziel(IPP_OP_GET_PRINTER_ATTRIBUTES);
    static const char* const gefragt[] = {"printer-state", "printer-state-reasons", "printer-is-accepting-jobs"};
    cups.ippAddStrings(anfrage, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, gefragt);
    ipp_t* antwort = cups.cupsDoRequest(verbindung, anfrage, "/");
    if (!antwort && warten.zeit_um) return -1;
    if (!antwort || !gelungen(cups.cupsLastError())) {  // gone since the job began
        cups.ippDelete(antwort);
        return bios_von_ipp(IPP_PSTATE_STOPPED, "", false);
    }
    ipp_attribute_t* zustand = cups.ippFindAttribute(antwort, "printer-state", IPP_TAG_ENUM);
    ipp_attribute_t* nimmt_an = cups.ippFindAttribute(antwort, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    int bios = bios_von_ipp(zustand ? cups.ippGetInteger(zustand, 0) : IPP_PSTATE_IDLE, gruende_von(antwort),
                            !nimmt_an || cups.ippGetBoolean(nimmt_an, 0));
    cups.ippDelete(antwort);
    return bios;
}

// Beside druck.dat, where the program's other temporary files are (a /tmp
// in memory may be far smaller than a job), and without a name from the
// start: the system frees it with the last handle, at any end.
std::FILE* plattform::spool() {
    std::string vorlage = std::string(dateien::rest_vorsilbe) + "XXXXXX";
    int fd = ::mkostemp(vorlage.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
    ::unlink(vorlage.c_str());
    std::FILE* f = ::fdopen(fd, "w+b");
    if (!f) ::close(fd);
    return f;
}

}  // namespace druckdienst

const char* dienst_ohne_standard(void) { return "Kein Standarddrucker: mit lpadmin -d NAME festlegen !"; }
#endif
