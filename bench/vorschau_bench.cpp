// The time to turn the stream of 1,000 label rows into a picture: a direct
// entry of 2,000 labels on two lanes, printed by the program's own renderer
// with each kind of driver, then read and drawn by vorschau. And a job as
// long as a file print can be, 30,000 labels on one lane: how many pictures,
// how long, and the memory at its peak.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>

#include "tests/vorschau/auftrag.h"

namespace {

using namespace vorschau;
using namespace vorschau::test;

constexpr int bahnen = 2, reihen = 1000;

void vorschau_von_1000_reihen(benchmark::State& state, const Treiberfall& t) {
    Auftrag a(t, bahnen, bahnen * reihen);
    a.lauf(direkt, {TASTE_BILD_AB, TASTE_BILD_AB});
    Treiber treiber = treiber_lesen(a.treiber);
    std::string strom = datei_lesen(a.strom, "Druckstrom");
    std::uintmax_t bild = 0;
    for (auto _ : state) {
        Blatt b = lesen(treiber, strom, Einstellung{});
        bild = 0;
        for (const std::string& name : png_schreiben(b, a.o / "bild.png")) bild += std::filesystem::file_size(name);
    }
    state.counters["strom_bytes"] = static_cast<double>(strom.size());
    state.counters["bild_bytes"] = static_cast<double>(bild);
    state.counters["reihen_je_s"] = benchmark::Counter(reihen, benchmark::Counter::kIsIterationInvariantRate);
}

void vorschau_langer_druck(benchmark::State& state, const Treiberfall& t) {
    Auftrag a(t, 1, 30000);
    a.lauf(direkt, {TASTE_BILD_AB, TASTE_BILD_AB});
    Treiber treiber = treiber_lesen(a.treiber);
    std::string strom = datei_lesen(a.strom, "Druckstrom");
    std::size_t bilder = 0;
    for (auto _ : state) {
        Blatt b = lesen(treiber, strom, Einstellung{});
        bilder = png_schreiben(b, a.o / "bild.png").size();
    }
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
