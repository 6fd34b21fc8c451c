// The preview on streams built by hand from the byte forms of both renderers:
// where each mark lands in the picture, and what is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/vorschau/bildlesen.h"

namespace vorschau::test {
namespace {

std::string b(std::initializer_list<int> bytes) {
    std::string s;
    for (int v : bytes) s += static_cast<char>(v);
    return s;
}

// A 24-pin dot-matrix driver: mode 1, 180 columns per inch, three bytes a column.
std::map<int, std::string> nadel_slots() {
    return {{25, "\x1bM"}, {50, "\x1b@"}, {100, "\x1bW"}, {125, "\r"},         {200, "\x1bU"},
            {225, b({27, '*', 39})}, {250, "\x1b$"}, {275, b({0, 0, 0xFF})}, {350, "\x1bJ"}};
}
constexpr Etikettblock nadel_block{2, 10, 2, 1, 8, 6, 30, 0, 40, 1};

// A page-printer driver: prefixes that close with H, X, Y and W.
std::map<int, std::string> seite_slots() {
    return {{25, "\x1b(s"}, {150, "\x1b*rB"}, {175, "\x0c"}, {200, "\x1b*r1A"}, {225, "\x1b*b"},
            {350, "\x1b*p+"}, {375, "\x1b*t300R"}, {400, "\x1b*p"}};
}
constexpr Etikettblock seite_block{40, 20, 3, 12, 10, 3, 30, 25, 40, 0};

// The dot-matrix renderer's bytes; `eine_stelle`: the driver says the printer
// takes the position in one form only.
struct Nadelstrom {
    std::map<int, std::string> s;
    int dm;
    bool eine_stelle = false;
    std::string pos(int t) const {
        if (dm == 2) return s.at(125) + s.at(250) + b({t});
        if (eine_stelle) return s.at(250) + b({t % 256, t / 256});
        return s.at(250) + b({t % 256, t / 256, t / 256, t % 256, 'X'});
    }
    std::string vor(int n) const { return s.at(350) + b({n}); }
    std::string grafik(const std::string& spalten, int anzahl) const {
        return s.at(225) + b({anzahl % 256, anzahl / 256}) + spalten;
    }
};

Blatt lies(const std::map<int, std::string>& slots, const Etikettblock& blk, const std::string& strom,
           Art art = Art::nadel, int merkmale = 0, int seitenlaenge_mm = 0) {
    static std::string gehalten;  // the sheet points into the stream
    gehalten = strom;
    Einstellung e;
    e.art = art;
    return lesen(treiber_aus(treiberdatei(slots, blk, merkmale, seitenlaenge_mm)), gehalten, e);
}

Grau zeichne(const Blatt& bl) {
    Ordner o;
    png_schreiben(bl, o / "bild.png");
    return bild_lesen(o / "bild.png");
}

// Across, down, pins and columns by mode and graphics command: the picture grid
// holds them all, and each lands where its units say.
struct Einheitenfall {
    const char* name;
    int dm;
    std::string grafik, spalte275, position;
    int dpi, x_von_10, spaltenbreite, nadelhoehe, px_je_vorschub;
};

void PrintTo(const Einheitenfall& f, std::ostream* os) { *os << f.name; }

class Einheiten : public ::testing::TestWithParam<Einheitenfall> {};

TEST_P(Einheiten, SpaltenPositionenUndVorschuebeLandenAnIhrerStelle) {
    const Einheitenfall& f = GetParam();
    auto slots = nadel_slots();
    slots[225] = f.grafik;
    slots[275] = f.spalte275;
    slots[250] = f.position;
    Etikettblock blk = nadel_block;
    blk.dm = f.dm;
    Nadelstrom n{slots, f.dm, true};
    int bytes = static_cast<int>(f.spalte275.size());
    // Column 0: only the top pin; column 1: only the lowest pin.
    std::string spalten(static_cast<std::size_t>(2 * bytes), '\0');
    spalten[0] = static_cast<char>(0x80);
    spalten[static_cast<std::size_t>(2 * bytes - 1)] = 1;
    Blatt bl = lies(slots, blk, n.vor(30) + n.pos(10) + n.grafik(spalten, 2) + n.pos(0) + "1", Art::nadel,
                    merkmal_eine_stelle);
    ASSERT_EQ(bl.dpi, f.dpi);
    ASSERT_EQ(bl.marken.size(), 2u);
    EXPECT_EQ(bl.marken[0].typ, Marke::spalten);
    EXPECT_EQ(bl.marken[0].x, f.x_von_10);
    EXPECT_EQ(bl.marken[0].y, 30 * f.px_je_vorschub);
    EXPECT_EQ(bl.marken[1].typ, Marke::zeichen);
    EXPECT_EQ(bl.marken[1].x, 0);

    Grau g = zeichne(bl);
    EXPECT_EQ(g.dpi, f.dpi);
    int rand = f.dpi / 8, x = rand + f.x_von_10, y = rand + 30 * f.px_je_vorschub;
    int nadeln = 8 * bytes;
    EXPECT_TRUE(g.schwarz(x, y));
    EXPECT_TRUE(g.schwarz(x + f.spaltenbreite - 1, y + f.nadelhoehe - 1));
    EXPECT_FALSE(g.schwarz(x + f.spaltenbreite, y));
    EXPECT_FALSE(g.schwarz(x, y + f.nadelhoehe));
    EXPECT_TRUE(g.schwarz(x + f.spaltenbreite, y + (nadeln - 1) * f.nadelhoehe));
    EXPECT_FALSE(g.schwarz(x + f.spaltenbreite, y + nadeln * f.nadelhoehe));
    // The digit 1 at the left edge, on the same line: its stem is the glyph's middle column.
    bool ziffer = false;
    for (int dy = 0; dy < 8 * f.dpi / 60; ++dy) ziffer = ziffer || g.schwarz(rand + f.dpi / 10 / 2, y + dy);
    EXPECT_TRUE(ziffer);
}

INSTANTIATE_TEST_SUITE_P(
    Vorschau, Einheiten,
    // The absolute position ESC $ counts 1/60 inch whatever the mode; another
    // positioning counts in the program's units.
    ::testing::Values(
        Einheitenfall{"Modus1_24Nadeln_180", 1, b({27, '*', 39}), b({0, 0, 255}), "\x1b$", 180, 30, 1, 1, 1},
        Einheitenfall{"Modus0_9Nadeln_72", 0, b({27, '*', 5}), b({255}), "\x1b$", 216, 36, 3, 3, 1},
        Einheitenfall{"Modus2_KurzePosition", 2, b({0, 27, '*', 5}), b({255}), "\x1b$", 216, 36, 3, 3, 1},
        Einheitenfall{"Modus0_ProgrammEinheiten", 0, b({27, '*', 5}), b({255}), "\x1b\\", 216, 30, 3, 3, 1},
        Einheitenfall{"Modus1_9Nadeln_120", 1, "\x1bL", b({255}), "\x1b$", 360, 60, 3, 5, 2},
        Einheitenfall{"UnbekannterBefehl_QuadratischePunkte", 1, "\x1bG", b({0, 0, 255}), "\x1b$", 180, 30, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Vorschau, SeitendruckerRasterzeilenTexteUndBewegungen) {
    auto s = seite_slots();
    std::string strom = s[25] + "10H" + s[400] + "100X" + "A" + s[350] + "10Y" + s[375] + s[200] + s[225] + "2W" +
                        b({0xA0, 0x01}) + s[225] + "1W" + b({0x80}) + s[150] + s[175];
    Blatt bl = lies(s, seite_block, strom, Art::erkennen);
    ASSERT_EQ(bl.art, Art::seite);
    ASSERT_EQ(bl.dpi, 300);
    ASSERT_EQ(bl.marken.size(), 3u);
    // Text stands on its base line, the first one 37 dots below the start: a
    // 5 x 7 glyph at 10 characters per inch is 35 dots tall above it.
    const int grundlinie = 37;
    EXPECT_EQ(bl.marken[0].x, 100);
    EXPECT_EQ(bl.marken[0].y, grundlinie - 35);
    EXPECT_EQ(bl.marken[1].y, grundlinie + 10);
    EXPECT_EQ(bl.marken[2].y, grundlinie + 11);

    Grau g = zeichne(bl);
    int l = 37, o = 37 + grundlinie;  // the margin, and the first base line
    for (int x : {0, 2, 15}) EXPECT_TRUE(g.schwarz(l + x, o + 10)) << x;
    for (int x : {1, 3, 14, 16}) EXPECT_FALSE(g.schwarz(l + x, o + 10)) << x;
    EXPECT_TRUE(g.schwarz(l, o + 11));
    EXPECT_FALSE(g.schwarz(l + 2, o + 11));
    EXPECT_TRUE(g.schwarz(l + 100 + 2, o - 35 + 5 + 2));  // the left stroke of the A
}

// Page ends: the driver's eject sequence (a form feed unless it names
// another) puts out a sheet that got print; the next sheet's print begins a
// page length further down. An A4 sheet is 3508 dots at 300 dots per inch; a
// letter of the built-in font at 10 characters per inch stands 35 dots above
// the first base line, which lies 37 dots below the page's top.
struct Seitenfall {
    const char* name;
    std::map<int, std::string> folge;  // slot_seitenende, when the driver names one
    int seitenlaenge_mm;
    std::string strom;
    std::vector<std::size_t> erste_marke;
    std::int32_t letzte_y;  // of the last mark
};

void PrintTo(const Seitenfall& f, std::ostream* os) { *os << f.name; }

class Seitenende : public ::testing::TestWithParam<Seitenfall> {};

TEST_P(Seitenende, NaechsteSeiteBeginntEineSeitenlaengeTiefer) {
    const Seitenfall& f = GetParam();
    auto slots = seite_slots();
    slots.insert(f.folge.begin(), f.folge.end());
    Blatt bl = lies(slots, seite_block, f.strom, Art::seite, 0, f.seitenlaenge_mm);
    EXPECT_EQ(bl.erste_marke, f.erste_marke);
    ASSERT_FALSE(bl.marken.empty());
    EXPECT_EQ(bl.marken.back().y, f.letzte_y);
}

const std::string ff = "\x0c", runter = "\x1b*p+100Y", eigene = "\x1b&l0H";
INSTANTIATE_TEST_SUITE_P(
    Vorschau, Seitenende,
    ::testing::Values(
        Seitenfall{"OhneSeitenende", {}, 0, "A" + runter + "B", {0}, 102},
        Seitenfall{"FormFeedBeginntNeueSeite", {}, 0, "A" + ff + "B", {0, 1}, 3510},
        Seitenfall{"LeereSeiteWirdNichtAusgeworfen", {}, 0, ff + runter + ff + "A", {0}, 2},
        Seitenfall{"AmEndeKeineLeereSeite", {}, 0, "A" + ff + "B" + ff, {0, 1}, 3510},
        Seitenfall{"EigeneLaengeUndFolge", {{slot_seitenende, eigene}}, 100, "A" + eigene + "B", {0, 1}, 1181 + 2},
        Seitenfall{"FormFeedIstDannKeinSeitenende", {{slot_seitenende, eigene}}, 0, "A" + ff + "B", {0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The picture marks where each sheet's paper ends, and a print of many pages
// is cut between pages: twelve A4 pages, of which nine fit one picture.
TEST(Vorschau, SeitenendenImBildUndSchnittZwischenSeiten) {
    auto s = seite_slots();
    std::string strom;
    for (int i = 0; i < 12; ++i) strom += "A" + s[175];
    Blatt bl = lies(s, seite_block, strom, Art::seite);
    ASSERT_EQ(bl.erste_marke.size(), 12u);
    Ordner o;
    std::vector<std::string> bilder = png_schreiben(bl, o / "b.png");
    ASSERT_EQ(bilder, (std::vector<std::string>{o / "b-1.png", o / "b-2.png"}));
    Grau g = bild_lesen(bilder[0]);
    const int oben = 37;  // the picture's margin above the first page's top
    EXPECT_EQ(g.hoehe, oben + 9 * 3508 - 150);
    auto seitenende = [&](int y) { return g.an(g.breite / 2, y) > 128 && g.an(g.breite / 2, y) < 170; };  // red, lighter than ink
    EXPECT_TRUE(seitenende(oben + 3508 - 150));
    EXPECT_FALSE(seitenende(oben + 3508 - 160));
    EXPECT_FALSE(seitenende(oben + 3508 - 140));
    Ausschnitt zehnte = etikett_im_bild(bl, 0, 9);
    EXPECT_EQ(zehnte.bild, 1);
    EXPECT_EQ(zehnte.y, 150);  // the tenth page's paper starts the second picture
}

TEST(Vorschau, NadeldruckerstromWirdAlsSolcherErkannt) {
    Nadelstrom n{nadel_slots(), 1};
    Blatt bl = lies(nadel_slots(), nadel_block, n.pos(0) + n.grafik(b({255, 255, 255}), 1), Art::erkennen);
    EXPECT_EQ(bl.art, Art::nadel);
}

// With an empty prefix the parameter bytes go out bare; they are passed over,
// and the text between them still lands.
TEST(Vorschau, NackteParameterbytesWerdenUebergangen) {
    auto slots = nadel_slots();
    slots.erase(100);
    slots.erase(200);
    Nadelstrom n{slots, 1, true};
    Blatt bl = lies(slots, nadel_block, b({0}) + n.pos(0) + b({0}) + "XY" + b({0}) + n.vor(24), Art::nadel,
                    merkmal_eine_stelle);
    EXPECT_EQ(bl.marken.size(), 2u);
}

// A printer reads the position's two forms as its command takes them: ESC $
// takes the first, and the second (high byte, low byte, "X") reaches it as
// print. Its characters are drawn where the printer puts them, its control
// codes are reported with their places; so are upper control codes in a text.
struct Streufall {
    const char* name;
    bool eine_stelle;
    std::string position;  // slot 250
    int stelle;            // in 1/60 inch, 3 pixels at 180 dots per inch
    std::string text;      // after the position
    std::vector<std::pair<char, int>> zeichen;  // drawn: byte and x
    int grafik_x;
    std::vector<std::size_t> steuerzeichen;  // reported: places in the stream
};

void PrintTo(const Streufall& f, std::ostream* os) { *os << f.name; }

class Streubytes : public ::testing::TestWithParam<Streufall> {};

TEST_P(Streubytes, WieDerDruckerSieLiest) {
    const Streufall& f = GetParam();
    auto slots = nadel_slots();
    slots[250] = f.position;
    Nadelstrom n{slots, 1, f.eine_stelle};
    Blatt bl = lies(slots, nadel_block, n.pos(f.stelle) + f.text + n.grafik(b({0x80, 0, 0}), 1), Art::nadel,
                    f.eine_stelle ? merkmal_eine_stelle : 0);
    std::vector<std::pair<char, int>> zeichen;
    int grafik_x = -1;
    for (const Marke& m : bl.marken) {
        if (m.typ == Marke::zeichen) zeichen.emplace_back(static_cast<char>(m.zeichen_byte), m.x);
        if (m.typ == Marke::spalten) grafik_x = m.x;
    }
    EXPECT_EQ(zeichen, f.zeichen);
    EXPECT_EQ(grafik_x, f.grafik_x);
    EXPECT_EQ(bl.steuerzeichen, f.steuerzeichen);
}

// ESC $ lo hi are bytes 0 to 3; the second form follows at 4, 5 and 6. A
// character is 18 pixels wide at 10 characters per inch.
INSTANTIATE_TEST_SUITE_P(
    Vorschau, Streubytes,
    ::testing::Values(
        Streufall{"ZweiFormen_XVorDemBand", false, "\x1b$", 0, "", {{'X', 0}}, 18, {4, 5}},
        Streufall{"ZweiFormen_LowByteAlsZeichen", false, "\x1b$", 'A', "", {{'A', 195}, {'X', 213}}, 231, {4}},
        Streufall{"ZweiFormen_LowByteAlsSteuerzeichen", false, "\x1b$", 0x8B, "", {{'X', 417}}, 435, {4, 5}},
        Streufall{"ZweiFormen_HighByteAlsZeichen", false, "\x1b$", 0x4100, "", {{'A', 49920}, {'X', 49938}}, 49956, {5}},
        Streufall{"EineForm", true, "\x1b$", 0x8B, "", {}, 417, {}},
        Streufall{"UnbekannterBefehlNimmtBeideFormen", false, "\x1b\\", 0x8B, "", {}, 417, {}},
        Streufall{"ObereSteuerzeichenImText", true, "\x1b$", 0, "K\x84SE", {{'K', 0}, {'S', 18}, {'E', 36}}, 54, {5}}),
    [](const auto& info) { return std::string(info.param.name); });

// Double width is one state of the printer, which ESC W and the master
// select both set: label size 3's ESC W 1 followed by a master select without
// bit 5 prints the text at the select's pitch alone.
struct Schriftfall {
    const char* name;
    std::string befehle;  // before the text "AB"
    int b_x;              // where the B lands, at 180 dots per inch
};

void PrintTo(const Schriftfall& f, std::ostream* os) { *os << f.name; }

class Schriftbreite : public ::testing::TestWithParam<Schriftfall> {};

TEST_P(Schriftbreite, DieLetzteWahlGilt) {
    auto slots = nadel_slots();
    slots[100] = "\x1b!";
    slots[400] = "\x1bW";
    Nadelstrom n{slots, 1, true};
    Blatt bl = lies(slots, nadel_block, n.pos(0) + GetParam().befehle + "AB" + n.grafik(b({0x80, 0, 0}), 1),
                    Art::nadel, merkmal_eine_stelle);
    std::vector<int> x;
    for (const Marke& m : bl.marken)
        if (m.typ == Marke::zeichen) x.push_back(m.x);
    ASSERT_EQ(x.size(), 2u);
    EXPECT_EQ(x[1], GetParam().b_x);
}

INSTANTIATE_TEST_SUITE_P(
    Vorschau, Schriftbreite,
    ::testing::Values(Schriftfall{"SchmalNachBreitIstSchmal", b({27, 'W', 1, 27, '!', 4}), 10},
                      Schriftfall{"SchmalUndBreitInEinemBefehl", b({27, 'W', 1, 27, '!', 0x24}), 21},
                      Schriftfall{"BreitNachSchmal", b({27, '!', 4, 27, 'W', 1}), 21},
                      Schriftfall{"BreitAus", b({27, '!', 0x24, 27, 'W', 0}), 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Vorschau, EtikettenraenderLiegenImRasterDerEtikettengroesse) {
    Nadelstrom n{nadel_slots(), 1};
    // Two lanes of 40 mm: something printed at 300/60 inch lies in the second.
    Blatt bl = lies(nadel_slots(), nadel_block, n.pos(0) + "A" + n.pos(100) + "B");
    EXPECT_EQ(bl.bahnen, 2);
    Grau g = zeichne(bl);
    int rand = 180 / 8;
    int zweite = rand + static_cast<int>(40 / 25.4 * 180 + 0.5);  // the edge between the lanes
    int mitte = rand + 100;  // inside the first label, away from any print
    auto blass = [&](int x, int y) { return g.an(x, y) > 150 && g.an(x, y) < 250; };
    EXPECT_TRUE(blass(zweite, mitte));
    EXPECT_TRUE(blass(rand, mitte));
    EXPECT_EQ(g.an(rand + 100, mitte), 255);
    EXPECT_TRUE(blass(rand + 100, rand + static_cast<int>(30 / 25.4 * 180 + 0.5)));  // the bottom edge of the row
}

// Bad or foreign input: a clear German message, never a crash.
struct Fehlerfall {
    const char* name;
    std::map<int, std::string> slots;
    std::string strom;
    Art art;
    const char* meldung;
};

std::vector<Fehlerfall> fehlerfaelle() {
    auto n = nadel_slots();
    Nadelstrom ns{n, 1};
    auto gleich = n;
    gleich[350] = gleich[250];
    auto ohne_grafik = n;
    ohne_grafik.erase(225);
    auto s = seite_slots();
    std::string zufall;
    for (int i = 0; i < 256; ++i) zufall += static_cast<char>((i * 37) & 0xFF);
    return {
        {"Leer", n, "", Art::nadel, "leer"},
        {"GrafikAbgeschnitten", n, ns.grafik(b({1, 2, 3}), 5), Art::nadel, "mitten in den Daten"},
        {"BefehlAbgeschnitten", n, n[350], Art::nadel, "mitten im Befehl"},
        {"Steuerzeichen", n, ns.pos(0) + "\x07", Art::nadel, "Unbekanntes Steuerzeichen 7"},
        {"PositionFremd", n, n[250] + b({10, 0, 0, 10, 'Y'}), Art::nadel, "nicht die Form"},
        {"NurVorschub", n, ns.vor(30), Art::nadel, "nichts aufs Papier"},
        {"VorschubGleichPosition", gleich, ns.vor(30), Art::nadel, "gleich"},
        {"OhneGrafik", ohne_grafik, "x", Art::nadel, "keinen Befehl für die Grafik"},
        {"SeiteOhneZahl", s, s[400] + "X", Art::seite, "fehlt eine Zahl"},
        {"SeiteRasterAbgeschnitten", s, s[225] + "9W" + "ab", Art::seite, "mitten in den Daten"},
        {"SeitenstromAlsNadel", n, s[225] + "2W" + b({1, 2}), Art::erkennen, "passt nicht zu dieser Treiberdatei"},
        {"Zufall", n, zufall, Art::erkennen, "passt nicht"},
    };
}

void PrintTo(const Fehlerfall& f, std::ostream* os) { *os << f.name; }

class Fehler_ : public ::testing::TestWithParam<Fehlerfall> {};

TEST_P(Fehler_, KlareMeldung) {
    const Fehlerfall& f = GetParam();
    Etikettblock blk = f.art == Art::seite ? seite_block : nadel_block;
    try {
        lies(f.slots, blk, f.strom, f.art);
        FAIL() << "kein Fehler";
    } catch (const Fehler& e) {
        EXPECT_NE(std::string(e.what()).find(f.meldung), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Vorschau, Fehler_, ::testing::ValuesIn(fehlerfaelle()),
                         [](const auto& info) { return std::string(info.param.name); });

// A label printer's text as its driver escapes it: the escape byte and two
// hex digits are drawn as the byte they stand for; a byte the driver escapes
// that stands as it is, or an escape without its digits, is refused.
TEST(Vorschau, MaskierteTexteDesEtikettendruckers) {
    std::string d = treiberdatei({{150, "^XZ"}, {200, "^XA^LL\x01"}, {225, "^FO\x01,\x02^GB\x03,\x04,\x03^FS"},
                                  {300, "^FO\x01,\x02^A0N,\x03,\x04^FH_^FD"}, {325, "^FS"}},
                                 Etikettblock{50, 30, 8, 12, 12, 25, 20, 5, 40, 0});
    d[feld_druckerart] = druckerart_etikett;
    d.replace(feld_maske, maske_felder, std::string("_\x80^~", 4));
    const Treiber t = treiber_aus(d);
    Einstellung e;
    e.art = Art::etikett;
    auto text = [&](const std::string& feld) {
        static std::string gehalten;
        gehalten = "^XA^LL100^FO10,10^A0N,20,10^FH_^FD" + feld + "^FS^XZ";
        std::string gezeichnet;
        for (const Marke& m : lesen(t, gehalten, e).marken) gezeichnet += static_cast<char>(m.zeichen_byte);
        return gezeichnet;
    };
    EXPECT_EQ("a^b~_\x81" "c", text("a_5Eb_7e_5F_81c"));
    const std::pair<const char*, const char*> falsch[] = {
        {"a^b", "Byte 94 unmaskiert"}, {"\x81", "Byte 129 unmaskiert"}, {"a_5", "zwei Hexadezimalziffern"},
        {"a_x1", "zwei Hexadezimalziffern"}};
    for (const auto& [feld, meldung] : falsch) {
        try {
            text(feld);
            ADD_FAILURE() << feld << ": kein Fehler";
        } catch (const Fehler& f) {
            EXPECT_NE(std::string(f.what()).find(meldung), std::string::npos) << feld << ": " << f.what();
        }
    }
}

TEST(Vorschau, KurzeTreiberdateiWirdAbgelehnt) {
    EXPECT_THROW(treiber_aus(std::string(529, '\0')), Fehler);
}

// The program itself: German usage, a message and no picture on bad input.
int lauf(const std::string& argumente, const Ordner& o) {
    std::string befehl = std::string(VORSCHAU_PROGRAMM) + " " + argumente + " >" + (o / "aus") + " 2>" + (o / "fehler");
    int status = std::system(befehl.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string inhalt(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(Vorschau, ProgrammMeldetFehlerUndSchreibtKeinBild) {
    Ordner o;
    schreibe(o / "t.drv", treiberdatei(nadel_slots(), nadel_block));
    schreibe(o / "gut.dat", Nadelstrom{nadel_slots(), 1}.pos(0) + "A");
    schreibe(o / "schlecht.dat", "\x01\x02\x03");

    EXPECT_EQ(lauf("", o), 2);
    EXPECT_NE(inhalt(o / "fehler").find("Aufruf: vorschau"), std::string::npos);
    EXPECT_EQ(lauf("--etikett 4 " + (o / "t.drv") + " " + (o / "gut.dat") + " " + (o / "b.png"), o), 2);
    EXPECT_NE(inhalt(o / "fehler").find("--etikett braucht eine Zahl von 0 bis 3"), std::string::npos);

    EXPECT_EQ(lauf((o / "t.drv") + " " + (o / "schlecht.dat") + " " + (o / "b.png"), o), 1);
    EXPECT_NE(inhalt(o / "fehler").find("passt nicht zu dieser Treiberdatei"), std::string::npos);
    EXPECT_EQ(lauf((o / "t.drv") + " " + (o / "fehlt.dat") + " " + (o / "b.png"), o), 1);
    EXPECT_NE(inhalt(o / "fehler").find("lässt sich nicht öffnen"), std::string::npos);
    EXPECT_EQ(lauf((o / "t.drv") + " " + (o / "gut.dat") + " " + (o / "nicht/da/b.png"), o), 1);
    EXPECT_FALSE(std::filesystem::exists(o / "b.png"));
    EXPECT_TRUE(std::filesystem::is_empty(o.pfad / "aus"));

    EXPECT_EQ(lauf("--nadel " + (o / "t.drv") + " " + (o / "gut.dat") + " " + (o / "b.png"), o), 0);
    EXPECT_EQ(bild_lesen(o / "b.png").dpi, 180);
    EXPECT_FALSE(std::filesystem::exists(o / "b.png.neu"));
}

// What the printer takes as a control code is said on standard error, with
// its place; the picture is drawn all the same.
TEST(Vorschau, ProgrammMeldetSteuerzeichenMitIhrerStelle) {
    Ordner o;
    Nadelstrom n{nadel_slots(), 1};
    schreibe(o / "t.drv", treiberdatei(nadel_slots(), nadel_block));
    schreibe(o / "d.dat", n.pos(0x8B) + n.grafik(b({0x80, 0, 0}), 1));
    ASSERT_EQ(lauf((o / "t.drv") + " " + (o / "d.dat") + " " + (o / "b.png"), o), 0) << inhalt(o / "fehler");
    std::string fehler = inhalt(o / "fehler");
    EXPECT_NE(fehler.find("Steuerzeichen 139 (0x8B, vertikaler Tabulator)"), std::string::npos) << fehler;
    EXPECT_NE(fehler.find("1-mal, an Byte 5 des Druckstroms"), std::string::npos) << fehler;
    EXPECT_NE(fehler.find("Steuerzeichen 0 (0x00)"), std::string::npos) << fehler;
    EXPECT_TRUE(std::filesystem::exists(o / "b.png"));
}

// A print taller than a picture should be: several pictures, cut between
// label rows, each label whole in one of them, and the program says so.
TEST(Vorschau, LangerDruckGehtInMehrereBilder) {
    Ordner o;
    Nadelstrom n{nadel_slots(), 1};
    const int reihen = 330;  // 330 rows of 30 mm at 180 dots per inch: some 70,000 picture rows
    std::string strom;
    for (int r = 0; r < reihen; ++r) strom += n.pos(0) + "A" + n.vor(213);
    schreibe(o / "t.drv", treiberdatei(nadel_slots(), nadel_block));
    schreibe(o / "lang.dat", strom);
    ASSERT_EQ(lauf((o / "t.drv") + " " + (o / "lang.dat") + " " + (o / "b.png"), o), 0) << inhalt(o / "fehler");
    EXPECT_NE(inhalt(o / "aus").find("3 Bilder"), std::string::npos) << inhalt(o / "aus");
    EXPECT_FALSE(std::filesystem::exists(o / "b.png"));
    std::vector<Grau> bilder;
    for (const char* name : {"b-1.png", "b-2.png", "b-3.png"}) {
        bilder.push_back(bild_lesen(o / name));
        EXPECT_LE(bilder.back().hoehe, hoechste_bildhoehe) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(o / "b-4.png"));

    Blatt bl = lies(nadel_slots(), nadel_block, strom);
    int teil = 0;
    for (int r = 0; r < reihen; ++r) {
        Ausschnitt a = etikett_im_bild(bl, 0, r);
        ASSERT_GE(a.bild, teil) << "Reihe " << r;
        teil = a.bild;
        const Grau& g = bilder.at(static_cast<std::size_t>(a.bild));
        ASSERT_GE(a.y, 0) << "Reihe " << r;
        ASSERT_LE(a.y + a.hoehe, g.hoehe) << "Reihe " << r << " über den Schnitt";
        bool tinte = false;
        for (int y = a.y; y < a.y + a.hoehe && !tinte; ++y)
            for (int x = a.x; x < a.x + 40 && !tinte; ++x) tinte = g.schwarz(x, y);
        EXPECT_TRUE(tinte) << "Reihe " << r;
    }
    EXPECT_EQ(teil, 2);
}

}  // namespace
}  // namespace vorschau::test
