// Input fields through the menu: the cursor stays in its field whatever is
// typed, and Left and Right in a dialog leave the pull-down behind it alone.
#include <gtest/gtest.h>

#include "tests/harness.h"

using namespace test;

namespace {

// A working directory with the 9-pin sample driver and the file output.
struct Platz {
    Verzeichnis d;
    Platz() {
        schreibe(d / "escp9.drv", beispiel("escp9.drv"));
        Optionen o;
        o.treiber = "escp9.drv";
        o.drucker = 1;
        o.werte[0] = "000004";
        o.werte[1] = "012345";
        o.werte[2] = "Muster";
        o.werte[3] = "000002";
        o.werte[14] = "EUR   ";
        schreibe(d / "druck.opt", o.bytes());
    }
};

constexpr int rahmen = 0xB3;  // the side of a box

}  // namespace

TEST(Eingabefeld, TypingStaysInsideTheFieldOfEveryMask) {
    struct Fall {
        const char* name;
        std::vector<std::uint16_t> tasten;  // from the start, up to the picture
        int x, y;
        std::string soll;  // the cells from (x, y): the label, the field, the frame
    } faelle[] = {
        {"label distance: Left Left on the first cell, then 300", keys({LI, AB, AB, RET, RET, RET, LI, LI}) + tippe("300"),
         20, 9, " linke Ecke 2. Etikett: 300077"},
        {"country number: Right Right on the last cell, then ab", keys({RE, RET, RET, RE, RE}) + tippe("ab"), 30, 6,
         " Länder-Nr.:  00000a"},
        {"label text longer than its six cells", keys({RE, RET, AB, AB, RET}) + tippe("Kaffeebecher"), 30, 10,
         " Text:        Kaffee"},
        {"ASCII layout: Right on the last cell, then 12", keys({RE, AB, AB, RET}) + tippe("a.txt\r") +
                                                             keys({RET, RE}) + tippe("12"),
         30, 8, "Anfang Art-Nr.: 000001"},
    };
    for (const auto& f : faelle) {
        Platz p;
        schreibe(p.d / "a.txt", "12345\r\n");
        auto e = lauf(p.d.pfad, f.tasten + keys({FOTO, ESC, ESC, ESC}));
        ASSERT_EQ(e.fotos.size(), 1u) << f.name;
        const Schirm& s = e.fotos[0];
        const std::string soll = cp(f.soll);
        EXPECT_EQ(utf8(s.text(f.x, f.y, static_cast<int>(soll.size()))), f.soll) << f.name;
        // The frame right of the field, one blank column after it.
        const int ende = f.x + static_cast<int>(soll.size());
        EXPECT_EQ(s.zeichen(ende, f.y), ' ') << f.name;
        EXPECT_EQ(s.zeichen(ende + 1, f.y), rahmen) << f.name;
    }
}

// Left and Right while a mask, a list or a field has the keyboard: afterwards
// the same pull-down stands open, with its first item highlighted.
TEST(Eingabefeld, LeftAndRightInADialogDoNotSwitchThePullDown) {
    struct Fall {
        const char* name;
        std::vector<std::uint16_t> tasten;
        int titel_x;
        const char* erster;
    } faelle[] = {
        {"test print: Left in a field, then printed", keys({RE, RET, RET, LI}) + tippe("0\r") + keys({RE, PGDN}), 11,
         " Probedruck    "},
        {"direct entry: Left and Right, then Esc", keys({RE, AB, RET, LI, RE, RE, ESC}), 11, " Probedruck    "},
        {"label distance: Left in the field, then PgDn", keys({LI, AB, AB, RET, RET, RET, LI}) + tippe("0\r") + keys({PGDN}),
         21, " Drucker  "},
        {"the output list: Right, then Esc", keys({LI, AB, RET, RE, RE, ESC}), 21, " Drucker  "},
        {"the file query: Left while typing, then Esc", keys({AB, RET}) + tippe("ab") + keys({LI, ESC}), 3,
         " kopieren   "},
    };
    for (const auto& f : faelle) {
        Platz p;
        auto e = lauf(p.d.pfad, f.tasten + keys({FOTO}));
        ASSERT_EQ(e.fotos.size(), 1u) << f.name;
        const Schirm& s = e.fotos[0];
        EXPECT_EQ(utf8(s.text(f.titel_x, 4, static_cast<int>(std::string(f.erster).size()))), f.erster) << f.name;
        EXPECT_EQ(s.hinter(f.titel_x, 4), 3) << f.name << ": the first item highlighted";
    }
}
