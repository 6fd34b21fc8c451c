// The time to turn the stream of 1,000 label rows into a picture: a direct
// entry of 2,000 labels on two lanes, printed by the program's own renderer
// with each kind of driver, then read and drawn by vorschau. And a job as
// long as a file print can be, 30,000 labels on one lane: how many pictures,
// how long, and the memory at its peak.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/vorschau/auftrag.h"

namespace {

using namespace vorschau;
using namespace vorschau::test;

constexpr int bahnen = 2, reihen = 1000;

// A direct entry of `etiketten` labels on `spuren` lanes, printed once; its
// driver and stream as vorschau reads them.
struct Gedruckt {
    Auftrag a;
    Treiber treiber;
    std::string strom;
    Gedruckt(const Treiberfall& t, int spuren, int etiketten) : a(t, spuren, etiketten) {
        a.lauf(direkt, {TASTE_BILD_AB, TASTE_BILD_AB});
        treiber = treiber_lesen(a.treiber);
        strom = datei_lesen(a.strom, "Druckstrom");
    }
    // The pictures of the stream, read and drawn anew.
    std::vector<std::string> zeichnen() const {
        return png_schreiben(lesen(treiber, strom, Einstellung{}), a.o / "bild.png");
    }
};

void vorschau_von_1000_reihen(benchmark::State& state, const Treiberfall& t) {
    Gedruckt g(t, bahnen, bahnen * reihen);
    const std::string& strom = g.strom;
    std::uintmax_t bild = 0;
    for (auto _ : state) {
        bild = 0;
        for (const std::string& name : g.zeichnen()) bild += std::filesystem::file_size(name);
    }
    state.counters["strom_bytes"] = static_cast<double>(strom.size());
    state.counters["bild_bytes"] = static_cast<double>(bild);
    state.counters["reihen_je_s"] = benchmark::Counter(reihen, benchmark::Counter::kIsIterationInvariantRate);
}

void vorschau_langer_druck(benchmark::State& state, const Treiberfall& t) {
    Gedruckt g(t, 1, 30000);
    const std::string& strom = g.strom;
    std::size_t bilder = 0;
    for (auto _ : state) bilder = g.zeichnen().size();
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    state.counters["strom_bytes"] = static_cast<double>(strom.size());
    state.counters["bilder"] = static_cast<double>(bilder);
    state.counters["spitze_MiB"] = static_cast<double>(r.ru_maxrss) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    for (const Treiberfall& t : treiberfaelle())
        benchmark::RegisterBenchmark(("vorschau_1000_reihen/" + t.name).c_str(), vorschau_von_1000_reihen, t)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2);
    for (const Treiberfall& t : treiberfaelle())
        benchmark::RegisterBenchmark(("vorschau_30000_etiketten/" + t.name).c_str(), vorschau_langer_druck, t)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
