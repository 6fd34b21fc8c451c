// The sort of a data file: the same bytes as the old bubble sort, stable in
// both directions, header and trailing bytes untouched, never a lost record.
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <random>

#include "tests/sortierung.h"
#include "platform/cp437.h"
#include "tests/dateigrenze.h"
#include "tests/harness.h"
#include "tests/sort_hilfe.h"

using namespace test;
using sortierung::Auftrag;
using sortierung::Ausgang;

namespace {

Auftrag ascii_auftrag(int sl, std::int64_t anzahl, std::initializer_list<sortierung::Teil> teile, bool auf) {
    Auftrag a;
    a.sl = sl;
    a.anzahl = anzahl;
    int k = 0;
    for (auto t : teile) a.teile[k++] = t;
    a.aufsteigend = auf;
    return a;
}

// Sorts `inhalt` as a file and gives back what the file holds afterwards.
std::string sortiert(const std::string& inhalt, const Auftrag& a, Ausgang erwartet = Ausgang::sortiert) {
    Verzeichnis d;
    schreibe(d / "daten.txt", inhalt);
    auto e = sortierung::sortiere(d / "daten.txt", a);
    EXPECT_EQ(e.ausgang, erwartet) << e.grund;
    EXPECT_EQ(std::filesystem::directory_iterator(d.pfad)->path().filename(), "daten.txt");
    return lies(d / "daten.txt");
}
}  // namespace

TEST(SortKern, MatchesTheBubbleSortOnRandomFiles) {
    // Few different bytes, so that equal keys, shared beginnings, line feeds
    // and NUL bytes inside key parts are common.
    const char alphabet[] = {'a', 'b', 'B', ' ', '\n', '\0', '\x84', '\xe1', '1', '\r'};
    std::mt19937 zufall(4711);
    auto wuerfel = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); };
    for (int fall = 0; fall < 400; ++fall) {
        Auftrag a;
        a.sl = wuerfel(1, 24);
        int buchstaben = wuerfel(2, sizeof alphabet);  // two give long shared beginnings
        a.bas = wuerfel(0, 1) ? 0 : wuerfel(1, 40);
        int n = wuerfel(0, 40);
        a.anzahl = wuerfel(0, 3) ? n : wuerfel(0, 50);  // sometimes more than the file holds
        a.aufsteigend = wuerfel(0, 1);
        if (wuerfel(0, 1)) {  // the paths that large files take
            a.kopierpuffer = static_cast<int32>(a.sl * wuerfel(1, 4));
            a.lesefenster = wuerfel(1, 64);
        }
        for (auto& t : a.teile) {
            t.pos = static_cast<int16>(wuerfel(0, static_cast<int>(a.sl) - 1));
            t.laenge = static_cast<int16>(wuerfel(0, 4) ? wuerfel(0, static_cast<int>(a.sl) - t.pos) : 0);
        }
        std::string datei(static_cast<std::size_t>(a.bas + n * a.sl + wuerfel(0, 5)), ' ');
        for (char& c : datei) c = alphabet[wuerfel(0, buchstaben - 1)];

        std::string erwartet = datei;
        blasensortieren(erwartet, a);
        bool aendert = erwartet != datei;
        ASSERT_EQ(sortiert(datei, a, aendert ? Ausgang::sortiert : Ausgang::unberuehrt), erwartet) << "case " << fall;
    }
}

// With a working memory that holds the keys of a few dozen records, the
// records are sorted in runs through temporary files and merged, several
// passes when more runs are left than the memory or the fan-in can merge at
// once; the order is still the bubble sort's, and no run file stays behind.
TEST(SortKern, MergesRunsWhenTheKeysDoNotFitTheMemory) {
    const char alphabet[] = {'a', 'b', 'B', ' ', '\n', '\0', '\x84', '1'};
    std::mt19937 zufall(815);
    auto wuerfel = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); };
    for (int fall = 0; fall < 150; ++fall) {
        Auftrag a;
        a.sl = wuerfel(1, 24);
        a.bas = wuerfel(0, 1) ? 0 : wuerfel(1, 40);
        int n = wuerfel(50, 400);
        a.anzahl = n;
        a.aufsteigend = wuerfel(0, 1);
        // Runs of about 10 to 90 records; 2 to 9 runs merged at a time, or
        // now and then 2 to 4, so that the few runs the list keeps are
        // merged while the keys are read, full lists and stages alike.
        a.speicher = wuerfel(2000, 6000);
        if (wuerfel(0, 1)) a.faecher = wuerfel(2, 4);
        a.lesefenster = wuerfel(1, 64);
        for (auto& t : a.teile) {
            t.pos = static_cast<int16>(wuerfel(0, static_cast<int>(a.sl) - 1));
            t.laenge = static_cast<int16>(wuerfel(0, static_cast<int>(a.sl) - t.pos));
        }
        int buchstaben = wuerfel(2, sizeof alphabet);
        std::string datei(static_cast<std::size_t>(a.bas + n * a.sl + wuerfel(0, 5)), ' ');
        for (char& c : datei) c = alphabet[wuerfel(0, buchstaben - 1)];
        // Now and then a file already in order, which stays untouched.
        if (wuerfel(0, 5) == 0) blasensortieren(datei, a);

        std::string erwartet = datei;
        blasensortieren(erwartet, a);
        bool aendert = erwartet != datei;
        ASSERT_EQ(sortiert(datei, a, aendert ? Ausgang::sortiert : Ausgang::unberuehrt), erwartet) << "case " << fall;
    }
}

// A memory too small for the key of one record, or for a merge of two runs.
TEST(SortKern, RefusesAMemoryTooSmallForTheKeys) {
    for (int32 speicher : {100, 700}) {
        Auftrag a = ascii_auftrag(5, 200, {{0, 4}}, true);
        a.speicher = speicher;
        std::string datei;
        for (int i = 0; i < 200; ++i) datei += std::to_string(1000 + (i * 37) % 200).substr(0, 4) + "\n";
        EXPECT_EQ(sortiert(datei, a, Ausgang::fehler), datei) << speicher;
    }
}

namespace {

std::string zehn_saetze_und_eof(bool aufsteigend) {
    std::string s;
    for (int i = 0; i < 10; ++i) s += std::string(31, static_cast<char>(aufsteigend ? '0' + i : '9' - i)) + "\n";
    return s + "\x1a";
}

}  // namespace

TEST(SortKern, TheCasesThatDecideTheOrder) {
    struct Fall {
        const char* was;
        std::string datei;
        Auftrag auftrag;
        std::string ergebnis;
    };
    using S = std::string;
    const Fall faelle[] = {
        {"equal keys keep their order ascending", "b1a1b2a2b3", ascii_auftrag(2, 5, {{0, 1}}, true), "a1a2b1b2b3"},
        {"equal keys keep their order descending", "a1b1a2b2a3", ascii_auftrag(2, 5, {{0, 1}}, false), "b1b2a1a2a3"},
        {"a part of length 0 takes no part in the order", "zbyaxbwa",
         ascii_auftrag(2, 4, {{0, 0}, {1, 1}, {0, 0}}, true), "yawazbxb"},
        {"parts are joined with their blanks", "ABC AAB  ZABCDA", ascii_auftrag(5, 3, {{0, 4}, {4, 1}}, true),
         "AB  ZABC AABCDA"},
        {"the shorter key with the same beginning is smaller", S("abcdefghij" "abcdefghi\0" "abcdefgh\0\0" "a\0\0\0\0\0\0\0\0\0", 40),
         ascii_auftrag(10, 4, {{0, 10}}, true), S("a\0\0\0\0\0\0\0\0\0" "abcdefgh\0\0" "abcdefghi\0" "abcdefghij", 40)},
        {"a line feed ends a part and belongs to it", "a\nz1a\nb20000", ascii_auftrag(4, 3, {{0, 4}}, true),
         "0000a\nz1a\nb2"},
        {"a NUL byte ends a part where the parts are joined", S("a\0z2" "a\0a1" "b\0a0", 12),
         ascii_auftrag(4, 3, {{0, 3}, {3, 1}}, true), S("a\0a1" "a\0z2" "b\0a0", 12)},
        {"bytes compare unsigned: umlauts after all ASCII letters", "\x84x" "zx" "ax",
         ascii_auftrag(2, 3, {{0, 1}}, true), "ax" "zx" "\x84x"},
        {"321 bytes of records of 32 are 10 records and an untouched last byte", zehn_saetze_und_eof(false),
         ascii_auftrag(32, 321 / 32, {{0, 5}}, true), zehn_saetze_und_eof(true)},
        {"records ending in CR LF", "Birne \r\nApfel \r\nZitron\r\nApfe  \r\n", ascii_auftrag(8, 4, {{0, 8}}, true),
         "Apfe  \r\nApfel \r\nBirne \r\nZitron\r\n"},
        {"a record count beyond the file sorts the whole records only", "cxbxax!", ascii_auftrag(2, 9, {{0, 1}}, true),
         "axbxcx!"},
    };
    for (const Fall& f : faelle) {
        std::string alt = f.datei;
        blasensortieren(alt, f.auftrag);
        EXPECT_EQ(alt, f.ergebnis) << "bubble sort: " << f.was;
        EXPECT_EQ(sortiert(f.datei, f.auftrag), f.ergebnis) << f.was;
    }
}

// Parts that reach out of their record take the bytes the file held there
// before the sort, and nothing from outside the file.
TEST(SortKern, PartsBeyondTheRecordTakeWhatTheFileHoldsThere) {
    struct Fall {
        const char* was;
        std::string datei;
        Auftrag auftrag;
        std::string ergebnis;
        Ausgang ausgang;
    };
    auto mit_kopf = [](Auftrag a, int bas) { return a.bas = bas, a; };
    const Fall faelle[] = {
        {"before the first record: the header", "HDRb1a2c3Z", mit_kopf(ascii_auftrag(2, 3, {{-1, 2}}, true), 3),
         "HDRa2c3b1Z", Ausgang::sortiert},  // keys "Rb", "1a", "2c"
        {"before the start of the file: nothing", "b1a2", ascii_auftrag(2, 2, {{-1, 2}}, true), "a2b1",
         Ausgang::sortiert},  // keys "b", "1a"
        {"into the next record as it stood", "ba", ascii_auftrag(1, 2, {{0, 5}}, true), "ab",
         Ausgang::sortiert},  // keys "ba", "a"
        {"past the end of the file: nothing", "bac", ascii_auftrag(1, 3, {{100, 5}, {0, -3}}, true), "bac",
         Ausgang::unberuehrt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(sortiert(f.datei, f.auftrag, f.ausgang), f.ergebnis) << f.was;
}

TEST(SortKern, RecordCount) {
    struct Fall {
        std::int64_t anzahl, bas, sl;
        long long laenge, ergebnis;
    };
    const Fall faelle[] = {
        {10, 0, 32, 321, 10},                 // a trailing byte is no record
        {70000, 33, 10, 33 + 700000 + 1, 70000},  // beyond 16 bits
        {50000, 33, 10, 33 + 400000 + 1, 40000},  // the header promises more than the file holds
        {-1, 0, 10, 100, 0}, {5, 0, 0, 100, 0}, {5, -2, 10, 100, 0}, {5, 200, 10, 100, 0}, {5, 0, -4, 100, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(sortierung::satzzahl(f.anzahl, f.bas, f.sl, f.laenge), f.ergebnis) << f.anzahl << " " << f.laenge;
}

namespace {

int le(const std::string& t, int stelle, int bytes) {
    int v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v * 256 + static_cast<unsigned char>(t[static_cast<std::size_t>(stelle + i)]);
    return v;
}

// The layout as the table's header gives it, the parts as (offset, length).
Auftrag dbase_auftrag(const std::string& t, std::initializer_list<sortierung::Teil> teile, bool auf) {
    Auftrag a = ascii_auftrag(le(t, 10, 2), le(t, 4, 4), teile, auf);
    a.bas = le(t, 8, 2);
    return a;
}

}  // namespace

TEST(SortKern, DbaseTableFromAnIndependentWriter) {
    if (std::system("command -v dbfcreate >/dev/null && command -v dbfadd >/dev/null") != 0)
        GTEST_SKIP() << "dbfcreate and dbfadd (shapelib) are not installed";
    Verzeichnis d;
    std::string befehl = "cd " + d.pfad + " && dbfcreate t.dbf -s NAME 10 -n PREIS 8 2 -s NR 5";
    for (const char* satz : {"Zucker 1.5 3", "Apfel 0.99 2", "Zucker 2 1", "\x8eHRE 4 7", "Birne 1.1 9", "Apfel 3.3 2"})
        befehl += std::string(" && dbfadd t.dbf ") + satz;
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    const std::string alt = lies(d / "t.dbf");
    const int bas = le(alt, 8, 2);
    ASSERT_EQ(alt.back(), '\x1a');

    // Name, then number; descending.
    Auftrag a = dbase_auftrag(alt, {{1, 10}, {19, 5}, {1, 10}}, false);
    std::string erwartet = alt;
    blasensortieren(erwartet, a);
    ASSERT_EQ(sortierung::sortiere(d / "t.dbf", a).ausgang, Ausgang::sortiert);
    const std::string neu = lies(d / "t.dbf");
    EXPECT_EQ(neu, erwartet);
    EXPECT_EQ(neu.substr(0, static_cast<std::size_t>(bas)), alt.substr(0, static_cast<std::size_t>(bas)));
    EXPECT_EQ(neu.back(), '\x1a');
    const int sl = le(alt, 10, 2);
    auto name = [&](int r) { return neu.substr(static_cast<std::size_t>(bas + r * sl + 1), 10); };
    EXPECT_EQ(name(0), "\x8eHRE      ");
    EXPECT_EQ(name(5), "Apfel     ");

    // The first field chosen again as second and third key: the order of that field alone.
    Auftrag dreimal = dbase_auftrag(alt, {{1, 10}, {1, 10}, {1, 10}}, true);
    Auftrag einmal = dbase_auftrag(alt, {{1, 10}}, true);
    EXPECT_EQ(sortiert(alt, dreimal), sortiert(alt, einmal));
}

TEST(SortKern, TableOfMoreThan32767RecordsSortsWhole) {
    std::mt19937 zufall(1);
    std::vector<std::vector<std::string>> saetze;
    for (int i = 0; i < 40000; ++i) {
        char f1[8], f2[8];
        std::snprintf(f1, sizeof f1, "%06u", static_cast<unsigned>(zufall() % 700));
        std::snprintf(f2, sizeof f2, "%05d", i);
        saetze.push_back({f1, f2});
    }
    const std::string alt = dbase_tabelle({6, 5}, saetze);
    std::stable_sort(saetze.begin(), saetze.end(), [](const auto& a, const auto& b) { return a[0] > b[0]; });
    const std::string erwartet = dbase_tabelle({6, 5}, saetze);
    EXPECT_EQ(sortiert(alt, dbase_auftrag(alt, {{1, 6}}, false)), erwartet);
}

// A memory that holds the keys and records of the whole file, but not a
// window of all records beside a copy buffer: the copy stays in the memory
// (the sanitizer build sees a write beyond it).
TEST(SortKern, LongRecordsThatJustFitTheMemoryAreCopiedWithinIt) {
    Auftrag a = ascii_auftrag(100, 2, {{0, 1}}, true);
    a.speicher = 800;
    const std::string b(99, 'b'), c(99, 'a');
    EXPECT_EQ(sortiert(b + "\n" + c + "\n", a), c + "\n" + b + "\n");
}

// Enough records that the processors share the rounds of the ordering; keys
// that differ only behind their first eight bytes, and many equal ones, in
// both directions.
TEST(SortKern, RecordsOrderedByThreadsStayStable) {
    std::mt19937 zufall(3);
    std::vector<std::string> zeilen;
    for (int i = 0; i < 300000; ++i) {
        char z[32];
        std::snprintf(z, sizeof z, "%010u %07d\n", static_cast<unsigned>(zufall() % 5000), i);
        zeilen.push_back(z);
    }
    auto datei = [](const std::vector<std::string>& z) {
        std::string d;
        for (const auto& s : z) d += s;
        return d;
    };
    for (bool auf : {true, false}) {
        std::vector<std::string> erwartet = zeilen;
        std::stable_sort(erwartet.begin(), erwartet.end(), [auf](const std::string& a, const std::string& b) {
            return auf ? a.compare(0, 10, b, 0, 10) < 0 : a.compare(0, 10, b, 0, 10) > 0;
        });
        EXPECT_TRUE(sortiert(datei(zeilen), ascii_auftrag(19, 300000, {{0, 4}, {4, 6}}, auf)) == datei(erwartet)) << auf;
    }
}

#ifndef _WIN32  // permission bits, file size limits and links: the POSIX forms
TEST(SortKern, AFileThatCannotBeWrittenIsNotTouched) {
    const std::string inhalt(4096, 'x');
    std::string daten = inhalt;
    daten[0] = 'z';
    Auftrag a = ascii_auftrag(16, 256, {{0, 16}}, true);
    auto nur_die_datei = [](const Verzeichnis& d) {
        auto it = std::filesystem::directory_iterator(d.pfad);
        return std::distance(it, std::filesystem::directory_iterator{}) == 1;
    };

    {  // read-only: never sorted, whatever the directory allows
        Verzeichnis d;
        schreibe(d / "daten.txt", daten);
        ::chmod((d / "daten.txt").c_str(), 0444);
        auto e = sortierung::sortiere(d / "daten.txt", a);
        EXPECT_EQ(e.ausgang, Ausgang::fehler);
        EXPECT_EQ(e.grund, "Nicht sortiert: die Datei ist schreibgeschützt !"_cp);
        EXPECT_EQ(lies(d / "daten.txt"), daten);
    }
    {  // the new file cannot be written whole (as on a full disk)
        Verzeichnis d;
        schreibe(d / "daten.txt", daten);
        auto e = [&] {
            Dateigrenze grenze(1000);
            return sortierung::sortiere(d / "daten.txt", a);
        }();
        EXPECT_EQ(e.ausgang, Ausgang::fehler);
        EXPECT_EQ(e.grund, "Nicht sortiert: die Datei wird zu groß !"_cp);
        EXPECT_EQ(lies(d / "daten.txt"), daten);
        EXPECT_TRUE(nur_die_datei(d)) << "the temporary file is removed";
    }
    if (::geteuid() != 0) {  // a directory without write permission (root may write anyway)
        Verzeichnis d;
        schreibe(d / "daten.txt", daten);
        ::chmod(d.pfad.c_str(), 0555);
        auto e = sortierung::sortiere(d / "daten.txt", a);
        ::chmod(d.pfad.c_str(), 0755);
        EXPECT_EQ(e.ausgang, Ausgang::fehler);
        EXPECT_EQ(e.grund, "Nicht sortiert: keine Schreibberechtigung im Verzeichnis !");
        EXPECT_EQ(lies(d / "daten.txt"), daten);
    }
}

TEST(SortKern, KeepsPermissionBitsAndLinks) {
    Verzeichnis d;
    schreibe(d / "daten.txt", "cba");
    ::chmod((d / "daten.txt").c_str(), 0640);
    std::filesystem::create_symlink("daten.txt", d / "verweis.txt");
    auto e = sortierung::sortiere(d / "verweis.txt", ascii_auftrag(1, 3, {{0, 1}}, true));
    ASSERT_EQ(e.ausgang, Ausgang::sortiert) << e.grund;
    EXPECT_EQ(lies(d / "daten.txt"), "abc");
    EXPECT_TRUE(std::filesystem::is_symlink(d / "verweis.txt"));
    struct stat st;
    ASSERT_EQ(::stat((d / "daten.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}
#endif
