// The time to turn the stream of 1,000 label rows into a picture: a direct
// entry of 2,000 labels on two lanes, printed by the program's own renderer
// with each kind of driver, then read and drawn by vorschau. Then jobs as long
// as file prints, 10,000 to 100,000 labels on one lane, each printed and drawn
// in a process of its own: the time a thousand labels take at each length
// (the same at every length when the time grows linearly), the memory at the
// peak, and zint drawing the same number of EAN-13 symbols in the same run,
// at the module width of 0.33 mm at the printer's resolution, as PNG; the
// ratio is vorschau's time divided by zint's.
//
//   vorschau_bench [google benchmark options] [--laengen=10000,30000,100000]
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/messen.h"
#include "bench/tabelle.h"

#include "tests/vorschau/auftrag.h"
#include "tools/vorschau/stromdatei.h"

namespace {

using namespace vorschau;
using namespace vorschau::test;

constexpr int bahnen = 2, reihen = 1000, je_satz = 100;

// A job of `etiketten` labels on `spuren` lanes, printed once; its driver and
// stream as vorschau reads them. A direct entry, or (it takes at most 32,767
// labels) a file print of a table, 100 labels a record. Lanes side by side
// take the driver's label size that holds two (a label printer's roll holds
// two of size 1 only).
struct Gedruckt {
    Auftrag a;
    Treiber treiber;
    std::optional<Stromdatei> datei;  // the stream, mapped as the program maps it
    Strom strom;
    Gedruckt(const Treiberfall& t, int spuren, int etiketten, bool aus_datei = false)
        : a(t, spuren, etiketten, spuren > 1 ? t.zwei_bahnen : 0) {
        if (!aus_datei) {
            a.lauf(direkt, {TASTE_BILD_AB, TASTE_BILD_AB});
        } else {
            schreibe(a.o / "artikel.dbf", messen::artikeltabelle(etiketten / je_satz, je_satz));
            std::snprintf(einstellungen.dateiname, sizeof einstellungen.dateiname, "%s", (a.o / "artikel.dbf").c_str());
            // The three fields in table order, the browser left at once, the settings confirmed.
            a.lauf(barcode, {TASTE_ENTER, TASTE_RUNTER, TASTE_ENTER, TASTE_RUNTER, TASTE_ENTER, TASTE_ESC,
                             TASTE_BILD_AB});
        }
        treiber = treiber_lesen(a.treiber);
        strom = datei.emplace(a.strom).strom();
    }
    // The pictures of the stream, read and drawn anew.
    std::vector<std::string> zeichnen() const {
        return png_schreiben(lesen(treiber, strom, Einstellung{}), a.o / "bild.png");
    }
};

void vorschau_von_1000_reihen(benchmark::State& state, const Treiberfall& t) {
    Gedruckt g(t, bahnen, bahnen * reihen);
    std::string_view strom = g.strom.bytes;
    std::uintmax_t bild = 0;
    for (auto _ : state) {
        bild = 0;
        for (const std::string& name : g.zeichnen()) bild += std::filesystem::file_size(name);
    }
    state.counters["strom_bytes"] = static_cast<double>(strom.size());
    state.counters["bild_bytes"] = static_cast<double>(bild);
    state.counters["reihen_je_s"] = benchmark::Counter(reihen, benchmark::Counter::kIsIterationInvariantRate);
}

// What the process of one long job reports.
struct Langer {
    double ms = -1;  // reading and drawing the stream
    double strom_mb = 0, spitze_mib = 0;
    int bilder = 0, dpi = 0;
};

// Prints and draws `etiketten` labels in a child process, so that its peak
// of memory is its own.
Langer lang_drucken(const Treiberfall& t, int etiketten) {
    int rohr[2];
    if (::pipe(rohr) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(rohr[0]);
        Gedruckt g(t, 1, etiketten, true);
        Langer l;
        auto t0 = messen::uhr::now();
        l.bilder = static_cast<int>(g.zeichnen().size());
        l.ms = messen::sekunden_seit(t0) * 1000;
        l.strom_mb = static_cast<double>(g.strom.bytes.size()) / 1e6;
        l.dpi = lesen(g.treiber, g.strom, Einstellung{}).dpi;
        rusage r{};
        ::getrusage(RUSAGE_SELF, &r);
        l.spitze_mib = static_cast<double>(r.ru_maxrss) / 1024;
        ssize_t geschrieben = ::write(rohr[1], &l, sizeof l);
        ::_exit(geschrieben == static_cast<ssize_t>(sizeof l) ? 0 : 1);
    }
    ::close(rohr[1]);
    Langer l;
    if (pid < 0 || ::read(rohr[0], &l, sizeof l) != static_cast<ssize_t>(sizeof l)) l = Langer{};
    ::close(rohr[0]);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    return l;
}

// zint drawing `anzahl` EAN-13 symbols into PNG pictures, in milliseconds; -1
// where it is not there. Its scale 1 gives a module of 2 pixels.
double zint_zeichnen(int anzahl, int dpi) {
    Ordner o;
    std::string codes;
    for (int i = 0; i < anzahl; ++i) codes += "012345000042\n";
    schreibe(o / "codes.txt", codes);
    double modul = 0.33 / 25.4 * dpi;
    char befehl[512];
    std::snprintf(befehl, sizeof befehl,
                  "zint -b EANX --batch --filetype=png --scale=%.1f -i %s -o %s/z~~~~~~.png >/dev/null 2>&1",
                  std::max(0.5, std::round(modul) / 2), (o / "codes.txt").c_str(), o.pfad.c_str());
    auto t0 = messen::uhr::now();
    int status = std::system(befehl);
    double ms = messen::sekunden_seit(t0) * 1000;
    return status == 0 ? ms : -1;
}

std::vector<int> laengen_aus(int& argc, char** argv) {
    std::vector<int> laengen = {10000, 30000, 100000};
    const std::string name = "--laengen=";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind(name, 0) != 0) continue;
        laengen.clear();
        for (std::size_t an = name.size(); an < a.size(); an = a.find(',', an) + 1) {
            laengen.push_back(std::atoi(a.c_str() + an));
            if (a.find(',', an) == std::string::npos) break;
        }
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        break;
    }
    return laengen;
}

void lange_drucke(const std::vector<int>& laengen) {
    bool mit_zint = std::system("zint --version >/dev/null 2>&1") == 0;
    std::printf("\nlong jobs, one lane: milliseconds, and per 1,000 labels%s\n",
                mit_zint ? "" : " (zint not installed, Debian package zint: no reference)");
    std::printf("%-8s %8s %10s %7s %10s %9s %10s %9s %7s %9s\n", "driver", "labels", "stream_MB", "images",
                "vorschau", "per_1000", "zint", "per_1000", "ratio", "peak_MiB");
    for (const Treiberfall& t : treiberfaelle())
        for (int n : laengen) {
            Langer l = lang_drucken(t, n);
            if (l.ms < 0) {
                std::printf("%-8s %8d  not drawn\n", t.name.c_str(), n);
                continue;
            }
            double z = mit_zint ? zint_zeichnen(n, l.dpi) : -1;
            std::printf("%-8s %8d %10.1f %7d %10.0f %9.2f %10.0f %9.2f %7.2f %9.0f\n", t.name.c_str(), n, l.strom_mb,
                        l.bilder, l.ms, l.ms * 1000 / n, z, z * 1000 / n, z > 0 ? l.ms / z : 0, l.spitze_mib);
        }
}

}  // namespace

int main(int argc, char** argv) {
    for (const Treiberfall& t : treiberfaelle())
        benchmark::RegisterBenchmark(("vorschau_1000_reihen/" + t.name).c_str(), vorschau_von_1000_reihen, t)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2);
    std::vector<int> laengen = laengen_aus(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lange_drucke(laengen);
}
