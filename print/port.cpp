// The output port: opening and closing the stream PRINTER, and the readiness
// test of the printer before a job. "PRN" is the print service's default
// printer where a service answers: the stream then fills a spool that goes
// to the service as one job at the close.
#include <cstdio>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "frame/frame.h"
#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/druckdienst.h"
#include "platform/files.h"
#include "print/print.h"

// Bytes collected before they go to the device or file in one write: a
// quarter of a megabyte, some ten label rows, so that the calls cost little
// beside the bytes. The buffer is given to the stream: a stream left to
// choose its own takes the block size of the file, 4 KiB, whatever size it
// is asked for.
static constexpr std::size_t pufferlaenge = 256 * 1024;
static char puffer[pufferlaenge];

// A device is opened as it is, never created: a printer that is not there
// must not turn into a file of its name under /dev.
static std::FILE* geraet_oeffnen(const std::string& name) {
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

static bool ist_geraet(const std::string& name) { return name.rfind("/dev/", 0) == 0; }

// --- PRN through the print service ---------------------------------------------

#ifdef _WIN32
static constexpr const char* ohne_standard = "Kein Standarddrucker: in Windows einen festlegen !";
#else
static constexpr const char* ohne_standard = "Kein Standarddrucker: mit lpadmin -d NAME festlegen !";
#endif
static constexpr const char* ohne_drucker = "Kein Druckdienst, kein USB-Drucker: CUPS einrichten !";

static bool ueber_dienst = false;   // PRINTER is the spool of a print service job
static bool abgebrochen = false;    // the user ended the print
static std::string titel = "BALKOMAT";

static void ablehnen(const char* meldungstext) {
    meldung(20, meldungstext);
    s_gewaehlt = 2;
}

// Where no print service answers, PRN is the device, as long as there is one;
// Windows tells a missing device only when it is opened.
static bool geraet_da(const std::string& name) {
#ifndef _WIN32
    return ::access(name.c_str(), F_OK) == 0;
#else
    (void)name;
    return true;
#endif
}

// True when PRN was dealt with here: the spool opened, or the job refused.
static bool prn_oeffnen() {
    switch (dienst_verbinden()) {
    case dienst_gefunden:
        PRINTER = dienst_spool();
        if (!PRINTER) {
            dienst_verwerfen(nullptr);
            ablehnen("Fehler beim Oeffnen der Ausgabe-Datei");
            return true;
        }
        ueber_dienst = true;
        std::setvbuf(PRINTER, puffer, _IOFBF, pufferlaenge);
        return true;
    case dienst_kein_standard:
        ablehnen(ohne_standard);
        return true;
    case dienst_keiner:
        break;
    }
    if (geraet_da(geraet_name(0))) return false;
    ablehnen(ohne_drucker);
    return true;
}

// A print that was ended early or wrote nothing sends no job.
static void prn_schliessen() {
    std::FILE* spool = PRINTER;
    PRINTER = nullptr;
    ueber_dienst = false;
    if (abgebrochen || std::ftell(spool) <= 0)
        dienst_verwerfen(spool);
    else if (!dienst_senden(spool, titel.c_str()))
        meldung(20, "Druckdienst hat den Auftrag nicht angenommen !");
}

// The file output is written beside its file and replaces it only when the
// job has sent something: a job that is cancelled or refused leaves the last
// stream as it was, also for a job that reads that very file.
static Neufassung datei_ausgabe;

static std::FILE* ausgabedatei_oeffnen(const std::string& name) {
    if (datei_existiert(name.c_str())) {
        // A pipe or a device set up under the name takes the stream as it is.
        if (!datei_ist_datei(name.c_str())) return datei_oeffnen_wie(name.c_str(), "w+b");
        // What could not be written over before is not replaced now.
        if (!datei_les_und_schreibbar(name.c_str())) return nullptr;
    }
    datei_neufassung_anfangen(&datei_ausgabe);
    datei_ausgabe.auf_platte = 0;
    return datei_anlegen(&datei_ausgabe, name.c_str(), NULL) ? datei_ausgabe.datei : nullptr;
}

// Nothing sent, nothing replaced. True when the stream went wrong.
static bool datei_schliessen() {
    bool fehler = std::ferror(datei_ausgabe.datei) != 0;
    if (fehler || std::ftell(datei_ausgabe.datei) == 0) {
        datei_verwerfen(&datei_ausgabe);
        return fehler;
    }
    return !datei_einsetzen(&datei_ausgabe, NULL);
}

void auftragsname(const char* was) { titel = std::string("BALKOMAT ") + was; }

void druckabbruch() { abgebrochen = true; }

void openprinter() {
    PRINTER = nullptr;
    abgebrochen = false;
    if (schnittstelle == 0 && prn_oeffnen()) return;
    std::string name = geraet_name(schnittstelle);
    if (!name.empty()) PRINTER = ist_geraet(name) ? geraet_oeffnen(name) : ausgabedatei_oeffnen(name);
    if (!PRINTER) {
        meldung(20, "Fehler beim Öffnen der Ausgabe-Datei"_cp);
        s_gewaehlt = 2;
        return;
    }
    std::setvbuf(PRINTER, puffer, _IOFBF, pufferlaenge);
}

// A full disk or a vanished device shows up here, in the stream's error state
// or in the last flush, and is reported.
void closeprinter() {
    if (!PRINTER) return;
    if (ueber_dienst) {
        prn_schliessen();
        return;
    }
    bool fehler;
    if (PRINTER == datei_ausgabe.datei) {
        fehler = datei_schliessen();
    } else {
        fehler = std::ferror(PRINTER) != 0;
        if (std::fclose(PRINTER) != 0) fehler = true;
    }
    PRINTER = nullptr;
    if (fehler) meldung(20, "Fehler beim Schließen der Ausgabe-Datei"_cp);
}

void druckerpruef() {
    s_gewaehlt = 0;
    int status = ueber_dienst ? dienst_status() : geraet_druckerstatus();
    lz();
    if (status != 0x90 && schnittstelle != 5) {
        s_gewaehlt = 2;
        if (status == 0xC8 || status == 0x18) meldung(25, "Drucker nicht bereit !");
        if (status == 0x38) meldung(25, "Kein Papier im Drucker !");
    }
    lz();
    loeschen();
}

