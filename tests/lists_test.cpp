// The list window: a list that scrolls under a resting bar.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/harness.h"

using namespace test;

namespace {

// A working directory with 30 driver files d00.drv to d29.drv; the options
// name driver `treiber` as the one in use (none when negative) and keep
// `drucker` as its stored position.
struct DreissigTreiber {
    Verzeichnis d;
    explicit DreissigTreiber(int treiber = -1, int drucker = 0) {
        Optionen o;
        o.drucker = drucker;
        for (int i = 0; i < 30; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "d%02d.drv", i);
            schreibe(d / name, gueltiger_treiber());
            if (i == treiber) o.treiber = d / name;
        }
        schreibe(d / "druck.opt", o.bytes());
    }
};

// The first entry shown and the bar's row in a picture of the list.
std::pair<int, int> oben_und_balken(const Schirm& s) {
    int oben = std::stoi(s.text(34, 5, 2));
    int balken = -1;
    for (int r = 0; r <= 10; ++r)
        if (s.hinter(33, 5 + r) == 3) balken = r;
    return {oben, balken};
}

std::vector<std::uint16_t> mal(int n, std::uint16_t k) { return std::vector<std::uint16_t>(static_cast<std::size_t>(n), k); }

}  // namespace

TEST(Lists, ScrollUnderARestingBar) {
    struct Fall {
        const char* name;
        std::vector<std::uint16_t> tasten;
        int oben, balken;
    } faelle[] = {
        {"19 downs scroll to the last window", mal(19, AB), 19, 0},
        {"the 20th moves the bar", mal(20, AB), 19, 1},
        {"at the end, up scrolls back under the bar", mal(29, AB) + keys({AUF}), 18, 10},
        {"PgDn scrolls ten", keys({PGDN}), 10, 0},
        {"the second PgDn stops at the last window and moves the bar", keys({PGDN, PGDN}), 19, 1},
        {"PgUp at the top moves the bar up", keys({AB, PGDN, PGDN, PGUP, PGUP, PGUP}), 0, 0},
    };
    DreissigTreiber t;
    for (const auto& f : faelle) {
        auto e = test::lauf(t.d.pfad, keys({LI, RET}) + f.tasten + keys({FOTO}));
        ASSERT_EQ(e.fotos.size(), 1u) << f.name;
        EXPECT_EQ(oben_und_balken(e.fotos[0]), std::make_pair(f.oben, f.balken)) << f.name;
    }
}

// The driver list opens on the driver in use, whatever position the options
// stored; without one in the list, on the first entry.
TEST(Lists, TheDriverListOpensOnTheDriverInUse) {
    struct Fall {
        const char* name;
        int treiber, drucker;
        int oben, balken;  // the window and bar after opening
        int gewaehlt;      // the driver position after RETURN
    } faelle[] = {
        {"in the second window", 15, 15, 15, 0, 15},
        {"in the last window", 25, 25, 19, 6, 25},
        {"the stored position names another file", 3, 25, 0, 3, 3},
        {"no driver in use, a position beyond the list", -1, 50, 0, 0, 0},
        {"no driver in use, a position in the list", -1, 7, 0, 0, 0},
    };
    for (const auto& f : faelle) {
        DreissigTreiber t(f.treiber, f.drucker);
        auto e = test::lauf(t.d.pfad, keys({LI, RET, FOTO, RET, AB, AB, AB, AB, RET}));
        EXPECT_EQ(oben_und_balken(e.fotos[0]), std::make_pair(f.oben, f.balken)) << f.name;
        EXPECT_EQ(static_cast<unsigned char>(lies(t.d / "druck.opt")[128]), f.gewaehlt) << f.name;
    }
}

TEST(Lists, MoreThanAHundredFilesListTheFirstHundred) {
    Verzeichnis d;
    schreibe(d / "druck.opt", Optionen{}.bytes());
    for (int i = 0; i < 120; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "t%03d.drv", i);
        schreibe(d / name, gueltiger_treiber());
    }
    auto e = test::lauf(d.pfad, keys({LI, RET}) + mal(120, AB) + keys({FOTO}));
    EXPECT_EQ(e.fotos[0].text(33, 15, 8), "t099.drv");
    EXPECT_EQ(e.fotos[0].hinter(33, 15), 3);
}

TEST(Lists, LongNamesAreShownCutWithAMarkApartAndChosenWhole) {
    Verzeichnis d;
    // Sorted: the first keeps the end that tells it from the others; the two
    // that would look alike even so are numbered.
    const char* namen[] = {"ein-langer-name.drv", "sicherung-alt-1.drv", "sicherung-neu-1.drv", "zwoelf-z.drv"};
    const char* gezeigt[] = {"ein-la»e.drv", "sicher»2.drv", "sicher»3.drv", "zwoelf-z.drv"};
    for (const char* n : namen) schreibe(d / n, gueltiger_treiber());
    for (int gewaehlt = 0; gewaehlt < 3; ++gewaehlt) {
        schreibe(d / "druck.opt", Optionen{}.bytes());  // no driver in use: the list opens on the first
        auto e = test::lauf(d.pfad, keys({LI, RET, FOTO}) + std::vector<std::uint16_t>(gewaehlt, AB) + keys({RET, AB, AB, AB, AB, RET}));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(utf8(e.fotos[0].text(33, 5 + i, 12)), gezeigt[i]) << namen[i];
        EXPECT_EQ(lies(d / "druck.opt").substr(0, d.pfad.size() + 20), d / namen[gewaehlt]) << namen[gewaehlt];
    }
}

// Without a driver file in the data path there is no list to choose from.
TEST(Lists, NoDriverFilesInThePathSaySo) {
    Verzeichnis d;
    Optionen o;
    o.treiber = d / "weg.drv";  // the driver in use has gone
    schreibe(d / "druck.opt", o.bytes());
    schreibe(d / "artikel.txt", "");
    auto e = test::lauf(d.pfad, keys({LI, RET, FOTO}));
    ASSERT_EQ(1u, e.meldungen.size());
    EXPECT_NE(std::string::npos, e.meldungen[0].find("Keine Druckerdateien im Pfad !"));
    // No list window, the menu is back, the driver stays as it was.
    ASSERT_EQ(1u, e.fotos.size());
    EXPECT_EQ(e.fotos[0].text(33, 5, 19), std::string(19, ' '));
    EXPECT_EQ(e.fotos[0].zeile(25), std::string(80, ' '));
    EXPECT_EQ(e.fotos[0].hinter(21, 4), 3);
}
