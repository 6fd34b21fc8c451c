// Refusals through the menu: the command shows its message and ends, and the
// screen is whole afterwards (menu bar, information field, no dialog left
// over, nothing else on the status line).
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "tests/datenprobe.h"
#include "tests/harness.h"

using namespace test;

namespace {

// The screen after a command: the menu bar and the frame of the information
// field stand, no dialog is left right of the pull-downs, and the status line
// is empty or holds the message alone.
void ist_ganz(const Schirm& s, const std::string& meldung, const char* fall) {
    EXPECT_EQ(s.text(1, 2, 25), "  Datei   Drucken   Setup") << fall;
    EXPECT_EQ(s.zeichen(1, 18), 0xDA) << fall;   // ┌
    EXPECT_EQ(s.zeichen(80, 24), 0xD9) << fall;  // ┘
    EXPECT_EQ(s.text(3, 20, 5), "Pfad:") << fall;
    for (int y = 3; y <= 17; ++y) EXPECT_EQ(s.text(33, y), std::string(48, ' ')) << fall << ", row " << y;
    std::string status = s.zeile(25);
    std::size_t a = status.find_first_not_of(' '), b = status.find_last_not_of(' ');
    if (a != std::string::npos) {
        EXPECT_EQ(status.substr(a, b - a + 1), meldung) << fall;
    }
}

}  // namespace

TEST(Refusal, EachCommandReportsAndLeavesTheScreenWhole) {
    const auto datei_drucken = keys({RE, AB, AB, RET});
    const auto felder = keys({RET, AB, RET, AB, RET});
    struct Fall {
        const char* name;
        std::string treiber;                       // as the options file names it
        std::vector<std::pair<std::string, std::string>> dateien;
        std::vector<std::uint16_t> tasten;
        const char* meldung;
    } faelle[] = {
        {"test print without its driver file", "fehlt.drv", {}, keys({RE, RET, PGDN}),
         "Fehler beim Öffnen der Drucker-Datei"},
        {"direct entry without its driver file", "fehlt.drv", {}, keys({RE, AB, RET}),
         "Fehler beim Öffnen der Drucker-Datei"},
        {"a test print with an empty file as driver", "leer.drv", {{"leer.drv", ""}}, keys({RE, RET, PGDN}),
         "Keine gültige Druckerdatei !"},
        {"a table without fields", "t.drv", {{"x.dbf", roh_tabelle(1, 33, 6, {}, " abcde\x1a")}},
         datei_drucken + tippe("x.dbf\r"), "Die Tabelle hat keine Felder !"},
        {"a table whose records reach past its end", "t.drv",
         {{"x.dbf", roh_tabelle(9, 65, 6, {{"A", 5}}, " abcde\x1a")}}, datei_drucken + tippe("x.dbf\r"),
         "Die Sätze reichen über das Dateiende hinaus !"},
        {"a file print of a missing file", "t.drv", {}, datei_drucken + tippe("fehlt.txt\r"),
         "Kann ich nicht finden !"},
#ifndef _WIN32  // a device with a path of its own
        {"a copy onto a device", "t.drv", {{"a.txt", "abc"}}, keys({RET}) + tippe("a.txt\r") + tippe("/dev/null\r"),
         "Das Ziel ist keine Datei - nichts kopiert !"},
#endif
        {"a sort of a missing file", "t.drv", {}, keys({AB, AB, RET}) + tippe("fehlt.txt\r"),
         "Kann ich nicht finden !"},
    };
    for (const Fall& f : faelle) {
        Verzeichnis d;
        Optionen o;
        o.treiber = f.treiber;
        o.drucker = 1;
        o.werte[0] = "000004";
        o.werte[1] = "012345";
        schreibe(d / "druck.opt", o.bytes());
        schreibe(d / "t.drv", gueltiger_treiber());
        for (const auto& [name, inhalt] : f.dateien) schreibe(d / name, inhalt);
        auto e = test::lauf(d.pfad, f.tasten + keys({FOTO}));
        ASSERT_EQ(e.fotos.size(), 1u) << f.name;
        const std::string meldung = cp(f.meldung);
        bool gesehen = false;
        for (const auto& m : e.meldungen) gesehen = gesehen || m.find(meldung) != std::string::npos;
        EXPECT_TRUE(gesehen) << f.name << ": no \"" << f.meldung << "\" at any pause";
        ist_ganz(e.fotos[0], meldung, f.name);
    }
}
