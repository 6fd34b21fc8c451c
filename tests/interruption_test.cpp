// Files the program rewrites survive a kill at any moment: afterwards each is
// the old file or the new one, whole, and the program starts again.
#ifndef _WIN32  // killing a process at any moment: a POSIX test
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "frame/frame.h"
#include "settings/settings.h"
#include "tests/harness.h"

using namespace balko;
using namespace balko::test;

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
        tc = static_cast<int16>(o.tc);
        kopiere_text(druckerdatei, o.treiber.c_str(), 63);
        kopiere_text(path, ordner.c_str(), pfadraum - 1);
        optsave();
    }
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
        if (i % 20 == 0) {
            auto e = test::lauf(d.pfad, keys({FOTO}));
            ASSERT_EQ(e.fotos.size(), 1u);
            EXPECT_EQ(e.fotos[0].text(28, 1, 26), " EAN-Barcode-Drucker V1.3 ");
        }
    }
}
#endif
