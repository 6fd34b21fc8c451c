// The price on the label: the room the header line gives it, a record's price
// placed whole or the record skipped, and the direct entry's refusal.
#include <gtest/gtest.h>

#include <cstring>

#include "barcode/barcode.h"
#include "barcode/treiber.h"
#include "print/reihe.h"
#include "tests/druckprobe.h"
#include "tests/harness.h"
#include "settings/settings.h"
#include "print/print.h"
#include "data/satz.h"

using namespace test;

namespace {

// A working directory with the sample options (text "Muster", currency
// EUR, label size 0, two lanes) and the sample driver escp9.drv.
struct Ort {
    Verzeichnis d;
    explicit Ort(const std::string& treiber = beispiel("escp9.drv")) {
        schreibe(d / "druck.opt", beispiel("druck.opt"));
        schreibe(d / "escp9.drv", treiber);
    }
    std::string druck() const { return gibt_es(d / "druck.dat") ? lies(d / "druck.dat") : ""; }
};

bool enthaelt(const std::vector<std::string>& texte, const std::string& text) {
    for (const auto& t : texte)
        if (t.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

// The rooms the guide lists for the sample drivers, with a text of six and
// the currency EUR; a dot-matrix driver that gives no pitch keeps today's six.
TEST(Preis, TheRoomOfEachSampleDriverAndLabelSize) {
    std::string ohne_teilung = beispiel("escp9.drv").substr(0, treiber_mindestlaenge);
    for (int e = 0; e < 3; ++e) ohne_teilung[TREIBER_BLOCK(e) + blockwert_textteilung] = 0;
    const struct {
        const char* name;
        std::string treiber;
        int drucker;
        int zeichen[4];
    } faelle[] = {
        {"escp24.drv", beispiel("escp24.drv"), 0, {24, 15, 24, 24}},
        {"escp9.drv", beispiel("escp9.drv"), 1, {24, 15, 24, 24}},
        {"pcl5.drv", beispiel("pcl5.drv"), 2, {31, 14, 24, 31}},
        {"escp9.drv without textteilung", ohne_teilung, 1, {6, 6, 6, 6}},
    };
    for (const auto& f : faelle) {
        for (int e = 0; e < 4; ++e) {
            Druckprobe p(f.treiber);
            std::strcpy(auftrag.firma, "Muster");
            einstellungen.drucker = static_cast<int16>(f.drucker);
            einstellungen.etikett = static_cast<int16>(e);
            const Geometrie* geo = druckgeometrie(einstellungen.etikett, auftrag.etizahl);
            EXPECT_EQ(f.zeichen[e], preis_zeichen(&auftrag, geo)) << f.name << ", label size " << e;
        }
    }
}

// Label size 0 of escp9.drv leaves 24 characters: a price of 24 prints
// whole, one of 25 skips its record with the reason in the count; blanks
// around a price go, and a short one stands right-aligned in six.
TEST(Preis, ARecordsPriceIsPrintedWholeOrTheRecordSkipped) {
    Ort o;
    const std::string vierundzwanzig = "123.456.789.012.345,6789", fuenfundzwanzig = "1" + vierundzwanzig;
    schreibe(o.d / "t.csv", "Nr;Preis;Menge\n10001;\"  1,00  \";1\n10002;" + fuenfundzwanzig + ";1\n10003;" +
                                vierundzwanzig + ";1\n10004;\"0,5\";0\n");
    auto e = test::lauf(o.d.pfad, keys({RE, AB, AB, RET}) + tippe("t.csv\r") + keys({RET, AB, RET, AB, RET, ESC, PGDN}));
    const std::string druck = o.druck();
    EXPECT_EQ(1, anzahl(druck, "Muster EUR   1,00" + std::string("\0\x1b!", 3)));
    EXPECT_EQ(1, anzahl(druck, "Muster EUR " + vierundzwanzig + std::string("\0\x1b!", 3)));
    EXPECT_EQ(0, anzahl(druck, fuenfundzwanzig));
    EXPECT_TRUE(enthaelt(e.meldungen, cp("Übersprungene Sätze (Nummer oder Menge unbrauchbar, Preis zu lang): 1")))
        << "a quantity of 0 asks for no label and is no fault";
}

// A driver whose label size 0 prints its header at 4 characters per inch
// leaves the price 3 characters: the direct entry's "  1.99" is refused, and
// nothing is printed.
TEST(Preis, TheDirectEntryRefusesAPriceTheLabelHasNoRoomFor) {
    std::string breit = beispiel("escp9.drv");
    breit[TREIBER_BLOCK(0) + blockwert_textteilung] = 40;
    Ort o(breit);
    auto e = test::lauf(o.d.pfad, keys({RE, AB, RET, PGDN, PGDN}));
    EXPECT_TRUE(enthaelt(e.meldungen, cp("Preis: zu lang für diese Etikettengröße !")));
    EXPECT_EQ(0, anzahl(o.druck(), "Muster EUR"));
}

// The direct entry and the options file keep six characters of a price: after
// a file print whose last record's price is longer, neither offers it cut (as
// "1.249,"); the direct entry's field is empty, and so is the saved price.
TEST(Preis, ALongPriceOfAFilesLastRecordIsNotOfferedCut) {
    Ort o;
    schreibe(o.d / "t.csv", "Nr;Preis;Menge\n10001;3,95;1\n10002;1.249,00;1\n");
    auto e = test::lauf(o.d.pfad, keys({RE, AB, AB, RET}) + tippe("t.csv\r") +
                                      keys({RET, AB, RET, AB, RET, ESC, PGDN, RE, LI, AB, RET, PGDN, FOTO, ESC, RE,
                                            AB, AB, AB, AB, RET}));
    ASSERT_EQ(1u, e.fotos.size());
    EXPECT_EQ(" Preis:              ", e.fotos[0].text(31, 9, 21));
    EXPECT_EQ("      ", lies(o.d / "druck.opt").substr(2 * 64 + 9 + 5 * 6, 6));
}
