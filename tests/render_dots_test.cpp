// The dispatcher and the dot-matrix renderer, byte for byte. The driver has
// one letter per slot (see druckprobe.h), so a stream reads as its commands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "barcode/barcode.h"
#include "platform/keys.h"
#include "platform/script.h"
#include "print/print.h"
#include "print/reihe.h"
#include "tests/druckprobe.h"
#include "settings/settings.h"
#include "print/ausgabe.h"

using namespace test;

namespace {

// hoehe, hmax, breitedruck, ab, zv, druckmax, zvor, zeiv, tab0, dm
using Block = std::array<int, 10>;

std::string druck(Druckprobe& p, int16 lanes, int16 anzahl) {
    auftrag.etizahl = lanes;
    const Geometrie* geo = druckgeometrie(einstellungen.etikett, auftrag.etizahl);
    auftrag.menge = anzahl;
    drucken(&auftrag, geo);
    return p.ausgabe();
}

Treiber mit_block(const Block& blk, int etikett_ = 0) { return buchstaben_treiber().block(etikett_, blk); }

const std::string pos0 = b({'P', 0, 0, 0, 0, 'X'});
const std::string stufe = b({'V', 8}) + "s";

}  // namespace

// One lane, two bands, every piece of a row in its place.
TEST(Punktmatrix, AWholeRowByteForByte) {
    Druckprobe p(mit_block({1, 2, 1, 5, 8, 1, 25, 0, 25, 1}));
    einstellungen.drucker = 0;
    einstellungen.etikett = 0;
    code("4001234567891");
    std::string bits = module_4001234567891;
    std::string erwartet = b({'E', 0}) + "RAK" + stufe                                 //
                           + pos0 + b({'T', 4}) + "t" + "ABCDEF EUR 1.99" + b({'T', 0})  //
                           + b({'V', 16}) + "N" + stufe                                //
                           // the upper band: 97 columns (2 quiet + 95), full bars
                           + pos0 + b({'G', 97, 0}) + b({0, 0}) + module_als(bits, "\xff", b({0})) + b({'V', 16}) +
                           stufe
                           // the lowest band: guards in the driver's column, then the digits
                           + pos0 + b({'G', 97, 0}) + b({0, 0}) +
                           module_als("101" + std::string(42, '0') + "01010" + std::string(42, '0') + "101", "F",
                                      b({0})) +
                           pos0 + b({'T', 5}) + "4001234567891" + b({'T', 0}) + b({'V', 16}) + stufe
                           // the final feed: 25 mm at 1/180 inch (177) less 56 less 24 per upper band
                           + b({'V', 97}) + "Z";
    EXPECT_EQ(erwartet, druck(p, 1, 1));
    EXPECT_EQ(0, auftrag.g);
    EXPECT_EQ(0, auftrag.menge);
}

TEST(Punktmatrix, AGraphicsPassOfNarrowModules) {
    Druckprobe p(mit_block({1, 0, 1, 5, 8, 1, 25, 0, 25, 1}));
    code("4001234567891");
    std::string s = druck(p, 1, 1);
    std::size_t gr = s.find(b({'G', 95, 0}));
    ASSERT_NE(std::string::npos, gr);
    EXPECT_EQ(b({255, 0, 255}) + b({0, 0, 0, 255, 255, 0, 255}), s.substr(gr + 3, 10));
    EXPECT_EQ(b({'V', 16}), s.substr(gr + 3 + 95, 2));  // 95 bytes, nothing after the right guard
}

TEST(Punktmatrix, CountBytesOfTheGraphicsCommand) {
    struct Fall {
        int hmax, breitedruck;
        int lo, hi;
    } faelle[] = {{10, 2, 210, 0}, {200, 2, 78, 2}, {0, 1, 95, 0}};
    for (auto& f : faelle) {
        Druckprobe p(mit_block({0, f.hmax, f.breitedruck, 5, 8, 1, 40, 0, 25, 1}));
        auftrag.etizahl = 1;
        einstellungen.drucker = 0;
        const Geometrie* geo = druckgeometrie(einstellungen.etikett, auftrag.etizahl);
        EXPECT_EQ(f.lo, geo->breite1);
        EXPECT_EQ(f.hi, geo->breite2);
    }
}

// Lane pitch and row pitch in the units of the mode, converted from the same
// millimetres by every call of the dispatcher.
TEST(Punktmatrix, PitchesInTheUnitsOfTheMode) {
    struct Fall {
        int dm, hoehe, zvor;
        int tab0_einheiten, schluss;
    } faelle[] = {
        {1, 2, 25, 59, 177 - 56 - 48},
        {0, 2, 25, 70, 108},
        {3, 0, 25, 70, 212 - 56},
    };
    for (auto& f : faelle) {
        Druckprobe p(mit_block({f.hoehe, 0, 1, 5, 8, 1, f.zvor, 0, 25, f.dm}));
        code("4001234567891");
        druck(p, 2, 2);
        std::string s = druck(p, 2, 2);  // the second call of the job converts the same way
        std::string zweite = b({'P', f.tab0_einheiten, 0, 0, f.tab0_einheiten, 'X'});
        EXPECT_NE(std::string::npos, s.find(zweite)) << f.dm;
        EXPECT_EQ(b({'V', f.schluss}) + "Z", s.substr(s.size() - 3)) << f.dm;
    }
}

TEST(Punktmatrix, ModeZeroSendsNoGraphicsAndNoDigits) {
    Druckprobe p(mit_block({1, 0, 1, 5, 8, 1, 25, 0, 25, 0}));
    code("4001234567891");
    std::string s = druck(p, 1, 1);
    EXPECT_EQ(std::string::npos, s.find('G'));
    EXPECT_EQ(std::string::npos, s.find("4001234567891"));
    EXPECT_NE(std::string::npos, s.find("ABCDEF EUR 1.99"));
}

// Mode 2: two passes per lane and band, the digits once, the short form of
// positioning, and header texts four units wider apart than the bars.
TEST(Punktmatrix, ModeTwo) {
    Druckprobe p(mit_block({1, 0, 1, 5, 8, 1, 25, 0, 25, 2}));
    code("4001234567891");
    std::string s = druck(p, 2, 2);
    EXPECT_EQ(8, anzahl(s, b({'G', 95, 0})));  // 2 lanes, 2 bands, 2 passes
    EXPECT_EQ(2, anzahl(s, "4001234567891"));
    EXPECT_NE(std::string::npos, s.find(b({'s', 'P', 74, 'T', 4})));  // the second header at 70 + 4
    EXPECT_NE(std::string::npos, s.find(b({'s', 'P', 70, 'G'})));     // the second lane's bars at 70
    EXPECT_EQ(std::string::npos, s.find('X'));
}

// Where the driver says that its printer takes the position in the first
// form alone, the second (high byte first and "X") is left out; mode 2 has
// its short form either way.
TEST(Punktmatrix, ThePositionInOneFormWhereTheDriverSaysSo) {
    struct Fall {
        int dm;
        int16 bahnen;
        bool eine;
    } faelle[] = {{1, 1, false}, {1, 3, false}, {1, 3, true}, {3, 3, true}, {0, 2, true}};
    for (auto& f : faelle) {
        Treiber t = mit_block({1, 0, 1, 5, 8, 1, 25, 0, 92, f.dm});
        if (f.eine) t.b[feld_merkmale] = merkmal_eine_stelle;
        Druckprobe p(t);
        einstellungen.drucker = 0;
        einstellungen.etikett = 0;
        code("4001234567891");
        std::string s = druck(p, f.bahnen, f.bahnen);
        const int einheit = f.dm == 1 ? 217 : 260;  // 92 mm at 1/60 and 1/72 inch
        const int je_bahn = f.dm == 0 ? 1 : 2 + 2 * f.dm;  // header, two bands, digits
        for (int bahn = 0; bahn < f.bahnen; ++bahn) {
            const int lo = bahn * einheit % 256, hi = bahn * einheit / 256;
            std::string form = b({'P', lo, hi}) + (f.eine ? "" : b({hi, lo, 'X'}));
            EXPECT_EQ(je_bahn, anzahl(s, form)) << f.dm << " " << f.bahnen << " " << f.eine << " lane " << bahn;
        }
        EXPECT_EQ(f.eine ? 0 : je_bahn * f.bahnen, anzahl(s, "X")) << f.dm << " " << f.bahnen;
    }
    for (int eine : {0, 1}) {
        Treiber t = mit_block({1, 0, 1, 5, 8, 1, 25, 0, 25, 2});
        t.b[feld_merkmale] = static_cast<char>(eine);
        Druckprobe p(t);
        code("4001234567891");
        static std::string ohne;
        std::string s = druck(p, 2, 2);
        if (!eine) ohne = s;
        EXPECT_EQ(ohne, s);
    }
}

// The sample 24-pin driver asks for the one form: its streams are those of
// the driver as it was without it (kept beside this test), less the second
// form of every position.
TEST(Punktmatrix, TheSample24PinDriverSendsTheFirstFormOnly) {
    const std::string vorher = lies(std::string(BALKO_QUELLEN) + "/tests/escp24_zwei_formen.drv");
    ASSERT_EQ(0, vorher[feld_merkmale]);
    for (int16 e = 0; e < 4; ++e)
        for (int16 bahnen : {1, 3}) {
            std::string alt, neu;
            for (std::string* ziel : {&alt, &neu}) {
                Druckprobe p(ziel == &alt ? vorher : beispiel("escp24.drv"));
                einstellungen.drucker = 0;
                einstellungen.etikett = e;
                code("4001234567891");
                *ziel = druck(p, bahnen, bahnen);
            }
            std::string ohne_zweite;
            for (std::size_t i = 0; i < alt.size(); ++i) {
                ohne_zweite += alt[i];
                if (alt.compare(i, 2, "\x1b$") == 0 && i + 6 < alt.size() && alt[i + 6] == 'X' && alt[i + 2] == alt[i + 5] &&
                    alt[i + 3] == alt[i + 4]) {
                    ohne_zweite += alt.substr(i + 1, 3);
                    i += 6;
                }
            }
            EXPECT_GT(alt.size(), ohne_zweite.size());
            EXPECT_EQ("", unterschied(ohne_zweite, neu)) << "label size " << e << ", " << bahnen << " lanes";
        }
    einstellungen.etikett = 0;
}

TEST(Punktmatrix, LabelSizesOneAndThree) {
    {
        Druckprobe p(mit_block({0, 0, 1, 5, 8, 1, 25, 0, 25, 1}, 1));
        einstellungen.etikett = 1;
        code("4001234567891");
        EXPECT_EQ(b({'E', 0}) + "RA" + stufe, druck(p, 1, 1).substr(0, 7));  // no slot 25
    }
    {
        Druckprobe p(mit_block({0, 0, 1, 5, 8, 1, 40, 0, 25, 1}, 3));
        einstellungen.etikett = 3;
        code("4001234567891");
        std::string s = druck(p, 2, 2);
        EXPECT_EQ(b({'E', 0}) + "RAK" + b({'L', 1}) + stufe, s.substr(0, 10));
        EXPECT_EQ(2, anzahl(s, b({'T', 5}) + stufe + stufe + stufe + b({'L', 1}) + "4001234567891"));
        EXPECT_EQ(1, anzahl(s, b({'T', 0, 'L', 0})));  // after the header texts
        int zvor_ = 40 / 25.4 * 180 - 56;
        EXPECT_EQ(b({'V', zvor_ - 48}) + "Z", s.substr(s.size() - 3));
    }
    {
        Druckprobe p(mit_block({0, 0, 1, 5, 8, 1, 40, 0, 25, 1}, 3));
        einstellungen.etikett = 3;
        code("4001234567891");
        std::string s = druck(p, 1, 3);
        int zvor_ = 40 / 25.4 * 180 - 56;
        // Every row gives its own 24 units back, not more.
        EXPECT_EQ(2, anzahl(s, b({'V', zvor_ - 24, 'E', 0})));
        EXPECT_EQ(b({'V', zvor_ - 24}) + "Z", s.substr(s.size() - 3));
    }
    einstellungen.etikett = 0;
}

// A row pitch that leaves more than one amount byte holds is split.
TEST(Punktmatrix, ALongFinalFeedIsSplit) {
    Druckprobe p(mit_block({0, 0, 1, 5, 8, 1, 120, 0, 25, 1}));  // 850 - 56 = 794
    code("4001234567891");
    std::string s = druck(p, 1, 1);
    EXPECT_EQ(b({'V', 255, 'V', 255, 'V', 255, 'V', 29}) + "Z", s.substr(s.size() - 9));
}

TEST(Punktmatrix, LabelsQueueAcrossCallsAndRows) {
    Druckprobe p(mit_block({0, 0, 1, 5, 8, 1, 25, 0, 25, 1}));
    code("4001234567891");
    std::string s = druck(p, 3, 7);
    EXPECT_EQ(6, anzahl(s, "4001234567891"));
    EXPECT_EQ(2, anzahl(s, b({'E', 0, 'R'})));
    EXPECT_EQ(1, auftrag.g);

    auftrag.g = 0;
    Druckprobe q(mit_block({0, 0, 1, 5, 8, 1, 25, 0, 25, 1}));
    code("4001234567891");
    std::string erste = druck(q, 2, 1);
    EXPECT_EQ("Z", erste);  // queued, not yet printed
    code("4000000000002");
    std::strcpy(auftrag.artpreis, "2.50");
    std::string beide = druck(q, 2, 1);
    EXPECT_NE(std::string::npos, beide.find("ABCDEF EUR 1.99"));
    EXPECT_NE(std::string::npos, beide.find("ABCDEF EUR 2.50"));
    EXPECT_LT(beide.find("4001234567891"), beide.find("4000000000020"));
}

TEST(Punktmatrix, AShortRowOfTheLabelsLeftOver) {
    Druckprobe p(mit_block({0, 0, 1, 5, 8, 1, 25, 0, 25, 1}));
    code("4001234567891");
    druck(p, 3, 7);
    ASSERT_EQ(1, auftrag.g);
    auftrag.rest = 1;
    nachdruck(&auftrag, druckgeometrie(einstellungen.etikett, auftrag.etizahl));  // the geometry the row before printed with
    std::string s = p.ausgabe();
    EXPECT_EQ(7, anzahl(s, "4001234567891"));
    EXPECT_EQ(3, anzahl(s, b({'E', 0, 'R'})));
    EXPECT_EQ(0, auftrag.g);
    EXPECT_EQ(3, auftrag.etizahl);  // the user's lanes stay for the next job
    EXPECT_EQ("Z", s.substr(s.size() - 1));
}

TEST(Punktmatrix, TheLowestBandAloneWhenHeightIsZero) {
    Druckprobe p(mit_block({0, 0, 2, 5, 8, 1, 25, 0, 25, 1}));
    code("4001234567891");
    std::string s = druck(p, 1, 1);
    EXPECT_EQ(1, anzahl(s, "G"));
    EXPECT_EQ(std::string::npos, s.find('\xff'));
    // Six guard bars of two columns each, in the driver's column for the digits.
    std::string grafik = s.substr(s.find('G'));
    EXPECT_EQ(12, anzahl(grafik.substr(0, grafik.find("4001234567891")), "F"));
}

TEST(Dispatcher, EscIsSeenAndLeftWaiting) {
    Druckprobe p(mit_block({0, 0, 1, 5, 8, 1, 25, 0, 25, 1}));
    skript::tasten = {TASTE_ESC};
    skript::naechste = 0;
    ausgabe.druck_angehalten = 0;
    code("4001234567891");
    druck(p, 1, 1);
    EXPECT_TRUE(ausgabe.druck_angehalten);
    EXPECT_EQ(1u, skript::tasten.size() - skript::naechste);
}

TEST(Dispatcher, NoLabelsStillEndsTheCall) {
    Druckprobe p(mit_block({0, 0, 1, 5, 8, 1, 25, 0, 25, 1}));
    EXPECT_EQ("Z", druck(p, 2, 0));
    EXPECT_EQ("ZZ", druck(p, 2, -3));
}

TEST(Treiberdatei, SlotsAndBlocksAtAndPastTheEnd) {
    Treiber t = buchstaben_treiber();
    t.slot(slot_grafik, b({27, 69, 10})).slot(slot_position, "").slot(slot_kopftext, "xyz");
    t.b[slot_kopftext] = static_cast<char>(200);
    Druckprobe p(t.b.substr(0, TREIBER_BLOCK(0) + 5));  // ends inside the block of label size 0
    steuern(slot_grafik);
    steuern(slot_position);
    steuern(slot_kopftext);
    EXPECT_EQ(b({27, 69, 10}), p.ausgabe());
    etiparalesen(0);
    EXPECT_EQ(0, ddatei.geometrie.block.hoehe);
    EXPECT_EQ(-1, ddatei.geometrie.block.zeiv);
    EXPECT_EQ(-1, ddatei.geometrie.block.dm);
    etiparalesen(3);
    EXPECT_EQ(-1, ddatei.geometrie.block.hoehe);
}

TEST(Treiberdatei, ASequenceRunningPastTheEndSends255) {
    Treiber t;
    t.slot(slot_kopfsatz, "abc");
    Druckprobe p(t.b.substr(0, slot_kopfsatz + 3));  // length 3, two bytes there
    steuern(slot_kopfsatz);
    EXPECT_EQ("ab\xff", p.ausgabe());
}

TEST(Treiberdatei, LabelBlocksAreReadAtTheirOffsets) {
    Treiber t;
    for (int e = 0; e < 4; ++e) t.block(e, {e, 10 + e, 2, 3, 4, 5, 6, 7, 8, 20 + e});
    Druckprobe p(t);
    for (int16 e = 0; e < 4; ++e) {
        einstellungen.etikett = e;
        const Geometrie* geo = druckgeometrie(einstellungen.etikett, auftrag.etizahl);
        EXPECT_EQ(e, geo->block.hoehe);
        EXPECT_EQ(20 + e, geo->block.dm);
    }
    einstellungen.etikett = 0;
}
