// CSV files and code pages through the menu: a table of Windows-1252 with the
// euro sign in its prices, a CSV print with records it skips, and the sort of
// a CSV file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/datenprobe.h"
#include "tests/harness.h"

using namespace test;

namespace {

struct Ort {
    Verzeichnis d;
    Ort() {
        for (const char* n : {"druck.opt", "escp9.drv"}) schreibe(d / n, beispiel(n));
    }
    // Datei drucken: fields 1, 2 and 3, the browser left, the settings accepted.
    Ergebnis drucke(const std::string& name) {
        return test::lauf(d.pfad, keys({RE, AB, AB, RET}) + tippe(name + "\r") + keys({RET, AB, RET, AB, RET, ESC, PGDN}));
    }
    // Sortieren: the keys as chosen, ascending.
    Ergebnis sortiere(const std::string& name, const std::vector<std::uint16_t>& schluessel) {
        return test::lauf(d.pfad, keys({AB, AB, RET}) + tippe(name + "\r") + schluessel + tippe("1\r"));
    }
};

bool enthaelt(const std::vector<std::string>& texte, const std::string& text) {
    for (const auto& t : texte)
        if (t.find(text) != std::string::npos) return true;
    return false;
}

// A Python with the dbf module, or "".
std::string python_mit_dbf() {
    for (const char* p : {"python3", "/usr/bin/python3"})
        if (std::system((std::string(p) + " -c 'import dbf' >/dev/null 2>&1").c_str()) == 0) return p;
    return "";
}

}  // namespace

TEST(CsvMenue, ATableInWindows1252PrintsTheSubstituteForTheEuroSign) {
    const std::string python = python_mit_dbf();
    if (python.empty()) GTEST_SKIP() << "python3-dbf is not installed";
    Ort o;
    const std::string skript = o.d / "t.py";
    schreibe(skript,
             "import dbf, sys\n"
             "t = dbf.Table(sys.argv[1], 'ARTNR C(5); PREIS C(8); MENGE N(3,0)', codepage='cp1252')\n"
             "t.open(dbf.READ_WRITE)\n"
             "t.append(('10001', '2,50 \\u20ac', 2))\n"
             "t.append(('10002', 'ab 3 \\u20ac', 1))\n"
             "t.close()\n");
    ASSERT_EQ(0, std::system((python + " " + sh_wort(skript) + " " + sh_wort(o.d / "t.dbf")).c_str()));
    ASSERT_EQ(0x03, lies(o.d / "t.dbf")[29]) << "the language driver byte of Windows-1252";
    auto e = o.drucke("t.dbf");
    const std::string druck = lies(o.d / "druck.dat");
    EXPECT_NE(std::string::npos, druck.find("2,50 ?"));
    EXPECT_NE(std::string::npos, druck.find("ab 3 ?"));
    EXPECT_EQ(std::string::npos, druck.find('\x80'));
    EXPECT_TRUE(enthaelt(e.meldungen, "Zeichen ohne Entsprechung ersetzt: 2")) << "one for each record printed";
}

TEST(CsvMenue, RecordsThatDoNotFitAreSkippedAndCounted) {
    Ort o;
    schreibe(o.d / "t.csv", "Nr;Preis;Menge\n10001;1,00;2\n10002;2,00;zwei\n10003;3,00;1;zu viel\n10004;4,00;1\n");
    auto e = o.drucke("t.csv");
    EXPECT_TRUE(enthaelt(e.meldungen, cp("Übersprungene Sätze (Nummer oder Menge unbrauchbar, Preis zu lang): 2")));
    const std::string druck = lies(o.d / "druck.dat");
    EXPECT_NE(std::string::npos, druck.find("4,00"));
    EXPECT_EQ(std::string::npos, druck.find("3,00"));
}

TEST(CsvMenue, TheSortKeepsTheFirstLineTheBytesOfEachRecordAndOrdersByCodePage437) {
    Ort o;
    // In code page 437 "é" (130) comes before "Ä" (142); in UTF-8 after it.
    const std::string kopf = "\xEF\xBB\xBFNr;Name;Preis\r\n";
    const std::string a = "3;\"Birne\";1,20\r\n", b = "1;\"Äpfel \"\"rot\"\"\";2,50\r\n\r\n",
                      c = "2;\"Zitrone\nmit Umbruch\";0,90\n", d = "1;\"éclair\";2,40";
    schreibe(o.d / "t.csv", kopf + a + b + c + d);
    // Nr, then Name, then Name again.
    o.sortiere("t.csv", keys({RET, AB, RET, RET}));
    EXPECT_EQ(utf8(lies(o.d / "t.csv")), utf8(kopf + d + "\r\n" + b + c + a));

    // Descending, and a file that ends in its end byte.
    schreibe(o.d / "u.csv", "Nr\n1\n3\n2\n\x1a");
    test::lauf(o.d.pfad, keys({AB, AB, RET}) + tippe("u.csv\r") + keys({RET, RET, RET}) + tippe("0\r"));
    EXPECT_EQ(lies(o.d / "u.csv"), "Nr\n3\n2\n1\n\x1a");
}

// The keys are compared as fixed-width fields: each value left-aligned in its
// field's widest length and padded with blanks, so that a short value is not
// joined to the key after it.
TEST(CsvMenue, TheSortComparesTheKeysAsFixedWidthFields) {
    const struct {
        const char* datei;
        const char* sortiert;
    } faelle[] = {
        {"Nr;Name\n75;b\n7;c\n71;a\n", "Nr;Name\n7;c\n71;a\n75;b\n"},
        {"Nr;Name\n70707;a\n7;b\n42;c\n8008;d\n", "Nr;Name\n42;c\n7;b\n70707;a\n8008;d\n"},
        // A line break ends its key part: the two keys are equal and keep their order.
        {"Nr;Name\n1;\"a\nz\"\n1;\"a\nb\"\n", "Nr;Name\n1;\"a\nz\"\n1;\"a\nb\"\n"},
    };
    for (const auto& f : faelle) {
        Ort o;
        schreibe(o.d / "t.csv", f.datei);
        // Nr, then Name, then Name again.
        o.sortiere("t.csv", keys({RET, AB, RET, RET}));
        EXPECT_EQ(f.sortiert, lies(o.d / "t.csv")) << f.datei;
    }
}

// The fields of a line are counted in full: 32,768 of them once wrapped the
// count, and the whole line became one field of the wrong separator. A line
// of more fields than the field list takes refuses the file.
TEST(CsvMenue, ALineOfMoreFieldsThanTheReaderTakesIsRefused) {
    auto namen = [](int n) {
        std::string z = "F1";
        for (int i = 2; i <= n; ++i) z += ";F" + std::to_string(i);
        return z + "\n";
    };
    const struct {
        std::string datei;
        const char* meldung;  // "" for none
    } faelle[] = {
        {namen(1024) + "10001;1,00;2\n", ""},
        {namen(1025) + "10001;1,00;2\n", "Zu viele Felder in Zeile 1 !"},
        {std::string(32767, ';') + "\n10001;1,00;2\n", "Zu viele Felder in Zeile 1 !"},
        {"Nr;Preis;Menge\n10001;1,00;2\n" + std::string(1024, ';') + "\n", "Zu viele Felder in Zeile 3 !"},
    };
    for (const auto& f : faelle) {
        Ort o;
        schreibe(o.d / "t.csv", f.datei);
        auto e = o.drucke("t.csv");
        if (*f.meldung) {
            EXPECT_TRUE(enthaelt(e.meldungen, f.meldung)) << f.meldung;
            EXPECT_FALSE(gibt_es(o.d / "druck.dat")) << f.meldung;
        } else {
            EXPECT_TRUE(e.meldungen.empty()) << utf8(e.meldungen.empty() ? "" : e.meldungen[0]);
            EXPECT_NE(std::string::npos, lies(o.d / "druck.dat").find("1,00"));
        }
    }
}

// Here a CSV file is printed and sorted whole, however many records it
// holds; DOS stops at 29,999.
TEST(CsvMenue, MoreRecordsThanDossLimitArePrintedAndSorted) {
    Ort o;
    const int n = 30005;
    std::string kopf = "Nr;Preis;Menge\n", rueckwaerts, vorwaerts;
    for (int k = n; k >= 1; --k) {
        char z[32];
        // Only the last two records ask for a label.
        std::snprintf(z, sizeof z, "%05d;%d,00;%d\n", k, k % 100, k >= n - 1 ? 1 : 0);
        rueckwaerts += z;
        vorwaerts = z + vorwaerts;
    }
    schreibe(o.d / "t.csv", kopf + vorwaerts);
    auto e = o.drucke("t.csv");
    const std::string druck = lies(o.d / "druck.dat");
    EXPECT_NE(std::string::npos, druck.find("401234530004"));
    EXPECT_NE(std::string::npos, druck.find("401234530005"));
    EXPECT_FALSE(enthaelt(e.meldungen, "Nur die ersten")) << utf8(e.meldungen.empty() ? "" : e.meldungen[0]);

    schreibe(o.d / "u.csv", kopf + rueckwaerts);
    o.sortiere("u.csv", keys({RET, RET, RET}));
    EXPECT_TRUE(lies(o.d / "u.csv") == kopf + vorwaerts);
}

// A file of only its first line is refused as soon as it is chosen, before
// the field list.
TEST(CsvMenue, APrintOfAFileWithoutRecordsIsRefusedBeforeTheFields) {
    Ort o;
    schreibe(o.d / "t.csv", "Nr;Preis;Menge\n");
    auto e = test::lauf(o.d.pfad, keys({RE, AB, AB, RET}) + tippe("t.csv\r") + keys({FOTO}));
    EXPECT_TRUE(enthaelt(e.meldungen, cp("Die Datei enthält keine Sätze !")));
    ASSERT_EQ(1u, e.fotos.size());
    EXPECT_EQ(std::string::npos, e.fotos[0].zeile(25).find(cp("Bitte wählen Sie"))) << utf8(e.fotos[0].zeile(25));
}
