// Renders 10,000 label rows of three lanes with each sample driver into a
// file, through the output stream the program uses, and compares the speed
// with writing the same number of bytes to a new file in one write. Each
// is timed five times, alternately, and the fastest time of each counts: the
// machine is shared, and the slower samples measure the others' work. The
// write calls of a rendering are counted by the system (Linux).
//
//   render_bench [DIRECTORY [DRIVER...]]   (the file is written there; default
//                                           /tmp and the three sample drivers)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "barcode/barcode.h"
#include "bench/messen.h"
#include "frame/state.h"
#include "platform/devices.h"
#include "print/print.h"
#include "settings/settings.h"

using namespace messen;

namespace {

constexpr int reihen = 10000;
constexpr int bahnen = 3;

struct Muster {
    const char* treiber;
    int16 drucker, etikett;
};

long long dateilaenge(const std::string& name) {
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f) return -1;
    std::fseek(f, 0, SEEK_END);
    long long n = std::ftell(f);
    std::fclose(f);
    return n;
}

// The rows through openprinter, the renderer and closeprinter.
double rendern(const Muster& m, const std::string& ziel) {
    std::string pfad = std::string(BALKO_QUELLEN) + "/beispiel/" + m.treiber;
    std::snprintf(einstellungen.druckerdatei, sizeof einstellungen.druckerdatei, "%s", pfad.c_str());
    std::snprintf(geraet_ersatz_ausgabe[5], PFADRAUM, "%s", ziel.c_str());
    einstellungen.schnittstelle = 5;
    einstellungen.drucker = m.drucker;
    einstellungen.etikett = m.etikett;
    auftrag.etizahl = bahnen;
    std::strcpy(auftrag.firma, "ABCDEF");
    std::strcpy(auftrag.artpreis, "  1.99");
    std::strcpy(auftrag.waehrung, "EUR");
    std::strcpy(auftrag.artnummer, "42");
    auftrag.ean[0] = 4;
    auftrag.eananfang = 12345;

    auto t0 = uhr::now();
    openprinter(einstellungen.schnittstelle);
    ddateioeffnen();
    const Geometrie* geo = druckgeometrie(einstellungen.etikett, auftrag.etizahl);
    umrech(auftrag.eananfang, auftrag.artnummer, auftrag.ean);
    auftrag.menge = reihen * bahnen;
    drucken(&auftrag, geo);
    std::fclose(ddatei.ds);
    ddatei.ds = nullptr;
    closeprinter();
    return sekunden_seit(t0);
}

struct Messung {
    double rendern = 1e30, schreiben = 1e30;
    long long bytes = 0, schreibaufrufe = -1;
};

Messung messung(const Muster& m, const std::string& ziel) {
    Messung e;
    for (int i = 0; i < proben; ++i) {
        long long vorher = schreibaufrufe();
        e.rendern = std::min(e.rendern, rendern(m, ziel));
        long long nachher = schreibaufrufe();
        if (vorher >= 0 && nachher >= 0) e.schreibaufrufe = nachher - vorher;
        e.bytes = dateilaenge(ziel);
        e.schreiben = std::min(e.schreiben, ein_schreiben(ziel, e.bytes));
    }
    return e;
}

}  // namespace

int main(int argc, char** argv) {
    std::string verzeichnis = argc > 1 ? argv[1] : "/tmp";
    std::string ziel = verzeichnis + "/render_bench.dat";
    const Muster alle[] = {{"escp24.drv", 0, 0}, {"escp9.drv", 1, 1}, {"pcl5.drv", 2, 1}};
    std::vector<Muster> muster;
    for (const Muster& m : alle) {
        bool gewaehlt = argc <= 2;
        for (int i = 2; i < argc; ++i) gewaehlt = gewaehlt || std::strcmp(argv[i], m.treiber) == 0;
        if (gewaehlt) muster.push_back(m);
    }
    std::printf("%d rows of %d lanes into %s, fastest of %d samples\n", reihen, bahnen, ziel.c_str(), proben);
    std::printf("%-11s %11s %9s %10s %10s %7s %12s\n", "driver", "bytes", "rows/s", "MB/s", "MB/s one", "time",
                "writes/row");
    std::printf("%-11s %11s %9s %10s %10s %7s %12s\n", "", "", "", "rendered", "write", "ratio", "");
    for (const Muster& m : muster) {
        Messung e = messung(m, ziel);
        double mb = static_cast<double>(e.bytes) / 1e6;
        std::printf("%-11s %11lld %9.0f %10.1f %10.1f %6.2fx %12.2f\n", m.treiber, e.bytes, reihen / e.rendern,
                    mb / e.rendern, mb / e.schreiben, e.rendern / e.schreiben,
                    static_cast<double>(e.schreibaufrufe) / reihen);
    }
    std::remove(ziel.c_str());
    return 0;
}
