// "sortieren" through the menu: the file query, the keys from the ASCII layout
// dialog or the field list of a table, the direction box, the sorted file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/cp437.h"
#include "tests/datenprobe.h"
#include "tests/dateigrenze.h"
#include "tests/harness.h"
#include "tests/sort_hilfe.h"

using namespace test;

namespace {

// The file's node: a file written anew through a rename has another one.
ino_t dateiknoten(const std::string& datei) {
    struct stat st;
    return ::stat(datei.c_str(), &st) == 0 ? st.st_ino : 0;
}

const std::vector<std::uint16_t> sortieren_waehlen = keys({AB, AB, RET});

// Five records of 8 bytes with CR LF, and the end-of-file byte; the key is
// the first four characters (start 1, length 4), the other two parts empty.
const std::string obst = ascii_text({"Kiwi 2", "Apfel1", "Kiwi 1", "Birne3", "Apfel2"}, true);

Optionen mit_layout() {
    Optionen o;
    const char* layout[7] = {"000001", "000004", "000000", "000000", "000000", "000000", "000008"};
    for (int i = 0; i < 7; ++i) o.werte[7 + i] = layout[i];
    return o;
}

std::string obst_sortiert(bool aufsteigend) {
    sortierung::Auftrag a;
    a.sl = 8;
    a.anzahl = 5;
    a.teile[0] = {0, 4};
    a.aufsteigend = aufsteigend;
    std::string s = obst;
    blasensortieren(s, a);
    return s;
}

Ergebnis sortiere(const Verzeichnis& d, const std::string& name, const std::vector<std::uint16_t>& dialog,
                  const Optionen& o = mit_layout()) {
    schreibe(d / "druck.opt", o.bytes());
    return test::lauf(d.pfad, sortieren_waehlen + tippe(name + "\r") + dialog);
}

}  // namespace

TEST(SortMenue, TheDirectionAsTyped) {
    struct Fall {
        const char* was;
        std::vector<std::uint16_t> richtung;
        std::string ergebnis;
    };
    const Fall faelle[] = {
        {"RETURN at once leaves 000000: descending", keys({RET}), obst_sortiert(false)},
        {"1 over the sixth character: ascending", tippe("1\r"), obst_sortiert(true)},
        {"2: nothing is sorted", tippe("2\r"), obst},
        {"a letter makes the number 0: descending", tippe("x\r"), obst_sortiert(false)},
        {"Esc after typing gives the sort up", tippe("1\x1b"), obst},
        {"Esc at once gives the sort up", keys({ESC}), obst},
        {"65537 is no 1 (as 16 bits would make it): nothing is sorted", keys({LI, LI, LI, LI}) + tippe("65537\r"), obst},
    };
    for (const Fall& f : faelle) {
        Verzeichnis d;
        schreibe(d / "obst.txt", obst);
        const auto knoten = dateiknoten(d / "obst.txt");
        auto e = sortiere(d, "obst.txt", keys({PGDN}) + f.richtung);
        EXPECT_EQ(lies(d / "obst.txt"), f.ergebnis) << f.was;
        // A sort given up does not write the file anew.
        if (f.ergebnis == obst) {
            EXPECT_EQ(dateiknoten(d / "obst.txt"), knoten) << f.was;
        }
        EXPECT_EQ(e.pausen, 0) << f.was;
    }
}

TEST(SortMenue, TheDirectionBoxAndItsRemoval) {
    Verzeichnis d;
    schreibe(d / "obst.txt", obst);
    auto e = sortiere(d, "obst.txt", keys({PGDN, FOTO, RET, FOTO}));
    ASSERT_EQ(e.fotos.size(), 2u);
    const Schirm& box = e.fotos[0];
    EXPECT_EQ(box.text(31, 8, 19), "Sortierfolgen:     ");
    EXPECT_EQ(box.text(31, 9, 19), "(0) absteigend     ");
    EXPECT_EQ(box.text(31, 10, 19), "(1) aufsteigend    ");
    EXPECT_EQ(box.text(31, 11, 19), "Eingabe:    000000 ");
    EXPECT_EQ(box.zeichen(30, 7), 0xDA);
    EXPECT_EQ(box.bild.cursor_x, 48);
    EXPECT_EQ(box.bild.cursor_y, 11);
    const Schirm& danach = e.fotos[1];
    for (int y = 7; y <= 13; ++y)
        for (int x = 30; x <= 51; ++x) {
            EXPECT_EQ(danach.zeichen(x, y), ' ') << x << "," << y;
            EXPECT_EQ(danach.hinter(x, y), 1) << x << "," << y;
        }
}

TEST(SortMenue, EndsWithoutTheBox) {
    struct Fall {
        const char* was;
        std::vector<std::uint16_t> dialog;
        Optionen optionen;
        bool nur_lesen;
        int pausen;
    };
    Optionen ohne_satzlaenge = mit_layout();
    ohne_satzlaenge.werte[13] = "000000";
    const Fall faelle[] = {
        {"Esc in the layout dialog", keys({ESC, FOTO}), mit_layout(), false, 0},
        {"record length 0", keys({PGDN, FOTO}), ohne_satzlaenge, false, 0},
        {"a read-only file fails the test", keys({FOTO}), mit_layout(), true, 1},
    };
    for (const Fall& f : faelle) {
        Verzeichnis d;
        schreibe(d / "obst.txt", obst);
        if (f.nur_lesen) std::filesystem::permissions(d / "obst.txt", std::filesystem::perms::owner_read);
        auto e = sortiere(d, "obst.txt", f.dialog, f.optionen);
        EXPECT_EQ(lies(d / "obst.txt"), obst) << f.was;
        EXPECT_EQ(e.pausen, f.pausen) << f.was;
        ASSERT_EQ(e.fotos.size(), 1u) << f.was;
        EXPECT_NE(e.fotos[0].text(31, 8, 14), "Sortierfolgen:") << f.was;
    }
}

TEST(SortMenue, AFileChosenFromTheList) {
    Verzeichnis d;
    schreibe(d / "obst.txt", obst);
    schreibe(d / "druck.opt", mit_layout().bytes());
    // RETURN at once in the query opens the list of all files: druck.opt, obst.txt.
    test::lauf(d.pfad, sortieren_waehlen + keys({RET, AB, RET, PGDN}) + tippe("1\r"));
    EXPECT_EQ(lies(d / "obst.txt"), obst_sortiert(true));
}

TEST(SortMenue, ATableByItsFieldList) {
    if (std::system("command -v dbfcreate >/dev/null && command -v dbfadd >/dev/null") != 0)
        GTEST_SKIP() << "dbfcreate and dbfadd (shapelib) are not installed";
    Verzeichnis d;
    const std::string alt = shapelib_tabelle(d / "artikel.dbf", {{"NAME", 's', 8}, {"PREIS", 'n', 6, 2}, {"NR", 's', 4}},
                                             {{"Zucker", "1.50", "3"},
                                              {"Apfel", "0.99", "2"},
                                              {"Zucker", "2.00", "1"},
                                              {"\x8eHRE", "4.00", "7"},
                                              {"Apfel", "3.30", "2"},
                                              {"Birne", "1.10", "9"}});
    // Keys: NAME; then NR (the bar two rows down); then NR again (the bar stays there).
    auto e = sortiere(d, "artikel.dbf", keys({RET, AB, AB, RET, RET}) + tippe("1\r"));
    sortierung::Auftrag a;
    a.bas = 32 * 3 + 33;
    a.sl = 1 + 8 + 6 + 4;
    a.anzahl = 6;
    a.teile[0] = {1, 8};
    a.teile[1] = a.teile[2] = {15, 4};
    std::string erwartet = alt;
    blasensortieren(erwartet, a);
    ASSERT_NE(erwartet, alt);
    EXPECT_EQ(lies(d / "artikel.dbf"), erwartet);
    EXPECT_EQ(e.pausen, 0);
}

TEST(SortMenue, ATableOfMoreThan32767RecordsSortsWhole) {
    std::vector<std::vector<std::string>> saetze;
    for (int i = 0; i < 40000; ++i) saetze.push_back({std::to_string((i * 7919) % 1000), std::to_string(i)});
    Verzeichnis d;
    schreibe(d / "gross.dbf", dbase_tabelle({3, 5}, saetze));
    sortiere(d, "gross.dbf", keys({RET, RET, RET}) + tippe("1\r"));
    std::stable_sort(saetze.begin(), saetze.end(), [](const auto& a, const auto& b) {
        auto fest = [](std::string s) { return s.resize(3, ' '), s; };
        return fest(a[0]) < fest(b[0]);
    });
    EXPECT_TRUE(lies(d / "gross.dbf") == dbase_tabelle({3, 5}, saetze));
}

#ifndef _WIN32  // a limit on the file size: the POSIX form
TEST(SortMenue, AFileThatCannotBeWrittenWholeStaysAsItWas) {
    // A limit on the size of a file the program may write, as a full disk: the
    // new file cannot be written, the old one stays, a message is shown.
    std::string gross;
    for (int i = 0; i < 30000; ++i) gross += ascii_text({i % 2 ? "Apfel1" : "Birne2"});
    Verzeichnis d;
    schreibe(d / "obst.txt", gross);
    auto e = [&] {
        Dateigrenze grenze(100000);
        return sortiere(d, "obst.txt", keys({PGDN}) + tippe("1\r"));
    }();
    EXPECT_EQ(lies(d / "obst.txt"), gross);
    EXPECT_EQ(e.pausen, 1) << "the message is shown for two seconds";
    for (const auto& f : std::filesystem::directory_iterator(d.pfad))
        EXPECT_TRUE(f.path().filename() == "obst.txt" || f.path().filename() == "druck.opt") << f.path();
}
#endif

// A long sort shows each of its steps in per cent on the status line: in
// order, each from 0 to 100, never going back; the reading every per cent
// (the writing goes in blocks of a megabyte, here one).
TEST(SortMenue, ALongSortShowsItsProgress) {
    std::vector<std::string> saetze;
    for (int k = 0; k < 20000; ++k) saetze.push_back(std::to_string(100000 + (k * 7919) % 20000).substr(1, 4) + "xy");
    Verzeichnis d;
    schreibe(d / "viele.txt", ascii_text(saetze, true));
    auto e = sortiere(d, "viele.txt", keys({PGDN}) + tippe("1\r"));
    const std::string schritte[] = {"Lesen", "Ordnen", "Schreiben"};
    std::vector<std::vector<int>> stand(3);
    for (const auto& z : e.zwischenstaende)
        for (int s = 0; s < 3; ++s) {
            std::size_t ab = z.find("Sortieren: " + schritte[s] + " ");
            if (ab == std::string::npos) continue;
            EXPECT_TRUE(std::all_of(stand.begin() + s + 1, stand.end(), [](auto& v) { return v.empty(); }));
            stand[s].push_back(std::atoi(z.c_str() + ab + 12 + schritte[s].size()));
        }
    for (int s = 0; s < 3; ++s) {
        ASSERT_FALSE(stand[s].empty()) << schritte[s];
        EXPECT_EQ(0, stand[s].front()) << schritte[s];
        EXPECT_EQ(100, stand[s].back()) << schritte[s];
        EXPECT_TRUE(std::is_sorted(stand[s].begin(), stand[s].end())) << schritte[s];
    }
    EXPECT_EQ(101u, stand[0].size());
    EXPECT_EQ(std::string(80, ' '), e.ende.zeile(25));
}
