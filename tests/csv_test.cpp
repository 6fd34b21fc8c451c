// The CSV reader: separators, quoting, line ends, the byte order mark, UTF-8
// and Windows-1252, and files it refuses, read as the file print reads them.
#include <gtest/gtest.h>

#include "data/codepage.h"
#include "data/csv.h"
#include "data/data.h"
#include "data/satz.h"
#include "frame/frame.h"
#include "platform/screen.h"
#include "settings/settings.h"
#include "tests/datenprobe.h"

using namespace test;

namespace {

using Satz = std::vector<std::string>;

// Fields 1, 2 and 3 of the file chosen, or fewer of a file with fewer.
const std::vector<std::uint16_t> drei_felder = keys({RET, AB, RET, AB, RET});

// The text of row 25 of the screen, read cell by cell and trimmed of blanks at both ends. A blank
// row gives "", because erasing up to npos empties the string and the second erase then starts at
// 0.
std::string status() {
    std::string s;
    for (int i = 1; i <= 80; ++i) s += static_cast<char>(scr_zelle(i, 25).zeichen);
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// What one read gives. saetze and unbrauchbar run in parallel, one entry for each record; both
// stay empty when the file is refused.
struct Gelesen {
    bool gut = false;
    std::vector<Satz> saetze;
    std::vector<bool> unbrauchbar;
    int ersetzt = 0;
    std::string meldung;
};

// A file and the records it gives.
struct Fall {
    const char* was;
    // The whole file, its first line included, while saetze lists only the records after that
    // line.
    std::string bytes;
    std::vector<Satz> saetze;
    int ersetzt = 0;
};

// The file read as the print reads it: the fields chosen, then every record.
Gelesen lesen(const std::string& bytes, const std::vector<std::uint16_t>& wahl = drei_felder) {
    Verzeichnis d;
    schreibe(d / "t.csv", bytes);
    dz_auf(d / "t.csv");
    lz();
    // The keys must wait before csv_kopflesen runs, since the choice of the fields takes place
    // inside it.
    tasten_setzen(wahl);
    Gelesen g;
    g.gut = csv_kopflesen(zweck_drucken);
    // Taken before any record is read, so it holds what csv_kopflesen left on row 25: the reason
    // of a refusal, or "" for an accepted file.
    g.meldung = status();
    // Set to zero after the first line is read, so that only characters replaced in the records
    // count.
    datenlage.ersetzte_zeichen = 0;
    // A refused file fails g.gut first, so its records are never asked for.
    for (dateipos k = 0; g.gut && satz_da(k); ++k) {
        char f[3][feldraum];
        felder_lesen(k, f[0], f[1], f[2]);
        g.saetze.push_back({f[0], f[1], f[2]});
        // The flag belongs to the record just read, so it is kept before the next felder_lesen.
        g.unbrauchbar.push_back(datenlage.unbrauchbar);
    }
    g.ersetzt = datenlage.ersetzte_zeichen;
    dz_schliessen();
    // datenlage is global and outlives this read, so the CSV state is cleared for the next test.
    datenlage.csv = 0;
    return g;
}

}  // namespace

// A file whose record of quoted text lies across the first read window's
// end (at SATZFENSTER), after records of six bytes.
Fall ueber_das_fenster() {
    Fall f{"quoted text across the read window's end", "a;b;c\n", {}};
    // The first line and these records take six bytes each, so the last record begins 6 to 11
    // bytes before SATZFENSTER. The boundary therefore falls inside its quoted text, possibly
    // between two doubled quotes.
    for (int k = 0; k < (SATZFENSTER - 12) / 6; ++k) {
        f.bytes += "9;9;9\n";
        f.saetze.push_back({"9", "9", "9"});
    }
    f.bytes += "1;\"x;y \"\"z\"\" und Text bis hinter das Ende\";3\n";
    f.saetze.push_back({"1", "x;y \"z\" und Text bis hinter das Ende", "3"});
    return f;
}

// A record as long as the reader takes them, its line end included.
Fall laengster_satz() {
    // "1;" and ";3" with the line end take five bytes, so the record is exactly SATZFENSTER bytes
    // long. The field itself is expected cut to feldraum - 1 characters, which leaves room for the
    // closing zero.
    const std::string x(SATZFENSTER - 5, 'x');
    return {"a record of the longest length", "a;b;c\n1;" + x + ";3\n", {{"1", x.substr(0, feldraum - 1), "3"}}};
}

TEST(Csv, SeparatorsQuotingLineEndsAndCodePages) {
    // In the last case the UTF-8 "ü" is the bytes C3 BC. The lone FC in the next record makes the
    // file Windows-1252, where they read as "Ã" and "¼"; code page 437 lacks the first, hence
    // "M?¼sli" and a count of 1. The NUL case passes its length, 14, because the string would
    // otherwise end at the NUL.
    const Fall faelle[] = {
        ueber_das_fenster(),
        laengster_satz(),
        {"semicolons, LF", "a;b;c\n1;2;3\n4;5;6\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
        {"commas, CR LF", "a,b,c\r\n1,2,3\r\n", {{"1", "2", "3"}}},
        {"tabs, no line end at the end", "a\tb\tc\n1\t2\t3", {{"1", "2", "3"}}},
        {"a tie of semicolons and commas: semicolons", "x;y,z;w,v\n1;2,5;3,5\n", {{"1", "2,5", "3,5"}}},
        {"separators inside quotes do not count", "\"a;b\",c,d\n1,2,3\n", {{"1", "2", "3"}}},
        {"quoted fields, a separator and doubled quotes inside",
         "\"a\";\"b\";\"c\"\n\"1\";\"x;y\";\"sag \"\"ja\"\"\"\n", {{"1", "x;y", "sag \"ja\""}}},
        {"a quoted line break", "a;b;c\n1;\"zwei\r\nZeilen\";3\n4;5;6\n", {{"1", "zwei\r\nZeilen", "3"}, {"4", "5", "6"}}},
        {"an empty quoted field and a quote inside an unquoted one", "a;b;c\n\"\";5\"5;x\n", {{"", "5\"5", "x"}}},
        {"a CR inside a field stays, the one before the line end goes", "a;b;c\n1;x\ry;3\r\r\n", {{"1", "x\ry", "3\r"}}},
        {"a NUL byte is not kept", std::string("a;b;c\n1;x\0y;3\n", 14), {{"1", "xy", "3"}}},
        {"empty lines are no records", "a;b;c\n\n1;2;3\r\n\r\n\n4;5;6\n\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
        {"fewer fields than the header", "a;b;c\n1\n", {{"1", "", ""}}},
        {"the end-of-file byte ends the data", "a;b;c\n1;2;3\n\x1a" "4;5;6\n", {{"1", "2", "3"}}},
        {"a byte order mark, UTF-8", "\xEF\xBB\xBF" "a;b;c\n1;Müsli;2,50 €\n", {{"1", cp("Müsli"), "2,50 ?"}}, 1},
        {"UTF-8 without a mark", "a;b;c\n1;Größe;Ä\n", {{"1", cp("Größe"), cp("Ä")}}},
        {"not UTF-8: Windows-1252", "a;b;c\n1;M\xFCsli;2,50 \x80\n", {{"1", cp("Müsli"), "2,50 ?"}}, 1},
        {"one bad byte anywhere makes the whole file Windows-1252", "a;b;c\n1;Müsli;x\n2;\xFC;y\n",
         {{"1", "M?" + cp("¼") + "sli", "x"}, {"2", cp("ü"), "y"}}, 1},
    };
    for (const Fall& f : faelle) {
        Gelesen g = lesen(f.bytes);
        EXPECT_TRUE(g.gut) << f.was << ": " << g.meldung;
        EXPECT_EQ(f.saetze, g.saetze) << f.was;
        EXPECT_EQ(f.ersetzt, g.ersetzt) << f.was;
        // Replaced characters are only counted: they leave no message on row 25.
        EXPECT_EQ("", g.meldung) << f.was;
    }
}

// The list starts on field 1 and stays on the field last chosen: two steps down choose field 3,
// one up field 2, and the last RET field 2 again.
TEST(Csv, TheFieldNamesInTheListAndTheWidestFieldsAsTheirLengths) {
    Gelesen g = lesen("Nr;\"Bezeichnung lang und länger\";Größe\n1;Becher;4\n12345;Teller;\n", keys({AB, AB, RET, AUF, RET, RET}));
    ASSERT_TRUE(g.gut);
    EXPECT_EQ(3, datenlage.dl);
    EXPECT_STREQ("Nr", listeneintrag(0));
    EXPECT_EQ(cp("Bezeichnung "), listeneintrag(1));  // twelve characters, as a table's names
    EXPECT_EQ(cp("Größe"), listeneintrag(2));
    // The widths come from the records alone: "Größe" has five characters, but its widest value is
    // "4", so its length is 1.
    EXPECT_EQ((std::vector<int>{5, 6, 1}), (std::vector<int>{datenlage.dbflaenge[0], datenlage.dbflaenge[1], datenlage.dbflaenge[2]}));
    EXPECT_EQ((std::vector<Satz>{{"4", "Becher", "Becher"}, {"", "Teller", "Teller"}}), g.saetze);
}

// The record with four fields is still delivered, only marked, and the mark is gone again for the
// record after it.
TEST(Csv, ARecordWithMoreFieldsThanTheHeaderIsUnusable) {
    Gelesen g = lesen("a;b;c\n1;2;3;4\n5;6;7\n");
    ASSERT_TRUE(g.gut);
    EXPECT_EQ((std::vector<bool>{true, false}), g.unbrauchbar);
}

TEST(Csv, FilesThatCannotBeReadAreRefusedWithAMessage) {
    struct Fall {
        const char* was;
        std::string bytes, meldung;
    };
    // This field alone exceeds the window, whatever surrounds it.
    const std::string lang(SATZFENSTER + 1, 'x');
    const Fall faelle[] = {
        {"an empty file", "", "Die erste Zeile der CSV-Datei nennt keine Feldnamen !"},
        {"a header of empty names", ";;\r\n1;2;3\r\n", "Die erste Zeile der CSV-Datei nennt keine Feldnamen !"},
        {"a quote open at the end", "a;b\n1;2\n3;\"offen\n4;5\n", cp("CSV-Datei, Zeile 3: ein Anführungszeichen ist nicht geschlossen !")},
        {"a quote open in the header", "\"a;b\n", cp("CSV-Datei, Zeile 1: ein Anführungszeichen ist nicht geschlossen !")},
        {"a record longer than the record buffer", "a;b\n1;2\n\n3;" + lang + "\n", "CSV-Datei, Zeile 4: der Satz ist zu lang !"},
    };
    for (const Fall& f : faelle) {
        Gelesen g = lesen(f.bytes);
        EXPECT_FALSE(g.gut) << f.was;
        EXPECT_EQ(f.meldung, g.meldung) << f.was;
    }
}

// DOS stops at its 29,999 records and one more; here every record is read.
TEST(Csv, RecordsBeyondDossLimitAreRead) {
    std::string s = "nr;preis;menge\n";
    // Each record carries its own number and that number modulo 7, so a wrongly found record shows
    // itself: 12345 must come with 4.
    for (int k = 0; k < marken_max + 5; ++k) s += std::to_string(k) + ";1;" + std::to_string(k % 7) + "\n";
    Verzeichnis d;
    schreibe(d / "t.csv", s);
    dz_auf(d / "t.csv");
    tasten_setzen(drei_felder);
    ASSERT_TRUE(csv_kopflesen(zweck_drucken));
    EXPECT_EQ(marken_max + 5, csvdatei.satzzahl);
    // Records found through the kept starts, out of order.
    for (int k : {marken_max + 4, 29999, 64, 63, 0, 12345, 12346}) {
        char f[3][feldraum];
        felder_lesen(k, f[0], f[1], f[2]);
        EXPECT_EQ(std::to_string(k), f[0]);
        EXPECT_EQ(std::to_string(k % 7), f[2]);
    }
    // Records count from 0, so this is the first number past the end.
    EXPECT_FALSE(satz_da(marken_max + 5));
    dz_schliessen();
    datenlage.csv = 0;
}

// Case and trailing blanks do not matter, and nothing need precede the dot, but the dot itself
// must be there and nothing may follow the ending.
TEST(Csv, TheNameSaysCsv) {
    const std::pair<const char*, bool> faelle[] = {{"a.csv", true}, {"A.CSV  ", true}, {"dir/x.Csv", true},
                                                   {".csv", true},  {"a.cs", false},   {"a.csvx", false},
                                                   {"acsv", false}, {"csv", false}};
    for (auto [name, csv] : faelle) EXPECT_EQ(csv, datenart(name) == datenart_csv) << name;
}
