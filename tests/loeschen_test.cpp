// "löschen" in the Datei menu, end to end: a typed name, a name chosen from
// the list, the question before a file goes, read-only files, and Esc.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "tests/harness.h"

using namespace test;

namespace {

struct Arbeit {
    Verzeichnis d;
    Arbeit() {
        schreibe(d / "druck.opt", Optionen{}.bytes());
        for (const char* n : {"a.txt", "b.txt", "c.dat"}) schreibe(d / n, n);
        schreibe(d / "ro.txt", "schreibgeschuetzt");
        ::chmod((d / "ro.txt").c_str(), 0444);
        std::filesystem::create_directory(d / "sub");
    }
    // Datei, löschen (the second item), then the answer to the query.
    Ergebnis loesche(const std::vector<std::uint16_t>& antwort, const std::vector<std::uint16_t>& davor = {}) {
        return lauf(d.pfad, davor + keys({AB, RET}) + antwort + keys({FOTO}));
    }
    std::vector<std::string> dateien() const {
        std::vector<std::string> n;
        for (auto& e : std::filesystem::directory_iterator(d.pfad)) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
};

using Namen = std::vector<std::string>;

}  // namespace

TEST(Loeschen, DeletesATypedOrAChosenNameAndRefusesReadOnlyFiles) {
    struct Fall {
        const char* name;
        std::vector<std::uint16_t> antwort;
        Namen bleiben;
        const char* meldung;  // the one message shown, if any
    };
    const Fall faelle[] = {
        {"a typed name", tippe("b.txt\rj"), {"a.txt", "c.dat", "druck.opt", "ro.txt", "sub"}, nullptr},
        {"a typed name in other case", tippe("C.DAT\rJ"), {"a.txt", "b.txt", "druck.opt", "ro.txt", "sub"}, nullptr},
        // The list of *.txt: a.txt, b.txt, ro.txt; the second is chosen.
        {"a name chosen from the list", tippe("*.txt\r") + keys({AB, RET}) + tippe("j"),
         {"a.txt", "c.dat", "druck.opt", "ro.txt", "sub"}, nullptr},
        // Read-only by its mode bits, also for root, whom the system would let write.
        {"a typed read-only file", tippe("ro.txt\r"), {"a.txt", "b.txt", "c.dat", "druck.opt", "ro.txt", "sub"},
         "Datei ist schreibgeschützt und wird nicht gelöscht !"},
        {"a typed directory", tippe("sub\r"), {"a.txt", "b.txt", "c.dat", "druck.opt", "ro.txt", "sub"},
         "Keine normale Datei (Gerät, Pipe oder Verzeichnis) !"},
        {"a chosen read-only file", tippe("*.txt\r") + keys({AB, AB, RET}),
         {"a.txt", "b.txt", "c.dat", "druck.opt", "ro.txt", "sub"}, "Datei kann nicht gelesen bzw. beschrieben werden !"},
        {"a name that does not exist", tippe("fehlt.txt\r"),
         {"a.txt", "b.txt", "c.dat", "druck.opt", "ro.txt", "sub"}, "Kann ich nicht finden !"},
        {"Esc as the first key", keys({ESC}), {"a.txt", "b.txt", "c.dat", "druck.opt", "ro.txt", "sub"}, nullptr},
        {"Esc while typing", tippe("a.t") + keys({ESC}), {"a.txt", "b.txt", "c.dat", "druck.opt", "ro.txt", "sub"}, nullptr},
        {"Esc in the list", tippe("*.txt\r") + keys({ESC}),
         {"a.txt", "b.txt", "c.dat", "druck.opt", "ro.txt", "sub"}, nullptr},
    };
    for (const auto& f : faelle) {
        Arbeit a;
        auto e = a.loesche(f.antwort);
        EXPECT_EQ(a.dateien(), f.bleiben) << f.name;
        ASSERT_EQ(e.meldungen.size(), f.meldung ? 1u : 0u) << f.name;
        if (f.meldung) {
            EXPECT_NE(e.meldungen[0].find(cp(f.meldung)), std::string::npos) << f.name << ": " << utf8(e.meldungen[0]);
        }
        EXPECT_EQ(lies(a.d / "ro.txt"), "schreibgeschuetzt") << f.name;
        ASSERT_EQ(e.fotos.size(), 1u) << f.name;
        // The data path is the one from before, and the Datei menu is back.
        EXPECT_EQ(e.fotos[0].text(9, 20, static_cast<int>(a.d.pfad.size())), a.d.pfad) << f.name;
        EXPECT_EQ(e.fotos[0].text(3, 4, 12), " kopieren   ") << f.name;
        EXPECT_EQ(e.fotos[0].hinter(3, 4), 3) << f.name;
    }
}

TEST(Loeschen, EscDeletesNothingAlsoWhenAFileWasNamedEarlier) {
    Arbeit a;
    // A copy of a.txt over b.txt leaves "b.txt" as the last name given; löschen
    // then answered with Esc must not delete it.
    auto e = a.loesche(keys({ESC}), keys({RET}) + tippe("a.txt\r") + tippe("b.txt\r"));
    EXPECT_EQ(lies(a.d / "b.txt"), "a.txt");
    EXPECT_EQ(e.pausen, 0);
}

// Only J or j deletes; the question names the file as the list shows it,
// under the pull-down drawn whole.
TEST(Loeschen, AsksBeforeItDeletes) {
    struct Fall {
        const char* name;
        std::vector<std::uint16_t> antwort;
        bool geloescht;
    } faelle[] = {
        {"j", tippe("j"), true},   {"J", tippe("J"), true},      {"n", tippe("n"), false},
        {"RETURN", keys({RET}), false}, {"Esc", keys({ESC}), false}, {"y", tippe("y"), false},
        {"Down", keys({AB}), false},
    };
    for (const auto& f : faelle) {
        Arbeit a;
        auto e = a.loesche(tippe("B.TXT\r") + keys({FOTO}) + f.antwort);
        EXPECT_EQ(gibt_es(a.d / "b.txt"), !f.geloescht) << f.name;
        ASSERT_EQ(e.fotos.size(), 2u) << f.name;
        EXPECT_NE(utf8(e.fotos[0].zeile(25)).find("Datei b.txt wirklich löschen ? (J/N)"), std::string::npos) << f.name;
        EXPECT_EQ(e.fotos[1].zeile(25), std::string(80, ' ')) << f.name;
        // The query's box went under the background: the question shows
        // the pull-down whole, as the menu draws it after the answer.
        for (int y = 3; y <= 10; ++y) EXPECT_EQ(e.fotos[0].text(2, y, 16), e.fotos[1].text(2, y, 16)) << f.name << y;
        EXPECT_EQ(e.pausen, 0) << f.name;
    }
}

// The slip once seen: after the output list, the file list of "löschen"
// opened on the row the output list left (here the row of druck.opt), and
// RETURN, RETURN deleted that file. The list now opens on its first entry,
// and the question keeps the file.
TEST(Loeschen, TwoReturnsAfterAnotherListDeleteNothing) {
    Arbeit a;
    auto ausgabeliste = keys({LI, AB, RET, AUF, AUF, ESC});
    auto e = lauf(a.d.pfad, ausgabeliste + keys({RE, AB, RET, RET, FOTO, RET, FOTO, RET, FOTO}));
    ASSERT_EQ(e.fotos.size(), 3u);
    EXPECT_EQ(e.fotos[0].hinter(33, 5), 3);  // the bar on the first entry
    EXPECT_NE(utf8(e.fotos[1].zeile(25)).find("Datei a.txt wirklich löschen ? (J/N)"), std::string::npos);
    EXPECT_EQ(a.dateien(), (Namen{"a.txt", "b.txt", "c.dat", "druck.opt", "ro.txt", "sub"}));
}

// A name too long for the question is cut in its middle with the list's
// mark: its end, where two such names differ, stays on the line.
TEST(Loeschen, TheQuestionKeepsTheEndOfALongName) {
    Arbeit a;
    const std::string anfang = "0" + std::string(60, 'x');
    for (const char* ende : {"-1.txt", "-2.txt"}) schreibe(a.d / (anfang + ende), ende);
    auto e = a.loesche(keys({RET, RET, FOTO}) + tippe("n"));
    ASSERT_EQ(e.fotos.size(), 2u);
    const std::string zeile = utf8(e.fotos[0].zeile(25));
    const std::string frage = "Datei " + anfang.substr(0, 24) + "»" + std::string(18, 'x') + "-1.txt wirklich löschen ? (J/N)";
    EXPECT_EQ(zeile, frage);
    EXPECT_TRUE(gibt_es(a.d / (anfang + "-1.txt")));
}
