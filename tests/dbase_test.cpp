// The dBASE header reader: tables of an independent writer, the field choice,
// and headers that cannot describe a table.
#include <gtest/gtest.h>

#include <cstring>

#include "data/data.h"
#include "data/satz.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "settings/settings.h"
#include "tests/datenprobe.h"

using namespace test;

namespace {

void tasten(const std::vector<std::uint16_t>& k) { tasten_setzen(k); }

std::string reihe(int y, int x = 1, int n = 80) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(scr_zelle(x + i, y).zeichen);
    return s;
}

// The text of the status line after the leading blanks, up to its end.
std::string status() {
    std::string s = reihe(25);
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

struct Tabelle {
    Verzeichnis d;
    explicit Tabelle(const std::vector<Feld>& felder, const std::vector<std::vector<std::string>>& saetze = {}) {
        shapelib_tabelle(d / "t.dbf", felder, saetze);
        dz_auf(d / "t.dbf");
    }
    explicit Tabelle(const std::string& bytes) {
        schreibe(d / "t.dbf", bytes);
        dz_auf(d / "t.dbf");
    }
};

}  // namespace

TEST(DbaseKopf, TableOfAnIndependentWriterGivesItsLayout) {
    Tabelle t({{"NAME", 's', 10}, {"PREIS", 'n', 8, 2}, {"MENGE", 'n', 5}}, {{"a", "1.5", "2"}, {"b", "2", "3"}});
    // Third field as article number, the first as price, the second as quantity.
    tasten(keys({AB, AB, RET, AUF, AUF, RET, AB, RET}));
    EXPECT_TRUE(headerlesen(zweck_drucken));
    EXPECT_EQ(3, datenlage.dl);
    EXPECT_EQ(3 * 32 + 33, datenlage.bas);
    EXPECT_EQ(datenlage.bas, datenlage.basis);
    EXPECT_EQ(24, datenlage.sl);
    EXPECT_EQ(2, datenlage.sz);
    EXPECT_STREQ("NAME", listeneintrag(0));
    EXPECT_STREQ("PREIS", listeneintrag(1));
    EXPECT_STREQ("MENGE", listeneintrag(2));
    EXPECT_EQ((std::vector<int>{10, 8, 5}), (std::vector<int>{datenlage.dbflaenge[0], datenlage.dbflaenge[1], datenlage.dbflaenge[2]}));
    EXPECT_EQ((std::vector<int>{3, 1, 2}), (std::vector<int>{datenlage.wal[0], datenlage.wal[1], datenlage.wal[2]}));
    EXPECT_EQ(19, datenlage.nrpos);
    EXPECT_EQ(1, datenlage.preispos);
    EXPECT_EQ(11, datenlage.mengepos);
    EXPECT_EQ("", status());
}

TEST(DbaseKopf, PromptsForPrintAndSortAndTheSameFieldTwice) {
    Tabelle t(artikelfelder);
    for (Zweck zweck : {zweck_drucken, zweck_sortieren}) {
        tasten(keys({FOTO, RET, FOTO, RET, FOTO, RET}));
        skript::fotos.clear();
        headerlesen(zweck);
        ASSERT_EQ(3u, skript::fotos.size());
        const std::string druck[3] = {cp("Bitte wählen Sie: Artikelnummer"), cp("Bitte wählen Sie: Artikelpreis "),
                                      cp("Bitte wählen Sie: Artikelmenge ")};
        for (int k = 0; k < 3; ++k) {
            std::string s;
            for (int i = 0; i < 45; ++i) s += static_cast<char>(skript::fotos[k].zellen[24][18 + i].zeichen);
            std::string soll = zweck == zweck_drucken ? druck[k] : "Bitte geben Sie den " + std::to_string(k + 1) + ". Sortierbegriff an !";
            EXPECT_EQ(soll, s.substr(0, soll.size())) << zweck << " " << k;
        }
        EXPECT_EQ(1, datenlage.nrpos);
        EXPECT_EQ(1, datenlage.preispos);
        EXPECT_EQ(1, datenlage.mengepos);
    }
}

TEST(DbaseKopf, EscAtTheSecondListKeepsTheOldPositions) {
    Tabelle t(artikelfelder);
    datenlage.nrpos = 7, datenlage.preispos = 8, datenlage.mengepos = 9, datenlage.bas = 99;
    skript::fotos.clear();
    tasten(keys({RET, ESC, FOTO}));
    EXPECT_FALSE(headerlesen(zweck_drucken));
    EXPECT_EQ(2, auswahl.s_gewaehlt);  // the Esc
    EXPECT_EQ(2u, skript::naechste);  // no third list came to read a key
    EXPECT_EQ((std::vector<int>{7, 8, 9, 99}), (std::vector<int>{datenlage.nrpos, datenlage.preispos, datenlage.mengepos, datenlage.bas}));
    EXPECT_EQ(129, datenlage.basis);  // the header values stay
    EXPECT_EQ("", status());
}

TEST(DbaseKopf, TheBarKeepsItsRowFromListToList) {
    auto felder = [](int n) {
        std::vector<Feld> f;
        for (int i = 0; i < n; ++i) f.push_back({"F" + std::to_string(i + 1), 's', i + 1});
        return f;
    };
    {
        // Eight fields fit the window: the bar moves to the sixth, and the
        // next list opens with the bar there again.
        Tabelle t(felder(8));
        tasten(keys({AB, AB, AB, AB, AB, RET, RET, AB, RET}));
        headerlesen(zweck_drucken);
        EXPECT_EQ((std::vector<int>{6, 6, 7}), (std::vector<int>{datenlage.wal[0], datenlage.wal[1], datenlage.wal[2]}));
        EXPECT_EQ(1 + (1 + 2 + 3 + 4 + 5), datenlage.nrpos);
    }
    {
        // Fifteen fields: the window scrolls under the bar; the next list
        // opens on the field chosen from the scrolled window, not on the
        // field of the same row in the unscrolled one.
        Tabelle t(felder(15));
        tasten(keys({AB, AB, AB, AB, RET, RET, AB, AB, AB, AB, AB, AB, AB, AB, AB, AB, AB, RET}));
        headerlesen(zweck_drucken);
        EXPECT_EQ((std::vector<int>{5, 5, 15}), (std::vector<int>{datenlage.wal[0], datenlage.wal[1], datenlage.wal[2]}));
    }
}

TEST(DbaseKopf, BlankPaddingRowsChooseNothing) {
    Tabelle t(artikelfelder);
    // Row 5 is padding: RETURN there keeps the list open; Up to the third field.
    tasten(keys({AB, AB, AB, AB, AB, RET, AUF, AUF, AUF, RET, RET, RET}));
    EXPECT_TRUE(headerlesen(zweck_drucken));
    EXPECT_EQ((std::vector<int>{3, 3, 3}), (std::vector<int>{datenlage.wal[0], datenlage.wal[1], datenlage.wal[2]}));
}

TEST(DbaseKopf, MoreThanAHundredFieldsListTheFirstHundred) {
    std::vector<std::pair<std::string, int>> felder;
    std::string satz = " ";
    for (int i = 0; i < 120; ++i) {
        felder.push_back({"F" + std::to_string(i + 1), 2});
        satz += "xx";
    }
    Tabelle t(roh_tabelle(1, 32 * 120 + 33, 241, felder, satz + "\x1a"));
    // PgDn ten times reaches the last window; the bar's last row is field 100.
    std::vector<std::uint16_t> k(10, PGDN);
    k = k + std::vector<std::uint16_t>(12, AB) + keys({RET, RET, RET});
    tasten(k);
    EXPECT_TRUE(headerlesen(zweck_drucken));
    EXPECT_EQ(120, datenlage.dl);
    EXPECT_STREQ("F100", listeneintrag(99));
    EXPECT_EQ(100, datenlage.wal[0]);
    EXPECT_EQ(1 + 99 * 2, datenlage.nrpos);
}

TEST(DbaseKopf, ANewlineOrAFullElevenBytesEndAName) {
    Tabelle t(roh_tabelle(0, 3 * 32 + 33, 10, {{"AB\nCD", 3}, {"ELEVENCHARS", 3}, {"X", 3}}, "\x1a"));
    tasten(keys({RET, RET, RET}));
    headerlesen(zweck_drucken);
    EXPECT_STREQ("AB", listeneintrag(0));
    EXPECT_STREQ("ELEVENCHARS", listeneintrag(1));
    EXPECT_EQ(3, datenlage.dbflaenge[1]);  // the descriptors stay at their places
    EXPECT_EQ(3, datenlage.dbflaenge[2]);
}

// Headers that cannot describe a table: a message, the command ends, and no
// list is shown.
TEST(DbaseKopf, BrokenHeadersAreRefusedWithAMessage) {
    const std::vector<std::pair<std::string, int>> ein_feld = {{"A", 5}};
    struct Fall {
        const char* name;
        std::string bytes;
        std::string meldung;
    } faelle[] = {
        {"empty file", "", "Keine dBASE-Tabelle: der Dateikopf ist zu kurz !"},
        {"shorter than the fixed header", std::string(20, '\x03'), "Keine dBASE-Tabelle: der Dateikopf ist zu kurz !"},
        {"header length 32", roh_tabelle(1, 32, 6, ein_feld, "     x\x1a"), "Keine dBASE-Tabelle: der Dateikopf ist zu kurz !"},
        // The lengths are unsigned 16-bit numbers: 32768 and more are long, not negative.
        {"header length 32768", roh_tabelle(1, 32768, 6, ein_feld, "     x\x1a"),
         "Keine dBASE-Tabelle: der Dateikopf ist zu lang !"},
        {"header length 65436", roh_tabelle(1, -100, 6, ein_feld, "     x\x1a"),
         "Keine dBASE-Tabelle: der Dateikopf ist zu lang !"},
        {"record length 65530", roh_tabelle(1, 65, -6, ein_feld, "     x\x1a"),
         "Die Sätze reichen über das Dateiende hinaus !"},
        {"record length 0", roh_tabelle(1, 65, 0, ein_feld, "     x\x1a"),
         "Keine dBASE-Tabelle: die Satzlänge ist ungültig !"},
        {"header beyond the end", roh_tabelle(1, 32000, 6, ein_feld, "     x\x1a"),
         "Der Dateikopf reicht über das Dateiende hinaus !"},
        {"no fields", roh_tabelle(0, 33, 1, {}, "\x1a"), "Die Tabelle hat keine Felder !"},
        {"records beyond the end", roh_tabelle(3, 65, 6, ein_feld, " abcde\x1a"),
         "Die Sätze reichen über das Dateiende hinaus !"},
    };
    for (const auto& f : faelle) {
        Tabelle t(f.bytes);
        skript::pausen = 0;
        tasten(keys({RET, RET, RET}));
        EXPECT_FALSE(headerlesen(zweck_drucken)) << f.name;
        EXPECT_EQ(1, skript::pausen) << f.name;
        EXPECT_EQ(0u, skript::naechste) << f.name << ": a list was shown";
        EXPECT_EQ(cp(f.meldung), status()) << f.name;
        dz_schliessen();
    }
}

TEST(DbaseKopf, AnEmptyTableAndATableWithoutItsEndByteAreTables) {
    for (const char* ende : {"\x1a", ""}) {
        Tabelle t(roh_tabelle(0, 65, 6, {{"A", 5}}, ende));
        tasten(keys({RET, RET, RET}));
        EXPECT_TRUE(headerlesen(zweck_drucken));
        EXPECT_EQ(65, datenlage.bas);
    }
}

TEST(DatenName, TheThirdCharacterFromTheEndTellsATable) {
    struct Fall {
        const char* name;
        bool dbase;
    } faelle[] = {{"ARTIKEL.DBF", true}, {"artikel.dbf", true}, {"ARTIKEL.DAT", true}, {"ARTIKEL.TXT", false},
                  {"/pfad/x.Dbf  ", true}, {"A.DBF X", false}, {"a b.dbf", true}, {"DB", false},         {"", false},
                  {"dXX", true},         {"a.db", false}};
    for (const auto& f : faelle) EXPECT_EQ(f.dbase, datenart(f.name) == datenart_dbase) << f.name;
}

#ifndef _WIN32
// The Windows build makes its tables itself; here they are held to the bytes
// of the independent writer.
TEST(DbaseKopf, TheTablesOfTheWindowsBuildAreTheToolsBytes) {
    Verzeichnis d;
    const std::vector<std::vector<std::string>> saetze = {
        {"123", "1.5", "2", "abcdef"}, {"99999", "12", "-3", "x"}, {"", "0", "x", ""}};
    std::vector<Feld> felder = artikelfelder;
    felder.push_back({"TEXT", 's', 3});
    EXPECT_EQ(shapelib_tabelle(d / "t.dbf", felder, saetze), eigene_tabelle(felder, saetze));
}
#endif
