// Files the program rewrites survive a kill at any moment: afterwards each is
// the old file or the new one, whole, and the program starts again.
#ifndef _WIN32  // killing a process at any moment: a POSIX test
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

#include "frame/frame.h"
#include "haupt/haupt.h"
#include "platform/script.h"
#include "settings/settings.h"
#include "tests/harness.h"

using namespace test;

namespace {

// Two settings whose options files differ in length (a 10 is stored as 13 10).
Optionen fassung(int nr) {
    Optionen o;
    o.tc = nr == 0 ? 10 : 13;
    o.treiber = nr == 0 ? "erster.drv" : "ein-anderer-treiber.drv";
    return o;
}

[[noreturn]] void immer_wieder_speichern(const std::string& ordner) {
    if (::chdir(ordner.c_str()) != 0) ::_exit(2);
    optload();
    for (int i = 0;; ++i) {
        Optionen o = fassung(i % 2);
        farben.tc = static_cast<int16>(o.tc);
        kopiere_text(einstellungen.druckerdatei, o.treiber.c_str(), 63);
        kopiere_text(einstellungen.path, ordner.c_str(), PFADRAUM - 1);
        optsave();
    }
}

// The program in `ordner` starts and shows its main screen.
void startet(const std::string& ordner) {
    auto e = test::lauf(ordner, keys({FOTO}));
    ASSERT_EQ(e.fotos.size(), 1u);
    EXPECT_EQ(e.fotos[0].text(28, 1, 26), " EAN-Barcode-Drucker V1.3 ");
}

// Copies the two sources over one target in turn, through the file command
// with its name queries, until it is killed; or `runden` times.
[[noreturn]] void immer_wieder_kopieren(const std::string& ordner, int runden = -1) {
    if (::chdir(ordner.c_str()) != 0) ::_exit(2);
    init();
    for (int i = 0; i != runden; ++i) {
        skript::tasten = tippe(i % 2 ? "a.dat\r" : "b.dat\r") + tippe("ziel.dat\r");
        skript::naechste = 0;
        filecopy();
    }
    ::_exit(0);
}

// Files of the directory other than `bleiben`; the temporary files that a
// killed write leaves are removed first.
std::vector<std::string> fremde(const std::string& ordner, const std::vector<std::string>& bleiben) {
    std::vector<std::string> andere;
    for (const auto& e : std::filesystem::directory_iterator(ordner)) {
        std::string n = e.path().filename().string();
        if (n.rfind(".balkomat-", 0) == 0)
            std::filesystem::remove(e.path());
        else if (std::find(bleiben.begin(), bleiben.end(), n) == bleiben.end())
            andere.push_back(n);
    }
    return andere;
}

}  // namespace

TEST(Interruption, OptionsSaveKilledAtAnyMomentLeavesAWholeFile) {
    Verzeichnis d;
    const std::string alt = [&] { Optionen o = fassung(0); o.pfad = d.pfad; return o.bytes(); }();
    const std::string neu = [&] { Optionen o = fassung(1); o.pfad = d.pfad; return o.bytes(); }();
    schreibe(d / "druck.opt", alt);
    std::mt19937 zufall(42);
    int versuche = 200;
    for (int i = 0; i < versuche; ++i) {
        pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) immer_wieder_speichern(d.pfad);
        std::this_thread::sleep_for(std::chrono::microseconds(zufall() % 4000));
        ::kill(kind, SIGKILL);
        ::waitpid(kind, nullptr, 0);
        std::string jetzt = lies(d / "druck.opt");
        ASSERT_TRUE(jetzt == alt || jetzt == neu) << "kill " << i << " left " << jetzt.size() << " bytes";
        if (i % 20 == 0) startet(d.pfad);
    }
}

TEST(Interruption, CopyKilledAtAnyMomentLeavesTheOldOrTheNewTarget) {
    Verzeichnis d;
    schreibe(d / "druck.opt", Optionen{}.bytes());
    // Sources of some megabytes, so that a copy takes a while and most kills
    // meet one under way; they differ in length and in every byte.
    std::string a(3 << 20, 'a'), b((2 << 20) + 123, 'b');
    for (std::size_t i = 0; i < a.size(); i += 4096) a[i] = '\n';
    schreibe(d / "a.dat", a);
    schreibe(d / "b.dat", b);
    schreibe(d / "ziel.dat", a);

    // Ten copies without a kill, to spread the kills over whole copies.
    using Uhr = std::chrono::steady_clock;
    auto t0 = Uhr::now();
    pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) immer_wieder_kopieren(d.pfad, 10);
    int status = 0;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(lies(d / "ziel.dat"), a);  // the tenth copy was of a
    const auto bis = std::chrono::duration_cast<std::chrono::microseconds>(Uhr::now() - t0).count() / 4;

    std::mt19937 zufall(7);
    int alt = 0, neu = 0;
    for (int i = 0; i < 200; ++i) {
        kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) immer_wieder_kopieren(d.pfad);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long long>(0, bis)(zufall)));
        ::kill(kind, SIGKILL);
        ::waitpid(kind, nullptr, 0);
        std::string jetzt = lies(d / "ziel.dat");
        ASSERT_TRUE(jetzt == a || jetzt == b) << "kill " << i << " left " << jetzt.size() << " bytes";
        ++(jetzt == a ? alt : neu);
        ASSERT_EQ(lies(d / "a.dat"), a);
        ASSERT_EQ(lies(d / "b.dat"), b);
        ASSERT_TRUE(fremde(d.pfad, {"druck.opt", "a.dat", "b.dat", "ziel.dat"}).empty());
        if (i % 20 == 0) startet(d.pfad);
    }
    std::cout << "after 200 kills of the copy: the target held a " << alt << " times, b " << neu << " times\n";
    EXPECT_GT(alt, 0);
    EXPECT_GT(neu, 0);
}
#endif
