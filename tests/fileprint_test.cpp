// The print from a data file, from the menu to the printer stream: tables of
// an independent writer and ASCII files, the marks of the browser, the
// quantities, the name rule, and files that cannot be printed from.
//
// The expected stream is built in this process by handing the same labels to
// the dispatcher one record at a time, as a job that reads the records right
// must do; the driver has one letter per slot, so a stream reads as its
// commands.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "barcode/barcode.h"
#include "print/print.h"
#include "print/reihe.h"
#include "tests/dateigrenze.h"
#include "tests/datenprobe.h"
#include "tests/druckprobe.h"
#include "tests/pipeleser.h"
#include "settings/settings.h"

using namespace test;

namespace {

Treiber treiber() { return buchstaben_treiber().block(0, {1, 2, 1, 5, 8, 1, 25, 0, 25, 1}); }

// One record as the job must read it: the article number and price fields as
// stored, and how many labels it yields.
struct Satz {
    std::string nr, preis;
    int menge;
};

// The stream of a job: the records' labels handed over one record at a time,
// then the last, shorter row.
std::string erwartet(int bahnen, const std::vector<Satz>& saetze, int land = 4, int32 firmennr = 12345) {
    Druckprobe p(treiber());
    einstellungen.drucker = 0;
    einstellungen.etikett = 0;
    auftrag.etizahl = static_cast<int16>(bahnen);
    auftrag.ean[0] = static_cast<int16>(land);
    auftrag.eananfang = firmennr;
    std::strcpy(auftrag.firma, "ABCDEF");
    std::strcpy(auftrag.waehrung, "EUR");
    const Geometrie* geo = druckgeometrie(einstellungen.etikett, auftrag.etizahl);
    EXPECT_TRUE(druck_moeglich(&auftrag, geo));
    int32 n = 0;
    for (const Satz& s : saetze) {
        std::strcpy(auftrag.artnummer, s.nr.c_str());
        std::strcpy(auftrag.artpreis, s.preis.c_str());
        auftrag.menge = static_cast<int16>(s.menge);
        umrech(auftrag.eananfang, auftrag.artnummer, auftrag.ean);
        n += auftrag.menge;
        drucken(&auftrag, geo);
    }
    auftrag.rest = static_cast<int16>(n % bahnen);
    if (bahnen > 1 && auftrag.rest > 0) nachdruck(&auftrag, geo);
    return p.ausgabe();
}

// A working directory with the driver and the options: country 4, company
// 12345, text ABCDEF, currency EUR, output DRUCK.DAT, the ASCII layout of
// `ascii_artikel`.
struct Platz {
    Verzeichnis d;
    explicit Platz(int bahnen, const char* land = "000004",
                   std::vector<const char*> layout = {"000001", "000006", "000007", "000006", "000013", "000004",
                                                      "000018"}) {
        schreibe(d / "t.drv", treiber().b);
        Optionen o;
        o.treiber = "t.drv";
        o.schnittstelle = 5;
        o.werte[0] = land;
        o.werte[1] = "012345";
        o.werte[2] = "ABCDEF";
        o.werte[3] = "00000" + std::to_string(bahnen);
        for (int i = 0; i < 7; ++i) o.werte[7 + i] = layout[i];
        o.werte[14] = "EUR   ";
        schreibe(d / "druck.opt", o.bytes());
    }
    std::string druck() const { return lies(d / "druck.dat"); }
};

// Equal streams; otherwise where they part, not megabytes of bytes.
testing::AssertionResult gleich(const std::string& soll, const std::string& ist) {
    if (soll == ist) return testing::AssertionSuccess();
    std::size_t i = 0;
    while (i < soll.size() && i < ist.size() && soll[i] == ist[i]) ++i;
    return testing::AssertionFailure() << "streams of " << soll.size() << " and " << ist.size()
                                       << " bytes part at byte " << i << ": expected \""
                                       << testing::PrintToString(soll.substr(i, 40)) << "\", got \""
                                       << testing::PrintToString(ist.substr(i, 40)) << "\"";
}

// The fields of a table as dBASE stores them: text left-aligned, numbers
// right-aligned, both padded with blanks to the field's width.
std::string text6(const std::string& s) { return (s + "      ").substr(0, 6); }
std::string zahl6(const std::string& s) {
    char b[16];
    std::snprintf(b, sizeof b, "%6.2f", std::atof(s.c_str()));
    return b;
}

// The same articles as an ASCII file: number (6), price (6), quantity (4), CR LF.
std::string ascii_artikel(const std::vector<std::vector<std::string>>& saetze, const std::string& schluss = "\x1a") {
    std::string s;
    for (const auto& z : saetze) s += text6(z[0]) + zahl6(z[1]) + (z[2] + "    ").substr(0, 4) + "\r\n";
    return s + schluss;
}

const std::vector<uint16_t> nach_drucken = {RE, AB, AB, RET};
// The three fields in table order: the bar moves down one row from list to list.
const std::vector<uint16_t> felder_der_reihe = {RET, AB, RET, AB, RET};

// From the " Datei drucken " item: the name, the field choice, the browser
// (left with Esc), the settings screen (PgDn).
std::vector<uint16_t> name_bis_druck(const std::string& name, const std::vector<uint16_t>& auswahl,
                                     const std::vector<uint16_t>& browser = {}) {
    return tippe(name + "\r") + auswahl + browser + keys({ESC, PGDN});
}

std::vector<uint16_t> datei_drucken(const std::string& name, const std::vector<uint16_t>& auswahl,
                                    const std::vector<uint16_t>& browser = {}) {
    return nach_drucken + name_bis_druck(name, auswahl, browser);
}

// A photo of the screen after the job: the dispatcher looks at the waiting
// key while it prints, so a key of the menu goes first (Up does nothing there).
const std::vector<uint16_t> foto_danach = {AUF, FOTO};

std::vector<std::vector<std::string>> fuenf_artikel = {
    {"101", "1.10", "1"}, {"202", "2.20", "1"}, {"303", "3.30", "1"}, {"404", "4.40", "1"}, {"505", "5.50", "1"}};

Satz satz(const std::vector<std::string>& z, int menge) { return {text6(z[0]), zahl6(z[1]), menge}; }

}  // namespace

TEST(DateiDruck, RecordsOfATableInTheirQuantities) {
    using Saetze = std::vector<std::vector<std::string>>;
    struct Fall {
        const char* name;
        int bahnen;
        Saetze saetze;
        std::vector<uint16_t> browser;
        std::vector<Satz> labels;
        int reihen;  // rows in the stream
    } faelle[] = {
        {"five records on three lanes", 3, fuenf_artikel, {},
         {satz(fuenf_artikel[0], 1), satz(fuenf_artikel[1], 1), satz(fuenf_artikel[2], 1), satz(fuenf_artikel[3], 1), satz(fuenf_artikel[4], 1)}, 2},
        {"record 2 unmarked", 3, fuenf_artikel, {AB, RET},
         {satz(fuenf_artikel[0], 1), satz(fuenf_artikel[2], 1), satz(fuenf_artikel[3], 1), satz(fuenf_artikel[4], 1)}, 2},
        {"quantities 2, 0, -3, 1 on two lanes", 2,
         Saetze{{"11", "1", "2"}, {"22", "2", "0"}, {"33", "3", "-3"}, {"44", "4", "1"}}, {},
         {satz({"11", "1"}, 2), satz({"44", "4"}, 1)}, 2},
        {"quantities of blanks, letters and a digit before a letter: none is a number of labels", 2,
         Saetze{{"11", "1", "ab"}, {"22", "2", ""}, {"33", "3", "1x"}, {"44", "4", " 2"}}, {},
         {satz({"44", "4"}, 2)}, 1},
        {"one record of four on three lanes", 3, Saetze{{"77", "7", "4"}}, {}, {satz({"77", "7"}, 4)}, 2},
        {"one lane: no last row", 1, Saetze{{"11", "1", "1"}, {"22", "2", "2"}}, {},
         {satz({"11", "1"}, 1), satz({"22", "2"}, 2)}, 3},
    };
    for (const auto& f : faelle) {
        Platz pl(f.bahnen);
        // The quantity as a text field, so that letters and blanks can stand in it.
        shapelib_tabelle(pl.d / "ARTIKEL.DBF", {{"ARTNR", 's', 6}, {"PREIS", 'n', 6, 2}, {"MENGE", 's', 4}}, f.saetze);
        auto e = test::lauf(pl.d.pfad, datei_drucken("ARTIKEL.DBF", felder_der_reihe, f.browser));
        std::string soll = erwartet(f.bahnen, f.labels);
        EXPECT_TRUE(gleich(soll, pl.druck())) << f.name;
        EXPECT_EQ(f.reihen, anzahl(pl.druck(), b({'E', 0}))) << f.name;
        EXPECT_TRUE(e.sauber()) << f.name;
    }
}

TEST(DateiDruck, NumericFieldsDeletedRecordsAndAPageEndingAtTheLastRecord) {
    Platz pl(3);
    std::vector<std::vector<std::string>> zehn;
    for (int k = 1; k <= 10; ++k) zehn.push_back({std::to_string(k * 11), std::to_string(k) + ".5", "1"});
    std::string t = shapelib_tabelle(pl.d / "zehn.dbf", artikelfelder, zehn);
    t[129 + 3 * 17] = '*';  // record 4 is marked as deleted: it is printed all the same
    schreibe(pl.d / "zehn.dbf", t);
    test::lauf(pl.d.pfad, datei_drucken("zehn.dbf", felder_der_reihe));
    std::vector<Satz> soll;
    for (const auto& z : zehn) soll.push_back(satz(z, 1));
    EXPECT_TRUE(gleich(erwartet(3, soll), pl.druck()));
}

TEST(DateiDruck, TheNameTellsATableFromAnAsciiFile) {
    std::vector<Satz> soll;
    for (const auto& z : fuenf_artikel) soll.push_back(satz(z, 1));
    const std::vector<uint16_t> ascii_dialog = {PGDN};
    struct Fall {
        const char* name;
        bool tabelle;
    } faelle[] = {{"ARTIKEL.DBF", true}, {"artikel.dbf", true}, {"ARTIKEL.DAT", true}, {"ARTIKEL.TXT", false}};
    for (const auto& f : faelle) {
        Platz pl(3);
        if (f.tabelle) {
            std::filesystem::path quelle = pl.d / "quelle";
            shapelib_tabelle(quelle.string(), artikelfelder, fuenf_artikel);
            std::filesystem::rename(quelle, pl.d / f.name);
        } else {
            schreibe(pl.d / f.name, ascii_artikel(fuenf_artikel));
        }
        auto e = test::lauf(pl.d.pfad, datei_drucken(f.name, f.tabelle ? felder_der_reihe : ascii_dialog));
        EXPECT_TRUE(gleich(erwartet(3, soll), pl.druck())) << f.name;
    }
}

TEST(DateiDruck, AsciiFilesWithAndWithoutTheEndByte) {
    std::vector<Satz> soll;
    for (const auto& z : fuenf_artikel) soll.push_back(satz(z, 1));
    for (const std::string& schluss : {std::string("\x1a"), std::string()}) {
        Platz pl(3);
        schreibe(pl.d / "a.txt", ascii_artikel(fuenf_artikel, schluss));
        test::lauf(pl.d.pfad, datei_drucken("a.txt", {PGDN}));
        EXPECT_TRUE(gleich(erwartet(3, soll), pl.druck())) << schluss;
    }
}

// An ASCII file that is not whole records of its layout (a final end byte
// aside) is neither printed nor sorted; the message names the record length
// and what most likely went wrong.
TEST(DateiDruck, AnAsciiFileThatIsNoWholeNumberOfRecordsIsRefused) {
    std::string mit_lf;
    for (const auto& z : fuenf_artikel) mit_lf += text6(z[0]) + zahl6(z[1]) + (z[2] + "    ").substr(0, 4) + "\n";
    struct Fall {
        const char* name;
        const char* satzlaenge;
        std::string datei;
        const char* meldung;
    } faelle[] = {
        {"line ends LF where CR LF was counted", "000018", mit_lf + "\x1a",
         "Dateilänge passt nicht zur Satzlänge 18: Zeilenenden CR LF ?"},
        // Four records: 72 bytes fit neither 15 nor 17, but 18.
        {"the line ends left out of the record length", "000016",
         ascii_artikel({fuenf_artikel.begin(), fuenf_artikel.begin() + 4}),
         "Dateilänge passt nicht zur Satzlänge 16: Zeilenenden mitgezählt ?"},
        {"a last record cut short", "000018", ascii_artikel(fuenf_artikel, "606     "),
         "Dateilänge passt nicht zur Satzlänge 18: letzter Satz unvollständig ?"},
    };
    const auto sortieren = keys({AB, AB, RET}) + tippe("a.txt\r") + keys({PGDN});
    for (const auto& f : faelle) {
        for (bool drucken : {true, false}) {
            Platz pl(3, "000004", {"000001", "000006", "000007", "000006", "000013", "000004", f.satzlaenge});
            schreibe(pl.d / "a.txt", f.datei);
            auto e = test::lauf(pl.d.pfad, drucken ? datei_drucken("a.txt", {PGDN}) : sortieren);
            EXPECT_EQ("", pl.druck()) << f.name;
            EXPECT_EQ(f.datei, lies(pl.d / "a.txt")) << f.name;
            ASSERT_EQ(1u, e.meldungen.size()) << f.name << (drucken ? ", print" : ", sort");
            EXPECT_NE(std::string::npos, e.meldungen[0].find(cp(f.meldung))) << f.name << ": " << utf8(e.meldungen[0]);
        }
    }
}

// Esc ends the print after the record whose labels are going out: a pipe
// (or a device) has been sent that much, druck.dat stays as it was.
TEST(DateiDruck, EscWhilePrintingEndsAfterTheCurrentRecord) {
    Platz pl(3);
    shapelib_tabelle(pl.d / "a.dbf", artikelfelder,
                     {{"11", "1", "2"}, {"22", "2", "1"}, {"33", "3", "1"}});
    // Esc waits while the first record's labels go out.
    const auto tasten = datei_drucken("a.dbf", felder_der_reihe) + keys({ESC});
    schreibe(pl.d / "druck.dat", "alt");
    test::lauf(pl.d.pfad, tasten);
    EXPECT_EQ("alt", pl.druck());
    EXPECT_EQ(4, std::distance(std::filesystem::directory_iterator(pl.d.pfad), {}));  // no temporary file
#ifndef _WIN32
    std::filesystem::remove(pl.d / "druck.dat");
    Pipeleser leser(pl.d / "druck.dat", Pipeleser::alles);
    test::lauf(pl.d.pfad, tasten);
    EXPECT_TRUE(gleich(erwartet(3, {satz({"11", "1"}, 2)}), leser.ende()));
#endif
}

TEST(DateiDruck, ASecondPrintStartsWithAllRecordsMarked) {
    Platz pl(3);
    shapelib_tabelle(pl.d / "a.dbf", artikelfelder, fuenf_artikel);
    // First job: record 2 unmarked. The second job's first list opens with
    // the bar where the browser left it (row 1): Up brings it to the first field.
    auto e = test::lauf(pl.d.pfad, datei_drucken("a.dbf", felder_der_reihe, {AB, RET}) +
                                       keys({AB, AB, RET}) + name_bis_druck("a.dbf", keys({AUF}) + felder_der_reihe, {FOTO}));
    ASSERT_EQ(1u, e.fotos.size());
    EXPECT_EQ(0xFB, e.fotos[0].zeichen(58, 7));  // record 2 marked again
    std::vector<Satz> soll;
    for (const auto& z : fuenf_artikel) soll.push_back(satz(z, 1));
    EXPECT_TRUE(gleich(erwartet(3, soll), pl.druck()));
}

TEST(DateiDruck, TheDirectEntryThenShowsTheLastMarkedRecord) {
    Platz pl(3);
    shapelib_tabelle(pl.d / "a.dbf", artikelfelder, fuenf_artikel);
    // Record 5 unmarked: record 4 is the last one printed.
    auto e = test::lauf(pl.d.pfad, datei_drucken("a.dbf", felder_der_reihe, {AB, AB, AB, AB, RET}) +
                                       keys({AB, RET, PGDN, FOTO, ESC}));
    ASSERT_EQ(1u, e.fotos.size());
    EXPECT_EQ("404   ", e.fotos[0].text(45, 11, 6));
    EXPECT_EQ("  4.40", e.fotos[0].text(45, 9, 6));
}

TEST(DateiDruck, RecordsWhoseNumbersDoNotFitAreSkippedAndCounted) {
    struct Fall {
        const char* name;
        const char* land;
        std::vector<Satz> labels;
        const char* meldung;
    } faelle[] = {
        {"an article number of six digits", "000004", {satz({"11", "1"}, 1), satz({"33", "3"}, 1)},
         "Übersprungene Sätze (Nummer oder Menge unbrauchbar, Preis zu lang): 1"},
        {"country 12: every record with labels", "000012", {},
         "Übersprungene Sätze (Nummer oder Menge unbrauchbar, Preis zu lang): 3"},
    };
    for (const auto& f : faelle) {
        Platz pl(2, f.land);
        shapelib_tabelle(pl.d / "a.dbf", artikelfelder,
                         {{"11", "1", "1"}, {"123456", "2", "1"}, {"33", "3", "1"}, {"999999", "4", "0"}});
        auto e = test::lauf(pl.d.pfad, datei_drucken("a.dbf", felder_der_reihe) + foto_danach);
        if (f.labels.empty())
            EXPECT_EQ("", pl.druck()) << f.name;
        else
            EXPECT_TRUE(gleich(erwartet(2, f.labels), pl.druck())) << f.name;
        ASSERT_EQ(1u, e.fotos.size());
        EXPECT_NE(std::string::npos, e.fotos[0].zeile(25).find(cp(f.meldung))) << f.name << ": "
                                                                               << utf8(e.fotos[0].zeile(25));
    }
}

// A quantity must fit its 16 bits (0 to 32767) and an article number must be
// digits: other records are skipped and counted, the rest print.
TEST(DateiDruck, RecordsWhoseQuantityOrArticleIsNoNumberAreSkippedAndCounted) {
    Platz pl(1);
    shapelib_tabelle(pl.d / "a.dbf", {{"ARTNR", 's', 6}, {"PREIS", 'n', 6, 2}, {"MENGE", 's', 6}},
                     {{"11", "1", "1"},
                      {"12a45", "2", "1"},   // once printed as 4012345000122
                      {"33", "3", "999999"}, // once 16,959 labels
                      {"44", "4", "065536"}, // once none, without a word
                      {"55", "5", "-3"},
                      {"0123x5", "6", "1"},
                      {"77", "7", "32767x"},
                      {"88", "8", "  2  "}});
    auto e = test::lauf(pl.d.pfad, datei_drucken("a.dbf", felder_der_reihe) + foto_danach);
    EXPECT_TRUE(gleich(erwartet(1, {satz({"11", "1"}, 1), satz({"88", "8"}, 2)}), pl.druck()));
    ASSERT_EQ(1u, e.fotos.size());
    EXPECT_NE(std::string::npos, e.fotos[0].zeile(25).find(cp("Übersprungene Sätze (Nummer oder Menge unbrauchbar, Preis zu lang): 6")))
        << utf8(e.fotos[0].zeile(25));
}

TEST(DateiDruck, MoreRecordsThanTheLimitArePrintedUpToItAndSaidSo) {
    // Records of 6 bytes: number (3), quantity (1), CR LF; the price is the
    // number again, placed as a price of six. Only records 29,999 and 30,000
    // ask for a label.
    Platz pl(1, "000004", {"000001", "000003", "000001", "000003", "000004", "000001", "000006"});
    std::string daten;
    for (int k = 1; k <= 30005; ++k) daten += std::string(k == 29999 ? "9991" : k == 30000 ? "8881" : "1110") + "\r\n";
    schreibe(pl.d / "viele.txt", daten);
    auto e = test::lauf(pl.d.pfad, datei_drucken("viele.txt", {PGDN}) + foto_danach);
    EXPECT_TRUE(gleich(erwartet(1, {{"999", "   999", 1}}), pl.druck()));
    ASSERT_EQ(1u, e.fotos.size());
    EXPECT_NE(std::string::npos,
              e.fotos[0].zeile(25).find(cp("Nur die ersten 29999 Sätze gedruckt: die Datei hat mehr !")));
}

TEST(DateiDruck, FilesThatCannotBePrintedFrom) {
    struct Fall {
        const char* name;
        std::string datei;  // written under the name "x.dbf" unless empty
        std::vector<uint16_t> tasten;
        const char* meldung;  // on the status line afterwards; "" for a silent end
    } faelle[] = {
        {"a header length below 33", roh_tabelle(1, 20, 6, {{"A", 5}}, " abcde\x1a"), {},
         "Keine dBASE-Tabelle: der Dateikopf ist zu kurz !"},
        {"a header beyond the end", roh_tabelle(1, 30000, 6, {{"A", 5}}, " abcde\x1a"), {},
         "Der Dateikopf reicht über das Dateiende hinaus !"},
        {"a header length of 40000, no negative number", roh_tabelle(1, 40000, 6, {{"A", 5}}, " abcde\x1a"), {},
         "Keine dBASE-Tabelle: der Dateikopf ist zu lang !"},
        {"a record length of 0", roh_tabelle(1, 65, 0, {{"A", 5}}, " abcde\x1a"), {},
         "Keine dBASE-Tabelle: die Satzlänge ist ungültig !"},
        {"a chosen field of length 0", roh_tabelle(1, 97, 6, {{"A", 0}, {"B", 5}}, " abcde\x1a"),
         {RET, AB, RET, RET}, ""},
        {"a directory", "", {}, "Keine normale Datei (Gerät, Pipe oder Verzeichnis) !"},
    };
    for (const auto& f : faelle) {
        Platz pl(3);
        std::string name = f.datei.empty() ? "ordner" : "x.dbf";
        if (f.datei.empty())
            std::filesystem::create_directory(pl.d / name);
        else
            schreibe(pl.d / name, f.datei);
        auto e = test::lauf(pl.d.pfad, nach_drucken + tippe(name + "\r") + f.tasten + keys({FOTO}));
        EXPECT_EQ("", pl.druck()) << f.name;
        EXPECT_TRUE(e.sauber()) << f.name;
        ASSERT_EQ(1u, e.fotos.size()) << f.name;
        std::string status = e.fotos[0].zeile(25);
        if (*f.meldung) {
            // On the status line afterwards, or at the pause of a message that goes again.
            bool gesehen = status.find(cp(f.meldung)) != std::string::npos;
            for (const auto& m : e.meldungen) gesehen = gesehen || m.find(cp(f.meldung)) != std::string::npos;
            EXPECT_TRUE(gesehen) << f.name << ": " << utf8(status);
        } else
            EXPECT_EQ(std::string(80, ' '), status) << f.name;
        // No browser was shown: its heading is not on the screen.
        EXPECT_EQ(std::string::npos, e.fotos[0].zeile(5).find("Satz-Nr.")) << f.name;
    }
}

// The sample articles of beispiel/ print alike from the table and from the
// ASCII file with the layout 1 5 26 6 32 3 36.
TEST(DateiDruck, TheSampleTableAndTheSampleTextFileHoldTheSameArticles) {
    std::string ausgabe[2];
    for (int i = 0; i < 2; ++i) {
        Platz pl(3, "000004", {"000001", "000005", "000026", "000006", "000032", "000003", "000036"});
        const char* name = i == 0 ? "artikel.dbf" : "artikel.txt";
        schreibe(pl.d / name, lies(std::string(BALKO_QUELLEN) + "/beispiel/" + name));
        auto auswahl = i == 0 ? keys({RET, AB, AB, RET, AB, RET}) : keys({PGDN});
        test::lauf(pl.d.pfad, datei_drucken(name, auswahl));
        ausgabe[i] = pl.druck();
    }
    EXPECT_TRUE(gleich(ausgabe[0], ausgabe[1]));
    // Twelve articles, 53 labels: 17 full rows of three and a last row of two.
    EXPECT_EQ(18, anzahl(ausgabe[0], b({'E', 0})));
    EXPECT_NE(std::string::npos, ausgabe[0].find("4012345100013"));
}

// With the 24-pin sample driver: two records of one article, 4 and 3 labels,
// print exactly as a direct entry of 7 labels of it (the rows are shared
// across the records, the last row has one lane).
// On the sample sheet driver the records fill the sheets row by row, across
// records, eight rows of three to a sheet (the header pitch "ESC(s12H" begins
// a row), and the last sheet comes out at the end of the print.
TEST(DateiDruck, TheSampleArticlesOnSheetsOfThreeByEight) {
    Verzeichnis d;
    Optionen o;
    o.treiber = "pcl5.drv";
    o.drucker = 2;
    o.schnittstelle = 5;
    o.werte[0] = "000004";
    o.werte[1] = "012345";
    o.werte[2] = "ABCDEF";
    o.werte[3] = "000003";
    const char* layout[] = {"000001", "000005", "000026", "000006", "000032", "000003", "000036"};
    for (int i = 0; i < 7; ++i) o.werte[7 + i] = layout[i];
    o.werte[14] = "EUR   ";
    schreibe(d / "druck.opt", o.bytes());
    schreibe(d / "pcl5.drv", lies(std::string(BALKO_QUELLEN) + "/beispiel/bogen/pcl5.drv"));
    schreibe(d / "artikel.txt", lies(std::string(BALKO_QUELLEN) + "/beispiel/artikel.txt"));
    test::lauf(d.pfad, datei_drucken("artikel.txt", keys({PGDN})));
    std::string s = lies(d / "druck.dat");
    std::vector<int> seiten;
    for (std::size_t an = 0, ff; (ff = s.find('\f', an)) != std::string::npos; an = ff + 1)
        seiten.push_back(anzahl(s.substr(an, ff - an), "\x1b(s12H"));
    // 53 labels: 17 full rows and a last row of two.
    EXPECT_EQ((std::vector<int>{8, 8, 2}), seiten);
    EXPECT_EQ("\f", s.substr(s.size() - 1));
}

TEST(DateiDruck, TwoRecordsOfOneArticlePrintAsADirectEntryOfTheirSum) {
    std::string ausgabe[2];
    for (int i = 0; i < 2; ++i) {
        Verzeichnis d;
        schreibe(d / "escp24.drv", lies(std::string(BALKO_QUELLEN) + "/beispiel/escp24.drv"));
        Optionen o;
        o.treiber = "escp24.drv";
        o.schnittstelle = 5;
        o.werte[0] = "000004", o.werte[1] = "012345", o.werte[2] = "ABCDEF", o.werte[3] = "000003";
        o.werte[4] = "000007", o.werte[5] = "012.50", o.werte[6] = "000042", o.werte[14] = "EUR   ";
        schreibe(d / "druck.opt", o.bytes());
        shapelib_tabelle(d / "a.dbf", artikelfelder, {{"42", "12.5", "4"}, {"42", "12.50", "3"}});
        auto tasten = i == 0 ? keys({RE, AB, RET, PGDN, PGDN}) : datei_drucken("a.dbf", felder_der_reihe);
        test::lauf(d.pfad, tasten);
        ausgabe[i] = lies(d / "druck.dat");
    }
    EXPECT_FALSE(ausgabe[0].empty());
    EXPECT_TRUE(gleich(ausgabe[0], ausgabe[1]));
}

// A file without records says so instead of opening an empty browser, and
// the job ends there: no settings screen, no stream.
TEST(DateiDruck, AFileWithoutRecordsSaysSo) {
    struct Fall {
        const char* name;
        const char* datei;
        std::string inhalt;
        std::vector<uint16_t> tasten;  // the field choice or the ASCII layout
    } faelle[] = {
        {"an empty ASCII file", "leer.txt", "", {PGDN}},
        {"an ASCII file of the end byte alone", "leer.txt", "\x1a", {PGDN}},
        {"a table of no records", "leer.dbf", roh_tabelle(0, 97, 7, {{"A", 3}, {"B", 3}}, "\x1a"),
         {RET, AB, RET, RET}},
    };
    for (const auto& f : faelle) {
        Platz pl(3);
        schreibe(pl.d / f.datei, f.inhalt);
        auto e = test::lauf(pl.d.pfad, nach_drucken + tippe(std::string(f.datei) + "\r") + f.tasten + keys({FOTO}));
        ASSERT_EQ(1u, e.meldungen.size()) << f.name;
        EXPECT_NE(std::string::npos, e.meldungen[0].find(cp("Die Datei enthält keine Sätze !"))) << f.name;
        ASSERT_EQ(1u, e.fotos.size()) << f.name;
        EXPECT_EQ(std::string::npos, e.fotos[0].zeile(5).find("Satz-Nr.")) << f.name;
        EXPECT_EQ(std::string(80, ' '), e.fotos[0].zeile(25)) << f.name;
        EXPECT_FALSE(gibt_es(pl.d / "druck.dat")) << f.name;
    }
}

// A print only reads: a read-only table and a read-only driver print as
// any others, and keep their bytes and modes.
TEST(DateiDruck, AReadOnlyTableAndDriverPrint) {
#ifdef _WIN32
    GTEST_SKIP() << "permission bits";
#endif
    Platz pl(3);
    shapelib_tabelle(pl.d / "a.dbf", artikelfelder, fuenf_artikel);
    const std::string tabelle = lies(pl.d / "a.dbf");
    for (const char* n : {"a.dbf", "t.drv"}) ::chmod((pl.d / n).c_str(), 0444);
    auto e = test::lauf(pl.d.pfad, datei_drucken("a.dbf", felder_der_reihe));
    std::vector<Satz> labels;
    for (const auto& s : fuenf_artikel) labels.push_back(satz(s, 1));
    EXPECT_TRUE(gleich(erwartet(3, labels), pl.druck()));
    EXPECT_EQ(0u, e.meldungen.size());
    EXPECT_EQ(tabelle, lies(pl.d / "a.dbf"));
    EXPECT_EQ(treiber().b, lies(pl.d / "t.drv"));
    for (const char* n : {"a.dbf", "t.drv"}) {
        struct stat st;
        ASSERT_EQ(0, ::stat((pl.d / n).c_str(), &st));
        EXPECT_EQ(0444u, st.st_mode & 0777) << n;
    }
}

// A file that cannot be read is refused before the job starts.
TEST(DateiDruck, AnUnreadableFileIsRefused) {
#ifdef _WIN32
    GTEST_SKIP() << "permission bits";
#endif
    Platz pl(3);
    shapelib_tabelle(pl.d / "a.dbf", artikelfelder, fuenf_artikel);
    ::chmod((pl.d / "a.dbf").c_str(), 0);
    if (::access((pl.d / "a.dbf").c_str(), R_OK) == 0) GTEST_SKIP() << "this user reads every file";
    auto e = test::lauf(pl.d.pfad, nach_drucken + tippe("a.dbf\r") + keys({FOTO}));
    ASSERT_EQ(1u, e.meldungen.size());
    EXPECT_NE(std::string::npos, e.meldungen[0].find("Datei kann nicht gelesen werden !"));
    EXPECT_FALSE(gibt_es(pl.d / "druck.dat"));
}

#ifndef _WIN32
// A full disk (a limit on the file size here) ends the print when the stream
// meets it: the records after it are not read, and the close says so and
// why. The file is written while the next buffers are made (some 900
// records each here): the job learns of the error at the next buffer it
// hands over, at the latest the second after the one that failed.
TEST(DateiDruck, AFullDiskEndsThePrintAtOnce) {
    Platz pl(1);
    std::vector<std::vector<std::string>> saetze;
    for (int k = 1; k <= 6000; ++k) saetze.push_back({std::to_string(k), "1.00", "1"});
    schreibe(pl.d / "a.txt", ascii_artikel(saetze));
    Ergebnis e;
    {
        Dateigrenze grenze(16 << 10);
        e = test::lauf(pl.d.pfad, datei_drucken("a.txt", {PGDN}) + foto_danach);
    }
    ASSERT_EQ(2u, e.meldungen.size());
    EXPECT_NE(std::string::npos, e.meldungen[0].find("Fehler beim Schlie")) << utf8(e.meldungen[0]);
    EXPECT_NE(std::string::npos, e.meldungen[1].find(cp("die Datei wird zu groß"))) << utf8(e.meldungen[1]);
    ASSERT_EQ(1u, e.fotos.size());
    // The information field shows the last record handed over.
    EXPECT_LT(std::atoi(e.fotos[0].text(60, 20, 6).c_str()), 3000) << e.fotos[0].text(60, 20, 6);
}
#endif

// A long print shows the records done of the job's records on the status
// line, at each per cent.
TEST(DateiDruck, ALongPrintShowsItsProgress) {
    Platz pl(1);
    std::vector<std::vector<std::string>> saetze;
    for (int k = 1; k <= 3000; ++k) saetze.push_back({std::to_string(k), "1.00", k % 2 ? "1" : "0"});
    schreibe(pl.d / "a.txt", ascii_artikel(saetze));
    auto e = test::lauf(pl.d.pfad, datei_drucken("a.txt", {PGDN}));
    std::vector<std::string> stand;
    for (const auto& z : e.zwischenstaende)
        if (z.find("Gedruckt:") != std::string::npos) stand.push_back(z.substr(z.find("Gedruckt:")));
    ASSERT_EQ(100u, stand.size());
    EXPECT_EQ(cp("Gedruckt: 0 von 3000 Sätzen - Abbruch mit Esc"), stand.front().substr(0, 45));
    EXPECT_EQ(cp("Gedruckt: 1500 von 3000 Sätzen"), stand[50].substr(0, 30));
    EXPECT_EQ(cp("Gedruckt: 2970 von 3000 Sätzen"), stand.back().substr(0, 30));
}
