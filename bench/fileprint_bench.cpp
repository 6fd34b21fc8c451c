// The file print at its limit: a table of 29,999 records, quantity 1 each,
// printed on three lanes with the 24-pin sample driver into "druck.dat", the
// whole job as the menu runs it (field choice, browser, settings screen by
// scripted keys). Beside it the time to write the same bytes to a new file
// with one large write, which is what the output itself costs. Each is timed
// several times and the fastest time counts; the write calls of the job are
// counted by the system (Linux).
//
//   fileprint_bench [driver file] [records]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/messen.h"
#include "bench/tabelle.h"
#include "frame/frame.h"
#include "platform/keys.h"
#include "platform/script.h"
#include "print/print.h"
#include "settings/settings.h"

using namespace messen;
namespace fs = std::filesystem;

namespace {

void schreibe(const fs::path& p, const std::string& bytes) {
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "cannot write %s\n", p.c_str());
        std::exit(2);
    }
}

// The settings of the job, as the options file would give them.
void einstellen() {
    std::strcpy(einstellungen.druckerdatei, "escp24.drv");
    einstellungen.drucker = 0;
    einstellungen.etikett = 0;
    einstellungen.schnittstelle = 5;
    std::strcpy(auftrag.eanst, "000004");
    std::strcpy(auftrag.eananfangst, "012345");
    std::strcpy(auftrag.firma, "ABCDEF");
    std::strcpy(auftrag.etizahlst, "000003");
    std::strcpy(auftrag.waest, "EUR   ");
    std::strcpy(einstellungen.dateiname, "artikel.dbf");
}

// The whole job as the menu runs it; its time in seconds.
double job(const fs::path& d, int saetze, int menge_je_satz) {
    schreibe(d / "artikel.dbf", artikeltabelle(saetze, menge_je_satz));
    einstellen();
    // The three fields in table order, the browser left at once, the settings confirmed.
    skript::tasten = {TASTE_ENTER, TASTE_RUNTER, TASTE_ENTER, TASTE_RUNTER, TASTE_ENTER, TASTE_ESC,
                      TASTE_BILD_AB};
    skript::naechste = 0;
    auto a = uhr::now();
    openprinter(einstellungen.schnittstelle);
    barcode();
    closeprinter();
    return sekunden_seit(a);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path treiber = argc > 1 ? fs::path(argv[1]) : fs::path(BALKO_QUELLEN) / "beispiel" / "escp24.drv";
    int saetze = argc > 2 ? std::atoi(argv[2]) : 29999;
    if (!fs::exists(treiber)) {
        std::fprintf(stderr, "no driver file %s\n", treiber.c_str());
        return 2;
    }
    treiber = fs::absolute(treiber);
    char vorlage[] = "/tmp/balkobench-XXXXXX";
    if (!::mkdtemp(vorlage)) return 2;
    fs::path d = vorlage;
    fs::copy_file(treiber, d / "escp24.drv");
    if (::chdir(d.c_str()) != 0) return 2;

    // The records read and looked at, nothing printed: quantity 0 everywhere.
    double lesen = 1e30, druckzeit = 1e30, schreiben = 1e30;
    long long aufrufe = -1;
    std::size_t bytes = 0;
    for (int i = 0; i < proben; ++i) {
        lesen = std::min(lesen, job(d, saetze, 0));
        long long vorher = schreibaufrufe();
        druckzeit = std::min(druckzeit, job(d, saetze, 1));
        long long nachher = schreibaufrufe();
        if (vorher >= 0 && nachher >= 0) aufrufe = nachher - vorher;
        bytes = fs::file_size(d / "druck.dat");
        // Removed as the file of the one write is, before the system writes
        // it to the disk: the next sample would wait for that.
        fs::remove(d / "druck.dat");
        schreiben = std::min(schreiben, ein_schreiben((d / "einmal.dat").string(), static_cast<long long>(bytes)));
    }
    const int etiketten = saetze;  // quantity 1 a record
    const int reihen = (etiketten + 2) / 3;
    std::printf("driver:               %s\n", treiber.c_str());
    std::printf("records:              %d (quantity 1, 3 lanes), fastest of %d samples\n", saetze, proben);
    std::printf("labels:               %d (one a record)\n", etiketten);
    std::printf("bytes in druck.dat:   %zu\n", bytes);
    std::printf("file print:           %.3f s, %.0f records/s\n", druckzeit, saetze / druckzeit);
    std::printf("records only (qty 0): %.3f s, %.0f records/s\n", lesen, saetze / lesen);
    std::printf("one large write:      %.3f s (%.0f MB/s)\n", schreiben, bytes / schreiben / 1e6);
    std::printf("job / plain write:    %.2f x\n", druckzeit / schreiben);
    std::printf("write calls per row:  %.3f (%lld calls, %d label rows)\n",
                reihen > 0 ? static_cast<double>(aufrufe) / reihen : 0.0, aufrufe, reihen);
    fs::remove_all(d);
    return 0;
}
