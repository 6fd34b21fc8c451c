// Files in the code page their writers chose, through the menu: the browser
// shows their umlauts, and the field list's frame names the code page, which
// Left and Right change.
#include <gtest/gtest.h>

#include "tests/harness.h"

using namespace test;

namespace {

std::string fixture(const std::string& name) { return lies(std::string(BALKO_QUELLEN) + "/tests/zeichensatz/" + name); }

struct Ort {
    Verzeichnis d;
    Ort() {
        for (const char* n : {"druck.opt", "escp9.drv"}) schreibe(d / n, beispiel(n));
    }
    // Datei drucken: the name typed, `vorher` in the first field list, then
    // ARTNR, BEZEICH as the price (the browser shows it) and PREIS; a photo of
    // the first field list and one of the browser.
    Ergebnis drucke(const std::string& name, const std::vector<std::uint16_t>& vorher = {}) {
        return lauf(d.pfad, keys({RE, AB, AB, RET}) + tippe(name + "\r") + vorher +
                                keys({FOTO, RET, AB, RET, AB, RET, FOTO, ESC, ESC}));
    }
};

// The title on the field list's top frame, without the frame.
std::string titel(const Schirm& s) {
    std::string t = utf8(s.text(32, 4, 19));
    std::size_t a = t.find('<'), b = t.rfind('>');
    return a == std::string::npos || b == std::string::npos ? "" : t.substr(a, b - a + 1);
}

// The browser's rows of the first four records.
std::string bezeichnungen(const Schirm& s) { return utf8(s.zeile(6) + s.zeile(7) + s.zeile(8) + s.zeile(9)); }

}  // namespace

TEST(ZeichensatzMenue, TheBrowserShowsTheUmlautsOfRealFiles) {
    struct Fall {
        const char* datei;
        const char* titel;
    };
    const Fall faelle[] = {
        {"lo1252.dbf", "< Windows-1252 >"},
        {"loutf8.dbf", "< UTF-8 >"},
        // Marked 57 (Windows-1252); one of its texts cut inside an umlaut.
        {"shapelib.dbf", "< UTF-8 >"},
        {"lo850.csv", "< Codepage 437 >"},
    };
    for (const Fall& f : faelle) {
        Ort o;
        schreibe(o.d / f.datei, fixture(f.datei));
        auto e = o.drucke(f.datei);
        ASSERT_EQ(2u, e.fotos.size()) << f.datei;
        EXPECT_EQ(f.titel, titel(e.fotos[0])) << f.datei;
        const std::string zeilen = bezeichnungen(e.fotos[1]);
        for (const char* text : {"Müslisch", "Frühstüc", "Öl für G"}) EXPECT_NE(std::string::npos, zeilen.find(text)) << f.datei << ": " << zeilen;
    }
}

TEST(ZeichensatzMenue, LeftAndRightChangeTheCodePageOfTheFile) {
    Ort o;
    schreibe(o.d / "t.dbf", fixture("shapelib.dbf"));
    // UTF-8 read as Windows-1252: "Ã" is none of code page 437's, "¼" is.
    auto e = o.drucke("t.dbf", keys({LI}));
    ASSERT_EQ(2u, e.fotos.size());
    EXPECT_EQ("< Windows-1252 >", titel(e.fotos[0]));
    EXPECT_NE(std::string::npos, bezeichnungen(e.fotos[1]).find("M?¼slis"));
    // Round the four code pages to the one the text showed.
    e = o.drucke("t.dbf", keys({RE, RE, RE, LI}));
    EXPECT_EQ("< Codepage 850 >", titel(e.fotos[0]));
    e = o.drucke("t.dbf", keys({RE, RE, RE, RE}));
    EXPECT_EQ("< UTF-8 >", titel(e.fotos[0]));
    EXPECT_NE(std::string::npos, bezeichnungen(e.fotos[1]).find("Müslisch"));

    // A CSV file's field names are read again in the code page chosen.
    schreibe(o.d / "g.csv", "Gr\x94\xE1" "e;Nr\n1;2\n");
    e = o.drucke("g.csv");
    EXPECT_EQ("< Codepage 437 >", titel(e.fotos[0]));
    EXPECT_NE(std::string::npos, utf8(e.fotos[0].zeile(5)).find("Größe"));
    e = o.drucke("g.csv", keys({RE, RE}));
    EXPECT_EQ("< Windows-1252 >", titel(e.fotos[0]));
    EXPECT_NE(std::string::npos, utf8(e.fotos[0].zeile(5)).find("Gr?áe")) << "” is none of code page 437's";
}
