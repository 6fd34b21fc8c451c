// The numbers of a table's header at their real widths, through the menu: the
// record count that the browser, the print and the sort all stop at, a record
// length beyond 32767, and numbers right-aligned in fields wider than the
// screen has room for.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "tests/datenprobe.h"
#include "tests/harness.h"

using namespace test;

namespace {

std::string rechts(const std::string& text, std::size_t breite) {
    return std::string(breite - text.size(), ' ') + text;
}

// A table of the fields NR, PREIS, MENGE of the given widths; each record
// as dBASE keeps numbers, right-aligned, and filled with blanks to `satz`.
std::string tafel(int anzahl, int satz, int breite, const std::vector<std::string>& nummern) {
    const int w = breite;
    std::string daten;
    for (const std::string& nr : nummern) {
        std::string r = " " + rechts(nr, w) + rechts("3.95", w) + rechts("2", w);
        daten += r + std::string(satz - r.size(), ' ');
    }
    return roh_tabelle(anzahl, 32 * 3 + 33, satz, {{"NR", w}, {"PREIS", w}, {"MENGE", w}}, daten + "\x1a");
}

struct Ort {
    Verzeichnis d;
    Ort() {
        for (const char* n : {"druck.opt", "escp9.drv"}) schreibe(d / n, beispiel(n));
    }
    // Datei drucken: the three fields in table order, a photo of the browser,
    // the settings accepted, a photo after the job.
    Ergebnis drucke(const std::string& tabelle_bytes) {
        schreibe(d / "t.dbf", tabelle_bytes);
        return test::lauf(d.pfad, keys({RE, AB, AB, RET}) + tippe("t.dbf\r") + keys({RET, AB, RET, AB, RET, FOTO, ESC, PGDN}) +
                                keys({AUF, FOTO}));
    }
};

const std::vector<std::string> fuenf_nummern = {"10005", "10004", "10003", "10002", "10001"};

}  // namespace

TEST(DbaseMenue, TheHeadersRecordCountEndsTheBrowserThePrintAndTheSort) {
    Ort o;
    auto mit_drei = o.drucke(tafel(3, 16, 5, fuenf_nummern));  // five records in the file, three counted
    std::string gedruckt = lies(o.d / "druck.dat");
    ASSERT_EQ(mit_drei.fotos.size(), 2u);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(mit_drei.fotos[0].text(23, 6 + r, 1), r < 3 ? std::to_string(r + 1) : " ") << "browser row " << r;
    o.drucke(tafel(3, 16, 5, {"10005", "10004", "10003"}));
    EXPECT_EQ(gedruckt, lies(o.d / "druck.dat")) << "the print went past the third record";

    // The sort by NR ascending: the three counted records in order, the two
    // after them where they were.
    const std::string vorher = tafel(3, 16, 5, fuenf_nummern);
    schreibe(o.d / "t.dbf", vorher);
    test::lauf(o.d.pfad, keys({AB, AB, RET}) + tippe("t.dbf\r") + keys({RET, RET, RET}) + tippe("1\r"));
    EXPECT_EQ(lies(o.d / "t.dbf"), tafel(3, 16, 5, {"10003", "10004", "10005", "10002", "10001"}));
}

TEST(DbaseMenue, ARecordLengthBeyond32767IsALengthNotAnError) {
    Ort o;
    auto e = o.drucke(tafel(2, 40000, 5, {"10001", "10002"}));
    EXPECT_TRUE(e.meldungen.empty()) << utf8(e.meldungen.empty() ? "" : e.meldungen[0]);
    ASSERT_EQ(e.fotos.size(), 2u);
    EXPECT_EQ(e.fotos[0].text(32, 7, 5), "10002");
    EXPECT_NE(lies(o.d / "druck.dat").find("4012345100020"), std::string::npos);
}

TEST(DbaseMenue, RightAlignedNumbersOfWideFieldsShowInTheBrowserAndTheInformationField) {
    Ort o;
    auto e = o.drucke(tafel(1, 1 + 3 * 40, 40, {"10001"}));
    ASSERT_EQ(e.fotos.size(), 2u);
    // The browser's columns: 9, 9 and 8 cells.
    EXPECT_EQ(e.fotos[0].text(32, 6, 9), "    10001");
    EXPECT_EQ(e.fotos[0].text(41, 6, 9), "        2");
    EXPECT_EQ(e.fotos[0].text(50, 6, 8), "    3.95");
    // The information field after the job: article number, quantity, and
    // the price as the label has it.
    EXPECT_EQ(e.fotos[1].text(60, 20, 20), rechts("10001", 20));
    EXPECT_EQ(e.fotos[1].text(53, 21, 27), rechts("2", 27));
    EXPECT_EQ(e.fotos[1].text(53, 22, 27), "  3.95" + std::string(21, ' '));
}
