// The main menu: switching, wrapping, highlighting, and the items of the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/cp437.h"
#include "platform/files.h"
#include "tests/harness.h"

using namespace test;

namespace {

struct Fall {
    const char* name;
    std::vector<std::uint16_t> tasten;
    int titel_x;         // column of the open title (drawn on the highlight colour)
    int markiert_zeile;  // row of the highlighted item
    const char* markiert;
};

Ergebnis starte(const std::vector<std::uint16_t>& tasten, const Optionen& o = {}) {
    static Verzeichnis d;
    schreibe(d / "druck.opt", o.bytes());
    return test::lauf(d.pfad, tasten);
}

}  // namespace

TEST(Menu, SwitchesWrapsAndHighlights) {
    const Fall faelle[] = {
        {"start", {}, 2, 4, " kopieren   "},
        {"right", keys({RE}), 10, 4, " Probedruck    "},
        {"right three times comes back", keys({RE, RE, RE}), 2, 4, " kopieren   "},
        {"left from Datei is Setup", keys({LI}), 20, 4, " Drucker  "},
        {"up on the first is the last", keys({AUF}), 2, 8, " Ende       "},
        {"down on the last is the first", keys({AUF, AB}), 2, 4, " kopieren   "},
        {"Ende then right: limited to the last item", keys({AUF, RE}), 10, 6, " Datei drucken "},
        {"down twice in Setup", keys({LI, AB, AB}), 20, 6, " EtiGröße "},
        {"Esc and PgDn do nothing", keys({ESC, PGDN, PGUP, AB}), 2, 5, " löschen    "},
    };
    for (const auto& f : faelle) {
        auto e = starte(f.tasten);
        const Schirm& s = e.ende;
        for (int tx : {2, 10, 20}) EXPECT_EQ(s.hinter(tx + 1, 2), tx == f.titel_x ? 3 : 7) << f.name;
        int spalte = f.titel_x + 1;
        std::string item = cp(f.markiert);
        EXPECT_EQ(s.text(spalte, f.markiert_zeile, static_cast<int>(item.size())), item) << f.name;
        EXPECT_EQ(s.hinter(spalte, f.markiert_zeile), 3) << f.name;
        for (int y = 4; y <= 8; ++y) {
            if (y != f.markiert_zeile && s.zeichen(spalte, y) == ' ' && s.zeichen(spalte - 1, y) == 0xB3) {
                EXPECT_EQ(s.hinter(spalte, y), 7) << f.name << " row " << y;
            }
        }
    }
}

TEST(Menu, SwitchingErasesTheOldPullDown) {
    auto e = starte(keys({RE}));
    // The "Datei" frame was at columns 2-15, rows 3-9; "Drucken" starts at column 10.
    EXPECT_EQ(e.ende.text(2, 5, 8), "        ");
    EXPECT_EQ(e.ende.hinter(3, 5), 1);
    EXPECT_EQ(e.ende.text(33, 2, 16), "BALKOMAT-Projekt");
}

TEST(Menu, EndeClearsTheScreenOnTheInfoBackground) {
    Optionen o;
    o.hg2 = 2;
    auto e = starte(keys({AUF, RET}), o);
    EXPECT_TRUE(e.programm_beendet);
    for (int y = 1; y <= 25; ++y) {
        EXPECT_EQ(e.ende.zeile(y), std::string(80, ' '));
        EXPECT_EQ(e.ende.hinter(40, y), 2);
    }
}

TEST(Menu, NeuerPfadTakesAnExistingDirectory) {
    Verzeichnis d;
    schreibe(d / "druck.opt", Optionen{}.bytes());
    std::filesystem::create_directory(d / "ablage");
    auto e = test::lauf(d.pfad, keys({AB, AB, AB, RET}) + tippe("ablage\r") + keys({FOTO}));
    ASSERT_EQ(e.fotos.size(), 1u);
    EXPECT_EQ(e.fotos[0].text(9, 20, 36), "ablage" + std::string(30, ' '));
    EXPECT_EQ(e.pausen, 0);
    // The query's box is gone again.
    for (int y = 8; y <= 11; ++y) EXPECT_EQ(e.fotos[0].text(17, y, 14), std::string(14, ' ')) << y;
    EXPECT_EQ(e.fotos[0].hinter(20, 9), 1);
}

TEST(Menu, NeuerPfadWithAMissingNameKeepsThePath) {
    Verzeichnis d;
    schreibe(d / "druck.opt", Optionen{}.bytes());
    auto e = test::lauf(d.pfad, keys({AB, AB, AB, RET}) + tippe("fehlt\r") + keys({FOTO}));
    EXPECT_EQ(e.pausen, 1);
    EXPECT_EQ(e.fotos[0].text(9, 20, static_cast<int>(d.pfad.size())), d.pfad);
    EXPECT_EQ(e.fotos[0].zeile(25), std::string(80, ' '));
    // Esc as the first key: nothing is checked.
    auto esc = test::lauf(d.pfad, keys({AB, AB, AB, RET, ESC, FOTO}));
    EXPECT_EQ(esc.pausen, 0);
    EXPECT_EQ(esc.fotos[0].text(9, 20, static_cast<int>(d.pfad.size())), d.pfad);
}

TEST(Menu, DruckerChosenAndLeftWithEsc) {
    Verzeichnis d;
    schreibe(d / "druck.opt", Optionen{}.bytes());
    for (const char* n : {"nadel9.drv", "NADEL24.DRV", "seite.drv", "notiz.txt"}) schreibe(d / n, gueltiger_treiber());
    // Setup, Drucker: the list in name order, the third chosen, then saved.
    auto e = test::lauf(d.pfad, keys({LI, RET, FOTO, AB, AB, RET, FOTO, AB, AB, AB, AB, RET}));
    ASSERT_EQ(e.fotos.size(), 2u);
    const Schirm& liste = e.fotos[0];
    EXPECT_EQ(liste.text(33, 5, 12), "NADEL24.DRV ");
    EXPECT_EQ(liste.text(33, 6, 12), "nadel9.drv  ");
    EXPECT_EQ(liste.text(33, 7, 12), "seite.drv   ");
    EXPECT_EQ(liste.text(33, 8, 12), std::string(12, ' '));
    EXPECT_EQ(liste.hinter(33, 5), 3);
    EXPECT_EQ(liste.text(12, 25, 50), cp("Mit Cursor-Tasten und mit RETURN-Taste auswählen !"));
    EXPECT_EQ(e.fotos[1].text(17, 21, 12), "seite.drv   ");
    EXPECT_EQ(e.fotos[1].zeile(25), std::string(80, ' '));
    std::string opt = lies(d / "druck.opt");
    EXPECT_EQ(opt.substr(0, d.pfad.size() + 11), d / "seite.drv" + std::string(1, '\0'));
    EXPECT_EQ(static_cast<int>(opt[128]), 2);  // its place in the list: printer kind 2

    auto esc = test::lauf(d.pfad, keys({LI, RET, AB, ESC, FOTO}));
    // The stored path, cut on a separator behind "..." when it is longer than its room.
    const std::string ganz = d / "seite.drv", gezeigt = esc.fotos[0].text(17, 21, 27);
    EXPECT_EQ(gezeigt.substr(0, gezeigt.find_last_not_of(' ') + 1), ganz.size() <= 27 ? ganz : "..." + (DATEI_TRENNER + std::string("seite.drv")));
}

// The options file keeps 63 characters of a driver's path: a driver in the
// working directory is kept by its name there. A data path typed in is at
// most as long as its field, so a driver below the working directory keeps
// the short name it was found by, not the name of a file of the same name in
// the working directory.
TEST(Menu, DruckerPathLongerThanTheOptionsFile) {
    struct Fall {
        const char* name;
        bool im_arbeitsverzeichnis;
        const char* gespeichert;  // the driver field of the saved options
        std::vector<std::string> meldungen;
    } faelle[] = {
        {"in a working folder of over 70 characters", true, "neu.drv", {"Optionen gespeichert"}},
        {"in a folder below it", false, "unter/neu.drv", {"Optionen gespeichert"}},
    };
    for (const auto& f : faelle) {
        Verzeichnis d;
        const std::string tief = d / std::string(70, 'o');
        std::filesystem::create_directories(tief + "/unter");
        Optionen o;
        o.treiber = "alt.drv";
        schreibe(tief + "/druck.opt", o.bytes());
        std::string anderer = gueltiger_treiber();
        anderer[0] = 'x';
        schreibe(tief + "/neu.drv", f.im_arbeitsverzeichnis ? gueltiger_treiber() : anderer);
        if (!f.im_arbeitsverzeichnis) schreibe(tief + "/unter/neu.drv", gueltiger_treiber());
        auto pfad_wechseln = f.im_arbeitsverzeichnis ? keys({}) : keys({AB, AB, AB, RET}) + tippe("unter\r");
        auto e = test::lauf(tief, pfad_wechseln + keys({LI, RET, RET, FOTO, AB, AB, AB, AB, RET}));
        std::vector<std::string> gesehen;
        for (const auto& m : e.meldungen) {
            std::string t = utf8(m);
            gesehen.push_back(t.substr(t.find_first_not_of(' '), t.find_last_not_of(' ') - t.find_first_not_of(' ') + 1));
        }
        EXPECT_EQ(gesehen, f.meldungen) << f.name;
        EXPECT_EQ(e.fotos[0].text(17, 21, 8), "neu.drv ") << f.name;
        std::string feld = f.gespeichert + std::string(1, '\0');
        std::replace(feld.begin(), feld.end(), '/', DATEI_TRENNER);  // stored in the system's own form
        EXPECT_EQ(lies(tief + "/druck.opt").substr(0, feld.size()), feld) << f.name;
    }
}

TEST(Menu, OutputListSetsTheOutput) {
    Verzeichnis d;
    Optionen o;
    o.schnittstelle = 3;
    schreibe(d / "druck.opt", o.bytes());
    // The list opens with the bar on COM1; one up is LPT2; OptSave stores it.
    auto e = test::lauf(d.pfad, keys({LI, AB, RET, FOTO, AUF, RET, AB, AB, AB, AB, RET}));
    const Schirm& s = e.fotos[0];
    const char* ausgaben[] = {"PRN:        ", "LPT1:       ", "LPT2:       ",
                              "COM1:       ", "COM2:       ", "DRUCK.DAT   "};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.text(33, 5 + i, 12), ausgaben[i]);
    EXPECT_EQ(s.hinter(33, 8), 3);
    EXPECT_EQ(lies(d / "druck.opt")[130], 2);
}

TEST(Menu, LabelSizeListShowsTheSizesAndIgnoresPaddingRows) {
    Verzeichnis d;
    Optionen o;
    o.etikett = 1;
    schreibe(d / "druck.opt", o.bytes());
    // Down to the first padding row: RETURN there chooses nothing, the list stays.
    auto e = test::lauf(d.pfad, keys({LI, AB, AB, RET, FOTO, AB, AB, AB, RET, FOTO, AUF, AUF, RET, FOTO}));
    ASSERT_EQ(e.fotos.size(), 3u);
    EXPECT_EQ(e.fotos[0].text(33, 5, 12), " 89,0 * 23,4");
    EXPECT_EQ(e.fotos[0].text(33, 8, 12), "107,0 * 43,5");
    EXPECT_EQ(e.fotos[0].hinter(33, 6), 3);  // opened on the current size
    EXPECT_EQ(e.fotos[1].hinter(33, 9), 3);  // still open, the bar on the blank row
    EXPECT_EQ(e.fotos[1].zeichen(31, 4), 0xDA);
    EXPECT_EQ(e.fotos[2].text(19, 22, 13), " 89,0 * 35,5 ");
}

TEST(Menu, MessagesAreSeenAtTheirPause) {
    Verzeichnis d;
    schreibe(d / "druck.opt", Optionen{}.bytes());
    auto e = test::lauf(d.pfad, keys({AB, AB, AB, RET}) + tippe("fehlt\r"));
    ASSERT_EQ(e.meldungen.size(), 1u);
    EXPECT_EQ(e.meldungen[0].substr(23, 23), "Kann ich nicht finden !");
}

TEST(Menu, ABlankRowOfTheDriverListKeepsTheDriver) {
    Verzeichnis d;
    Optionen o;
    o.treiber = "alt.drv";
    o.drucker = 0;
    schreibe(d / "druck.opt", o.bytes());
    schreibe(d / "alt.drv", "x");
    auto e = test::lauf(d.pfad, keys({LI, RET, AB, AB, RET, FOTO, AB, AB, AB, AB, RET}));
    EXPECT_EQ(e.fotos[0].text(17, 21, 8), "alt.drv ");
    EXPECT_EQ(lies(d / "druck.opt").substr(0, 8), std::string("alt.drv") + '\0');
}
