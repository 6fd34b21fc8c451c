// Renders 10,000 label rows of three lanes with each sample driver into a
// file, through the output stream the program uses, and compares the speed
// with writing the same number of bytes to the same file in one write.
//
//   render_bench [DIRECTORY]   (the file is written there; default /tmp)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "barcode/barcode.h"
#include "frame/state.h"
#include "platform/devices.h"
#include "print/print.h"

using namespace balko;

namespace {

constexpr int reihen = 10000;
constexpr int bahnen = 3;

struct Muster {
    const char* treiber;
    int16 drucker, etikett;
};

double sekunden_seit(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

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
    std::snprintf(druckerdatei, sizeof druckerdatei, "%s", pfad.c_str());
    geraete::ersatz_ausgabe[5] = ziel;
    schnittstelle = 5;
    drucker = m.drucker;
    etikett = m.etikett;
    etizahl = bahnen;
    std::strcpy(firma, "ABCDEF");
    std::strcpy(artpreis, "  1.99");
    std::strcpy(waehrung, "EUR");
    std::strcpy(artnummer, "42");
    ean[0] = 4;
    eananfang = 12345;

    auto t0 = std::chrono::steady_clock::now();
    openprinter();
    ddateioeffnen();
    vorarbeit();
    umrech();
    menge = reihen * bahnen;
    drucken();
    std::fclose(ds);
    ds = nullptr;
    closeprinter();
    return sekunden_seit(t0);
}

// The limit: the same number of bytes in one write.
double ein_schreiben(const std::string& ziel, long long n) {
    std::vector<char> puffer(static_cast<std::size_t>(n), 'x');
    auto t0 = std::chrono::steady_clock::now();
    std::FILE* f = std::fopen(ziel.c_str(), "wb");
    if (!f) return -1;
    std::fwrite(puffer.data(), 1, puffer.size(), f);
    std::fclose(f);
    return sekunden_seit(t0);
}

}  // namespace

int main(int argc, char** argv) {
    std::string verzeichnis = argc > 1 ? argv[1] : "/tmp";
    std::string ziel = verzeichnis + "/render_bench.dat";
    const Muster muster[] = {{"escp24.drv", 0, 0}, {"escp9.drv", 1, 1}, {"pcl5.drv", 2, 1}};
    std::printf("%d rows of %d lanes into %s\n", reihen, bahnen, ziel.c_str());
    std::printf("%-11s %12s %12s %14s %16s %8s\n", "driver", "bytes", "rows/s", "MB/s rendered", "MB/s one write",
                "ratio");
    for (const Muster& m : muster) {
        double t = rendern(m, ziel);
        long long n = dateilaenge(ziel);
        double grenze = ein_schreiben(ziel, n);
        double mb = static_cast<double>(n) / 1e6;
        std::printf("%-11s %12lld %12.0f %14.1f %16.1f %7.1f%%\n", m.treiber, n, reihen / t, mb / t, mb / grenze,
                    100.0 * grenze / t);
    }
    std::remove(ziel.c_str());
    return 0;
}
