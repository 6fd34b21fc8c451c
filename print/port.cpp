// The output port: opening and closing the stream PRINTER, and the readiness
// test of the printer before a job.
#include <cstdio>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "frame/frame.h"
#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "print/print.h"

namespace balko {

namespace {

// Bytes collected before they go to the device or file in one write.
constexpr std::size_t pufferlaenge = 64 * 1024;

// A device is opened as it is, never created: a printer that is not there
// must not turn into a file of its name under /dev.
std::FILE* geraet_oeffnen(const std::string& name) {
#ifndef _WIN32
    int fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) ::close(fd);
    return f;
#else
    return std::fopen(name.c_str(), "wb");
#endif
}

bool ist_geraet(const std::string& name) { return name.rfind("/dev/", 0) == 0; }

}  // namespace

void openprinter() {
    PRINTER = nullptr;
    std::string name = geraete::ausgabe(schnittstelle);
    if (!name.empty()) PRINTER = ist_geraet(name) ? geraet_oeffnen(name) : dateien::oeffnen(name, "w+b");
    if (!PRINTER) {
        meldung(20, "Fehler beim Öffnen der Ausgabe-Datei"_cp);
        s_gewaehlt = 2;
        return;
    }
    std::setvbuf(PRINTER, nullptr, _IOFBF, pufferlaenge);
}

// A full disk or a vanished device shows up here, in the stream's error state
// or in the last flush, and is reported.
void closeprinter() {
    if (!PRINTER) return;
    bool fehler = std::ferror(PRINTER) != 0;
    if (std::fclose(PRINTER) != 0) fehler = true;
    PRINTER = nullptr;
    if (fehler) meldung(20, "Fehler beim Schließen der Ausgabe-Datei"_cp);
}

void druckerpruef() {
    s_gewaehlt = 0;
    int status = geraete::druckerstatus();
    lz();
    if (status != 0x90 && schnittstelle != 5) {
        s_gewaehlt = 2;
        if (status == 0xC8 || status == 0x18) meldung(25, "Drucker nicht bereit !");
        if (status == 0x38) meldung(25, "Kein Papier im Drucker !");
    }
    lz();
    loeschen();
}

}  // namespace balko
