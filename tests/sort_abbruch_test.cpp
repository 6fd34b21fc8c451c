// The sort killed at many moments: afterwards the file is always the original
// or the sorted one, whole, with every record.
#if !defined(_WIN32)

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "tests/sortierung.h"
#include "tests/harness.h"

using namespace test;

namespace {

using Uhr = std::chrono::steady_clock;

// Sorts in a child process; the parent kills it after `warten` unless it is
// done by then. Gives true when the child ran to its end.
bool sortiere_und_toete(const std::string& datei, const sortierung::Auftrag& a, Uhr::duration warten) {
    pid_t kind = ::fork();
    if (kind == 0) {
        auto e = sortierung::sortiere(datei, a);
        ::_exit(e.ausgang == sortierung::Ausgang::sortiert ? 0 : 1);
    }
    std::this_thread::sleep_for(warten);
    ::kill(kind, SIGKILL);
    int status = 0;
    ::waitpid(kind, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Removes what a killed sort left beside the file (its temporary file);
// gives the number of other entries, which must be none.
int aufraeumen(const Verzeichnis& d, const std::string& name) {
    int fremde = 0;
    for (const auto& e : std::filesystem::directory_iterator(d.pfad)) {
        std::string n = e.path().filename().string();
        if (n == name || n == "druck.opt") continue;
        if (n.rfind(".balkomat-", 0) == 0)
            std::filesystem::remove(e.path());
        else
            ++fremde;
    }
    return fremde;
}

// Sorts a file again and again, killed at random moments of the sort with a
// working memory of `speicher` bytes.
void abbrechen_pruefen(int32 speicher) {
    // 60,000 records of 40 bytes in random order, a header and a trailing byte.
    const int n = 60000, sl = 40;
    std::mt19937 zufall(99);
    std::string original = "KOPF";
    std::vector<std::string> saetze;
    for (int i = 0; i < n; ++i) {
        std::string s = std::to_string(zufall() % 100000) + "|" + std::to_string(i);
        s.resize(sl - 1, ' ');
        saetze.push_back(s + "\n");
        original += saetze.back();
    }
    original += '\x1a';
    std::stable_sort(saetze.begin(), saetze.end(),
                     [](const std::string& a, const std::string& b) { return a.compare(0, 8, b, 0, 8) < 0; });
    std::string sortiert = "KOPF";
    for (const auto& s : saetze) sortiert += s;
    sortiert += '\x1a';

    sortierung::Auftrag a;
    a.bas = 4;
    a.sl = sl;
    a.anzahl = n;
    a.teile[0] = {0, 8};
    a.speicher = speicher;

    Verzeichnis d;
    schreibe(d / "druck.opt", Optionen{}.bytes());
    const std::string datei = d / "daten.txt";
    // A first run that is never killed, to measure how long a sort takes
    // here, so that the kills spread over all of it.
    schreibe(datei, original);
    auto t0 = Uhr::now();
    pid_t kind = ::fork();
    if (kind == 0) ::_exit(sortierung::sortiere(datei, a).ausgang == sortierung::Ausgang::sortiert ? 0 : 1);
    int status = 0;
    ::waitpid(kind, &status, 0);
    auto dauer = Uhr::now() - t0;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(lies(datei), sortiert);

    const auto bis = std::chrono::duration_cast<std::chrono::microseconds>(dauer * 12 / 10).count();
    int alt = 0, neu = 0, fertig = 0;
    for (int versuch = 0; versuch < 300; ++versuch) {
        schreibe(datei, original);
        auto warten = std::chrono::microseconds(std::uniform_int_distribution<long long>(0, bis)(zufall));
        if (sortiere_und_toete(datei, a, warten)) ++fertig;
        std::string jetzt = lies(datei);
        if (jetzt == original)
            ++alt;
        else if (jetzt == sortiert)
            ++neu;
        else
            FAIL() << "after a kill at " << warten.count() << " us the file is neither the original nor the sorted one ("
                   << jetzt.size() << " bytes)";
        ASSERT_EQ(aufraeumen(d, "daten.txt"), 0);
        if (versuch % 20 == 0) {  // and the program starts again
            auto e = test::lauf(d.pfad, keys({FOTO}));
            ASSERT_EQ(e.fotos.size(), 1u);
            EXPECT_EQ(e.fotos[0].text(28, 1, 26), " EAN-Barcode-Drucker V1.3 ");
        }
    }
    std::cout << "one sort: " << std::chrono::duration_cast<std::chrono::microseconds>(dauer).count()
              << " us; after 300 kills: " << alt << " original, " << neu << " sorted (" << fertig
              << " had finished)\n";
    EXPECT_GT(alt, 0);
    EXPECT_GT(neu, 0);
}

}  // namespace

TEST(SortAbbruch, KilledAtAnyMomentLeavesTheOriginalOrTheSortedFile) { abbrechen_pruefen(sortierung::Auftrag().speicher); }

// With the memory of a small system the sort writes and merges runs: killed
// while it does, it leaves the original and run files that the next start
// takes for leftovers.
TEST(SortAbbruch, KilledWhileMergingRunsLeavesTheOriginalOrTheSortedFile) { abbrechen_pruefen(16 * 1024); }

#endif
