// The page-printer renderer, byte for byte: positioned text, raster rows,
// the digit line and the moves between them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/barcode.h"
#include "print/print.h"
#include "tests/druckprobe.h"
#include "settings/settings.h"

using namespace test;

namespace {

using Block = std::array<int, 10>;  // hoehe, hmax, breitedruck, ab, zv, druckmax, zvor, zeiv, tab0, dm

std::string druck(Druckprobe& p, int16 lanes, int16 anzahl) {
    einstellungen.drucker = 2;
    auftrag.etizahl = lanes;
    const Geometrie* geo = druckgeometrie(einstellungen.etikett, auftrag.etizahl);
    auftrag.menge = anzahl;
    drucken(&auftrag, geo);
    return p.ausgabe();
}

// The raster rows of a stream: each "w<n>W" and the n bytes after it.
std::vector<std::string> rasterzeilen(const std::string& s) {
    std::vector<std::string> z;
    for (std::size_t i = s.find('w'); i != std::string::npos; i = s.find('w', i + 1)) {
        std::size_t w = s.find('W', i);
        int n = std::stoi(s.substr(i + 1, w - i - 1));
        z.push_back(s.substr(w + 1, static_cast<std::size_t>(n)));
        i = w + static_cast<std::size_t>(n);
    }
    return z;
}

}  // namespace

TEST(Seitendrucker, AWholeRowByteForByte) {
    Druckprobe p(seiten_treiber().block(0, {0, 0, 1, 5, 8, 1, 25, 25, 25, 0}));
    code("4001234567891");
    // One raster row of 96 dots (95 rounded up to bytes): only the guards.
    std::string raster = b({0xA0, 0, 0, 0, 0, 0x02, 0x80, 0, 0, 0, 0, 0x0A});
    std::string ziffern = "x0X";
    for (int i = 0; i < 13; ++i) ziffern += std::string(1, "4001234567891"[i]) + "x" + std::to_string(25 * (i + 1)) + "X";
    std::string erwartet = "p5H" "x0X" "ABCDEF EUR 1.99" "y10Y" "RE" "w12W" + raster + "Q" "y40Y" "p8H" + ziffern +
                           "y245Y" "Z";  // 25 mm is 295 dots, less 50
    EXPECT_EQ(erwartet, druck(p, 1, 1));
    EXPECT_EQ(0, auftrag.g);
}

TEST(Seitendrucker, RowsOfFullBarsThenEightOfGuards) {
    struct Fall {
        int hoehe;
        int voll, waechter;
        int erstes_voll;
    } faelle[] = {{7, 0, 8, 0}, {30, 23, 8, 163}, {0, 0, 1, 0}};
    for (auto& f : faelle) {
        Druckprobe p(seiten_treiber().block(0, {f.hoehe, 0, 1, 5, 8, 1, 40, 25, 40, 0}));
        code("4001234567891");  // the second digit 0: the first byte shows the L pattern of 0
        auto z = rasterzeilen(druck(p, 1, 1));
        ASSERT_EQ(static_cast<std::size_t>(f.voll + f.waechter), z.size()) << f.hoehe;
        for (int i = 0; i < f.voll; ++i) EXPECT_EQ(163, static_cast<unsigned char>(z[i][0])) << f.hoehe;
        for (int i = f.voll; i < f.voll + f.waechter; ++i) EXPECT_EQ(160, static_cast<unsigned char>(z[i][0]));
    }
}

TEST(Seitendrucker, TheRowLengthIsAnnouncedAndSent) {
    Druckprobe p(seiten_treiber().block(0, {2, 20, 3, 5, 8, 3, 40, 25, 40, 0}));
    code("4001234567891");
    einstellungen.drucker = 2;
    auftrag.etizahl = 2;
    const Geometrie* geo = druckgeometrie(einstellungen.etikett, auftrag.etizahl);
    EXPECT_EQ(704, geo->breiteges);
    EXPECT_EQ(88, geo->breite1);
    EXPECT_EQ(7, geo->breite2);
    EXPECT_STREQ("88", geo->breitec);
    auto z = rasterzeilen(druck(p, 2, 2));
    ASSERT_EQ(3u, z.size());
    for (auto& r : z) EXPECT_EQ(88u, r.size());
}

TEST(Seitendrucker, NoPaddingWhenTheLaneFillsWholeBytes) {
    Druckprobe p(seiten_treiber().block(0, {0, 1, 8, 5, 8, 1, 40, 25, 40, 0}));  // 96 x 8 dots
    einstellungen.drucker = 2;
    auftrag.etizahl = 1;
    const Geometrie* geo = druckgeometrie(einstellungen.etikett, auftrag.etizahl);
    EXPECT_EQ(0, geo->breite2);
    EXPECT_EQ(768, geo->breiteges);
}

TEST(Seitendrucker, LanePitchRowPitchAndDigitPositions) {
    Druckprobe p(seiten_treiber().block(0, {20, 0, 1, 5, 8, 1, 40, 25, 40, 0}));
    code("4001234567891");
    std::string s = druck(p, 2, 2);
    EXPECT_NE(std::string::npos, s.find("x472XABCDEF"));  // 40 mm: 472.4 dots
    EXPECT_NE(std::string::npos, s.find("x472X4x497X"));  // the second lane's digits
    EXPECT_NE(std::string::npos, s.find("1x325Xx472X"));  // after the last digit: 13 x 25
    EXPECT_EQ("y402YZ", s.substr(s.size() - 6));        // 472 - 50 - 20
}

// A raster row sized for two lanes but drawn with one: the second stays white.
TEST(Seitendrucker, AShortRowKeepsTheFullWidth) {
    Druckprobe p(seiten_treiber().block(0, {0, 0, 1, 5, 8, 1, 40, 25, 10, 0}));  // 10 mm: 118 dots
    code("4001234567891");
    druck(p, 2, 1);
    auftrag.rest = 1;
    nachdruck(&auftrag, druckgeometrie(einstellungen.etikett, auftrag.etizahl));  // the geometry the row before printed with
    auto z = rasterzeilen(p.ausgabe());
    ASSERT_EQ(1u, z.size());
    ASSERT_EQ(24u, z[0].size());
    EXPECT_EQ(std::string(12, '\0'), z[0].substr(12));
    EXPECT_EQ(160, static_cast<unsigned char>(z[0][0]));
}

// Pages: a row whose digits would come below the printable area of the sheet
// (A4 without a page length: 3507 dots less half an inch at the top, the
// first base line and a sixth of an inch at the bottom) starts on the next
// page after the driver's eject (a form feed without one). In the pattern R
// is one row, F a form feed, J the driver's eject, Z slot 175; the rows of a
// stream that stays on one page are as they always were.
TEST(Seitendrucker, ARowThatWouldCrossTheBottomStartsTheNextPage) {
    struct Fall {
        const char* name;
        int hoehe, zvor;
        int seitenlaenge;
        const char* seitenende;
        const char* aufrufende;
        int16 bahnen;
        std::vector<int16> aufrufe;  // labels per call of the dispatcher
        const char* muster;
    } faelle[] = {
        {"six rows of 46 mm", 250, 46, 0, "", "Z", 1, {6}, "RRRRRRZ"},
        {"the seventh on the next page", 250, 46, 0, "", "Z", 1, {7}, "RRRRRRFRZ"},
        {"rows, not labels: three lanes", 250, 46, 0, "", "Z", 3, {21}, "RRRRRRFRZ"},
        {"eleven rows of 25 mm", 150, 25, 0, "", "Z", 1, {12}, "RRRRRRRRRRRFRZ"},
        {"a sheet of 600 mm", 250, 46, 600, "", "Z", 1, {14}, "RRRRRRRRRRRRRFRZ"},
        {"the driver's eject", 250, 46, 0, "J", "Z", 1, {7}, "RRRRRRJRZ"},
        {"slot 175 ends the page with each call", 250, 46, 0, "", "Z", 1, {4, 4}, "RRRRZRRRRZ"},
        {"an empty slot 175: the page goes on", 250, 46, 0, "", "", 1, {4, 4}, "RRRRRRFRR"},
        {"and with a page length the job ejects the last", 250, 46, 297, "", "", 1, {4, 4}, "RRRRRRFRRF"},
        {"a row taller than the page still prints", 250, 46, 20, "", "Z", 1, {2}, "RFRZ"},
        {"the longest sheet", 250, 46, 32767, "", "Z", 1, {7}, "RRRRRRRZ"},
    };
    for (auto& f : faelle) {
        Treiber t = seiten_treiber().block(0, {f.hoehe, 0, 1, 5, 8, 1, f.zvor, 25, 25, 0});
        t.slot(slot_aufrufende, f.aufrufende);
        if (*f.seitenende) t.slot(slot_seitenende, f.seitenende);
        t.b[feld_seitenlaenge] = static_cast<char>(f.seitenlaenge & 0xFF);
        t.b[feld_seitenlaenge + 1] = static_cast<char>(f.seitenlaenge >> 8);
        code("4001234567891");
        std::string reihe;
        {
            Druckprobe p(seiten_treiber().block(0, {f.hoehe, 0, 1, 5, 8, 1, f.zvor, 25, 25, 0}));
            reihe = druck(p, f.bahnen, f.bahnen);
            reihe.pop_back();  // "Z"
        }
        std::string erwartet;
        for (const char* m = f.muster; *m; ++m) erwartet += *m == 'R' ? reihe : *m == 'F' ? std::string("\f") : std::string(1, *m);
        Druckprobe p(t);
        einstellungen.drucker = 2;
        auftrag.etizahl = f.bahnen;
        for (int16 n : f.aufrufe) {
            const Geometrie* geo = druckgeometrie(einstellungen.etikett, auftrag.etizahl);
            auftrag.menge = n;
            drucken(&auftrag, geo);
        }
        seite_schliessen();  // the job ends
        EXPECT_EQ("", unterschied(erwartet, p.ausgabe())) << f.name;
    }
}
