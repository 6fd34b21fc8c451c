// The label-printer renderer through a driver of letters: the patterns'
// numbers as the program fills them in, the bars as boxes that give back the
// symbol's modules, and the printer kind that a driver names for itself.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "barcode/barcode.h"
#include "print/print.h"
#include "tests/druckprobe.h"
#include "settings/settings.h"

using namespace test;

namespace {

using Block = std::array<int, 10>;  // hoehe, hmax, breitedruck, ab, zv, druckmax, zvor, zeiv, tab0, dm

void feld(Treiber& t, int offset, int wert) {
    t.b[static_cast<std::size_t>(offset)] = static_cast<char>(wert & 0xFF);
    t.b[static_cast<std::size_t>(offset) + 1] = static_cast<char>(wert >> 8);
}

// 254 dots an inch: ten a millimetre. Modules of 2.5 dots.
Treiber etikett_treiber() {
    Treiber t;
    t.slot(slot_etikettanfang, "A\x01;").slot(slot_textfeld, "T\x01,\x02,\x03,\x04:").slot(slot_feldende, ";");
    t.slot(slot_balken, "B\x01,\x02,\x03,\x04;").slot(slot_etikettende, "E").slot(slot_aufrufende, "Z");
    feld(t, feld_druckerart, druckerart_etikett);
    feld(t, feld_aufloesung, 254);
    t.block(0, {50, 30, 8, 12, 12, 25, 20, 5, 40, 0});
    return t;
}

std::string druck(Druckprobe& p, int16 lanes, int16 anzahl) {
    einstellungen.drucker = 0;  // the driver names its kind
    einstellungen.etikett = 0;
    auftrag.etizahl = lanes;
    const Geometrie* geo = druckgeometrie(einstellungen.etikett, auftrag.etizahl);
    EXPECT_TRUE(druck_moeglich(&auftrag, geo));
    auftrag.menge = anzahl;
    drucken(&auftrag, geo);
    return p.ausgabe();
}

struct Kasten {
    int x, y, breite, hoehe;
};
struct Text {
    int x, y, hoehe, breite;
    std::string text;
};

std::vector<Kasten> kaesten(const std::string& s) {
    std::vector<Kasten> k;
    static const std::regex muster(R"(B(-?\d+),(-?\d+),(-?\d+),(-?\d+);)");
    for (std::sregex_iterator i(s.begin(), s.end(), muster), ende; i != ende; ++i)
        k.push_back({std::stoi((*i)[1]), std::stoi((*i)[2]), std::stoi((*i)[3]), std::stoi((*i)[4])});
    return k;
}

std::vector<Text> texte(const std::string& s) {
    std::vector<Text> t;
    static const std::regex muster(R"(T(-?\d+),(-?\d+),(-?\d+),(-?\d+):([^;]*);)");
    for (std::sregex_iterator i(s.begin(), s.end(), muster), ende; i != ende; ++i)
        t.push_back({std::stoi((*i)[1]), std::stoi((*i)[2]), std::stoi((*i)[3]), std::stoi((*i)[4]), (*i)[5]});
    return t;
}

// The modules the boxes of one lane cover, the symbol starting at `x0`:
// module i is a bar where a box covers its middle.
std::string module(const std::vector<Kasten>& k, double x0, double modul) {
    std::string bits;
    for (int i = 0; i < 95; ++i) {
        double mitte = x0 + (i + 0.5) * modul;
        bool bar = false;
        for (const Kasten& b : k) bar = bar || (b.x <= mitte && mitte < b.x + b.breite);
        bits += bar ? '1' : '0';
    }
    return bits;
}

}  // namespace

// One label: its frame with its pitch in dots, the header, the bars
// as runs of modules of 2.5 dots (guards half a digit longer), and each digit
// under its seven modules.
TEST(Etikettendrucker, ARowIsOneLabel) {
    Druckprobe p(etikett_treiber());
    code("4001234567891");
    const std::string s = druck(p, 1, 1);
    // 20 mm is 200 dots; the header begins seven modules left of the symbol.
    EXPECT_EQ(0u, s.find("A200;T12,5,12,8:ABCDEF EUR 1.99;B30,23,")) << s.substr(0, 60);
    EXPECT_EQ("EZ", s.substr(s.size() - 2));
    std::vector<Kasten> k = kaesten(s);
    EXPECT_EQ(module_4001234567891, module(k, 30, 2.5));
    for (const Kasten& b : k) {
        const bool waechter = b.x < 38 || (b.x > 140 && b.x < 155) || b.x > 255;
        EXPECT_EQ(waechter ? 56 : 50, b.hoehe) << "bar at " << b.x;
        EXPECT_EQ(23, b.y);
    }
    std::vector<Text> t = texte(s);
    ASSERT_EQ(14u, t.size());
    std::string ziffern;
    for (std::size_t i = 1; i < t.size(); ++i) {
        ziffern += t[i].text;
        EXPECT_EQ(75, t[i].y);
        if (i > 1) {
            EXPECT_GT(t[i].x, t[i - 1].x);
        }
    }
    EXPECT_EQ("4001234567891", ziffern);
    EXPECT_LT(t[1].x, 30) << "the first digit stands in the quiet zone";
    EXPECT_EQ(30 + 8 + 5, t[2].x) << "digit 2 centred on modules 3 to 9, 7.5 dots less its width";
}

// Lanes side by side on one label: each lane's fields one lane pitch to the
// right; rows repeat their bytes.
TEST(Etikettendrucker, LanesAndRows) {
    Druckprobe p(etikett_treiber());
    code("4001234567891");
    const std::string s = druck(p, 2, 4);
    std::string erste = s.substr(0, s.find("EA") + 1);
    EXPECT_EQ(0u, erste.find("A200;"));
    EXPECT_EQ(erste + erste + "Z", s);
    std::vector<Kasten> k = kaesten(erste);
    ASSERT_EQ(0u, k.size() % 2);
    for (std::size_t i = 0; i < k.size() / 2; ++i) EXPECT_EQ(k[i].x + 400, k[i + k.size() / 2].x);
}

// Texts from the options and the data file: where the driver names an
// escape byte, the bytes it names (and the escape byte) go as that byte and
// two hex digits, so that a "^" of a price cannot end the field; a driver
// without it sends them as they stand.
TEST(Etikettendrucker, TextsEscapeTheBytesTheDriverNames) {
    struct Fall {
        const char* name;
        std::string maske;  // the escape fields: escape byte, escaped from, two more
        const char *text, *preis, *kopf;
    } faelle[] = {
        {"no escape byte", std::string(4, '\0'), "A^B~C_", "^FS^XZ", "A^B~C_ EUR ^FS^XZ"},
        {"prefixes and escape byte", std::string("_\0^~", 4), "A^B~C_", "~JA_5", "A_5EB_7EC_5F EUR _7EJA_5F5"},
        {"bytes from 128 on", std::string("_\x80^~", 4), "M\x81ller", "\xe1^", "M_81ller EUR _E1_5E"},
        {"letters left as they stand", std::string("_\0^~", 4), "M\x81ller", "1.99", "M\x81ller EUR 1.99"},
    };
    for (const Fall& f : faelle) {
        Treiber t = etikett_treiber();
        t.b.replace(feld_maske, maske_felder, f.maske);
        Druckprobe p(t);
        code("4001234567891");
        std::strcpy(auftrag.firma, f.text);
        std::strcpy(auftrag.artpreis, f.preis);
        const std::string s = druck(p, 1, 1);
        std::vector<Text> texts = texte(s);
        ASSERT_EQ(14u, texts.size()) << f.name << ": " << s;
        EXPECT_EQ(f.kopf, texts[0].text) << f.name;
        std::string ziffern;
        for (std::size_t i = 1; i < texts.size(); ++i) ziffern += texts[i].text;
        EXPECT_EQ("4001234567891", ziffern) << f.name;
    }
}

// A driver that names its kind gets that kind's renderer wherever it stands
// in the list: the same bytes as an unnamed driver at the kind's place.
TEST(Druckerart, TheDriverNamesItsKind) {
    struct Fall {
        const char* name;
        Treiber t;
        int art, platz, anderer_platz;  // the kind's place in the list, and one of another kind
    } faelle[] = {
        {"page printer first in the list", seiten_treiber().block(0, {20, 10, 1, 5, 8, 1, 25, 25, 25, 0}), druckerart_seite, 2, 0},
        {"dot-matrix printer third in the list", buchstaben_treiber().block(0, {2, 11, 2, 5, 8, 6, 25, 0, 43, 1}),
         druckerart_nadel, 0, 2},
    };
    auto probe = [](const Treiber& t, int platz) {
        Druckprobe p(t);
        code("4001234567891");
        einstellungen.drucker = static_cast<int16>(platz);
        einstellungen.etikett = 0;
        auftrag.etizahl = 1;
        const Geometrie* geo = druckgeometrie(einstellungen.etikett, auftrag.etizahl);
        auftrag.menge = 1;
        drucken(&auftrag, geo);
        return p.ausgabe();
    };
    for (auto& f : faelle) {
        const std::string ohne = probe(f.t, f.platz);
        feld(f.t, feld_druckerart, f.art);
        const std::string benannt = probe(f.t, f.anderer_platz);
        EXPECT_GT(ohne.size(), 100u) << f.name;
        EXPECT_EQ("", unterschied(ohne, benannt)) << f.name;
    }
}
