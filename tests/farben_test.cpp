// The colour setup behind "Farben", end to end: stepping, wrapping, and the
// screen redrawn in the new colours or in the old ones after Esc.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "tests/harness.h"

using namespace test;

namespace {

// Setup, Farben (the fourth item) opens the dialog.
const std::vector<std::uint16_t> oeffnen = keys({LI, AB, AB, AB, RET});

Ergebnis farben(const std::vector<std::uint16_t>& tasten, const Optionen& o = {}) {
    Verzeichnis d;
    schreibe(d / "druck.opt", o.bytes());
    return test::lauf(d.pfad, oeffnen + tasten + keys({FOTO}));
}

// The six colours as the redrawn main screen shows them.
struct Farben {
    int tc, hg1, hg2, bhg;
};
Farben auf_dem_schirm(const Schirm& s) {
    return {s.vorder(40, 12), s.hinter(40, 12), s.hinter(40, 21), s.hinter(40, 25)};
}

// The row that carries the marks > and <.
int markiert(const Schirm& s) {
    for (int y = 5; y <= 15; y += 2)
        if (s.zeichen(49, y) == '>' && s.zeichen(53, y) == '<') return y;
    return 0;
}

}  // namespace

TEST(Farben, ShowsSixEntriesWithSamplesAndStartsOnTheScreenBackground) {
    Optionen o;
    o.tc = 14, o.bk = 2, o.bm = 4, o.hg1 = 1, o.hg2 = 6, o.bhg = 7;
    auto e = farben(keys({FOTO}), o);
    const Schirm& s = e.fotos[0];
    const char* namen[] = {" Text:", " Balken:", " Eingabe-Marke:", " Hintergrund:", " Hintergrund Info-Feld:",
                           " Hintergrund Balken:"};
    for (int i = 0; i < 6; ++i) {
        std::string n = namen[i];
        EXPECT_EQ(s.text(26, 5 + 2 * i, 23), n + std::string(23 - n.size(), ' ')) << n;
    }
    EXPECT_EQ(s.zeichen(25, 4), 0xDA);
    EXPECT_EQ(s.zeichen(55, 16), 0xD9);
    EXPECT_EQ(s.text(50, 5, 3), "XXX");
    EXPECT_EQ(s.vorder(50, 5), 14);
    EXPECT_EQ(s.hinter(50, 5), 7);
    const int proben[] = {2, 4, 1, 6, 7};  // bk, bm, hg1, hg2, bhg
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.hinter(51, 7 + 2 * i), proben[i]) << "row " << 7 + 2 * i;
    EXPECT_EQ(markiert(s), 11);
    EXPECT_EQ(s.text(5, 25, 68), cp("Mit Cursor-Tasten wählen, mit RETURN verändern, BILD-UNTEN oder ESC!"));
}

TEST(Farben, ReturnStepsTheSelectedColourAndWraps) {
    struct Fall {
        const char* name;
        std::vector<std::uint16_t> tasten;
        Farben soll;  // after PgDn, on the redrawn main screen
    };
    std::vector<std::uint16_t> sechzehn(16, RET), acht(8, RET);
    const Fall faelle[] = {
        {"RETURN at once steps the screen background", keys({RET, PGDN}), {15, 2, 0, 7}},
        {"one RETURN on the text colour wraps 15 to 0", keys({AUF, AUF, AUF, RET, PGDN}), {0, 1, 0, 7}},
        {"sixteen on the text colour come back", keys({AUF, AUF, AUF}) + sechzehn + keys({PGDN}), {15, 1, 0, 7}},
        {"eight on a background come back", acht + keys({PGDN}), {15, 1, 0, 7}},
        {"bhg 7 wraps to 0, hg2 stays", keys({AB, AB, RET, PGDN}), {15, 1, 0, 0}},
        {"the info field background", keys({AB, RET, RET, RET, PGDN}), {15, 1, 3, 7}},
    };
    for (const auto& f : faelle) {
        auto e = farben(f.tasten);
        Farben ist = auf_dem_schirm(e.fotos.back());
        EXPECT_EQ(ist.tc, f.soll.tc) << f.name;
        EXPECT_EQ(ist.hg1, f.soll.hg1) << f.name;
        EXPECT_EQ(ist.hg2, f.soll.hg2) << f.name;
        EXPECT_EQ(ist.bhg, f.soll.bhg) << f.name;
    }
}

TEST(Farben, UpAndDownWrapBetweenTheFirstAndTheLastEntry) {
    auto e = farben(keys({AUF, AUF, AUF, FOTO, AUF, FOTO, AB, FOTO, AB, AB, AB, AB, AB, AB, FOTO}));
    ASSERT_EQ(e.fotos.size(), 5u);
    EXPECT_EQ(markiert(e.fotos[0]), 5);
    EXPECT_EQ(markiert(e.fotos[1]), 15);
    EXPECT_EQ(markiert(e.fotos[2]), 5);
    EXPECT_EQ(markiert(e.fotos[3]), 5);
    // A stepped sample shows at once, before the next key.
    auto s = farben(keys({RET, FOTO}));
    EXPECT_EQ(s.fotos[0].hinter(51, 11), 2);
}

TEST(Farben, EscRestoresTheOldColoursPgDnKeepsTheNew) {
    Optionen o;
    o.tc = 14, o.hg1 = 1, o.hg2 = 2, o.bhg = 7;
    // Screen background twice, info field once, text colour once.
    const auto aenderungen = keys({RET, RET, AB, RET, AUF, AUF, AUF, AUF, RET});
    auto esc = farben(aenderungen + keys({ESC}), o);
    auto pgdn = farben(aenderungen + keys({PGDN}), o);
    Farben alt = auf_dem_schirm(esc.fotos.back()), neu = auf_dem_schirm(pgdn.fotos.back());
    EXPECT_EQ(alt.tc, 14);
    EXPECT_EQ(alt.hg1, 1);
    EXPECT_EQ(alt.hg2, 2);
    EXPECT_EQ(alt.bhg, 7);
    EXPECT_EQ(neu.tc, 15);
    EXPECT_EQ(neu.hg1, 3);
    EXPECT_EQ(neu.hg2, 3);
    EXPECT_EQ(neu.bhg, 7);
    for (const auto* e : {&esc, &pgdn}) {
        const Schirm& s = e->fotos.back();
        // The whole screen is drawn anew: no trace of the dialog, the status
        // line cleared, the Setup pull-down back with its first item.
        EXPECT_EQ(s.text(33, 5, 23), std::string(23, ' '));
        EXPECT_EQ(s.text(33, 15, 23), std::string(23, ' '));
        EXPECT_EQ(s.zeile(25), std::string(80, ' '));
        EXPECT_EQ(s.text(28, 1, 26), " EAN-Barcode-Drucker V1.3 ");
        EXPECT_EQ(s.text(21, 4, 10), " Drucker  ");
        EXPECT_EQ(s.hinter(21, 4), 3);
    }
}

// The information field keeps the article printed last through the redraw,
// after either way out of the dialog.
TEST(Farben, TheInformationFieldShowsTheArticlePrintedLastAgain) {
    Verzeichnis d;
    schreibe(d / "escp9.drv", lies(std::string(BALKO_QUELLEN) + "/beispiel/escp9.drv"));
    Optionen o;
    o.treiber = "escp9.drv", o.drucker = 1;
    o.werte[0] = "000004", o.werte[1] = "012345", o.werte[3] = "000002";
    o.werte[4] = "000003", o.werte[5] = "  3.95", o.werte[6] = "10001 ";
    schreibe(d / "druck.opt", o.bytes());
    // Direct entry, both screens accepted; then Setup, Farben.
    const auto drucken = keys({RE, AB, RET, PGDN, PGDN, FOTO, RE, AB, AB, AB, RET});
    for (std::uint16_t raus : {PGDN, ESC}) {
        auto e = test::lauf(d.pfad, drucken + keys({raus, FOTO}));
        ASSERT_EQ(e.fotos.size(), 2u);
        const Schirm &gedruckt = e.fotos[0], &neu = e.fotos[1];
        EXPECT_EQ(gedruckt.text(60, 20, 6), "10001 ");
        for (int y = 20; y <= 22; ++y) EXPECT_EQ(neu.text(45, y, 35), gedruckt.text(45, y, 35)) << "row " << y;
    }
}
