// The driver tool rebuilds the committed sample drivers byte for byte from
// their descriptions, and refuses descriptions it cannot write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "tests/harness.h"

using namespace balko::test;

namespace {

const std::string werkzeug = std::string(BALKO_BAU) + "/tools/drv/drvbau";
const std::string quellen = std::string(BALKO_QUELLEN) + "/beispiel";

int drvbau(const std::string& beschreibung, const std::string& ziel) {
    std::string befehl = "'" + werkzeug + "' '" + beschreibung + "' '" + ziel + "' 2>/dev/null";
    int r = std::system(befehl.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

}  // namespace

TEST(Drvbau, RebuildsTheSampleDrivers) {
    ASSERT_TRUE(gibt_es(werkzeug)) << "build the tool first: " << werkzeug;
    for (const char* name : {"escp24", "escp9", "pcl5"}) {
        Verzeichnis d;
        ASSERT_EQ(0, drvbau(quellen + "/quellen/" + name + ".txt", d / "neu.drv")) << name;
        std::string gebaut = lies(d / "neu.drv");
        EXPECT_EQ(530u, gebaut.size()) << name;
        EXPECT_TRUE(gebaut == lies(quellen + "/" + name + ".drv")) << name << " differs from the committed file";
    }
}

TEST(Drvbau, SlotsBlocksAndTheirLimits) {
    struct Fall {
        const char* text;
        int ergebnis;
    } faelle[] = {
        {"slot 225 ESC \"*\" 39 0x05 NUL\n", 0},
        {"slot 225 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25\n", 1},  // 25 bytes
        {"slot 75 1\n", 1},        // never read: not a slot
        {"slot 350 256\n", 1},     // not a byte
        {"block 4 hoehe=1\n", 1},  // label sizes 0-3
        {"block 0 hoehe=1 hmax=2\n", 1},  // all ten values
        {"druck 1\n", 1},
    };
    for (auto& f : faelle) {
        Verzeichnis d;
        schreibe(d / "t.txt", f.text);
        EXPECT_EQ(f.ergebnis, drvbau(d / "t.txt", d / "t.drv")) << f.text;
    }
    Verzeichnis d;
    schreibe(d / "t.txt", "titel Probe\nslot 225 ESC \"*\" 39  # graphics\nblock 3 hoehe=1 hmax=2 breitedruck=3 ab=4 "
                          "zv=5 druckmax=6 zvor=7 zeiv=8 tab0=9 dm=10\n");
    ASSERT_EQ(0, drvbau(d / "t.txt", d / "t.drv"));
    std::string b = lies(d / "t.drv");
    EXPECT_EQ("Probe", b.substr(0, 5));
    EXPECT_EQ(std::string("\x03\x1b*\x27", 4), b.substr(225, 4));
    EXPECT_EQ(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a"), b.substr(520, 10));
}
