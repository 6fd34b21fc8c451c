// The preview of real jobs: the program's own test print and direct entry,
// with every sample driver, drawn by vorschau and read back by a barcode
// reader. Every printed code must be read, once per label it was printed on.
#include <gtest/gtest.h>
#include <zbar.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "frame/state.h"
#include "platform/keys.h"
#include "platform/script.h"
#include "print/print.h"
#include "tests/vorschau/bildlesen.h"

namespace balko::vorschau::test {
namespace {

namespace fs = std::filesystem;

// The drivers: those of beispiel/ (the third of the list is the page printer,
// as in the program), and, while beispiel/ has none, drivers of the same
// three kinds built here.
struct Treiberfall {
    std::string name, bytes;
    int drucker;
};

std::string bytes_von(std::initializer_list<int> werte) {
    std::string s;
    for (int v : werte) s += static_cast<char>(v);
    return s;
}

std::vector<Treiberfall> eigene_treiber() {
    return {
        {"nadel24", treiberdatei({{25, "\x1bP"}, {50, "\x1b@"}, {100, "\x1bW"}, {125, "\r"}, {200, "\x1bU"},
                                  {225, bytes_von({27, '*', 39})}, {250, "\x1b$"}, {275, bytes_von({255, 255, 0})},
                                  {350, "\x1bJ"}},
                                 {4, 10, 2, 1, 8, 6, 30, 0, 40, 1}),
         0},
        {"nadel9", treiberdatei({{50, "\x1b@"}, {100, "\x1bW"}, {125, "\r"}, {200, "\x1bU"},
                                 {225, bytes_von({27, '*', 5})}, {250, "\x1b$"}, {275, bytes_von({0xF0})},
                                 {350, "\x1bJ"}},
                                {5, 10, 1, 1, 8, 1, 35, 0, 45, 2}),
         1},
        {"seite", treiberdatei({{25, "\x1b(s"}, {150, "\x1b*rB"}, {200, "\x1b*r1A"}, {225, "\x1b*b"},
                                {350, "\x1b*p+"}, {375, "\x1b*t300R"}, {400, "\x1b*p"}},
                               {150, 30, 4, 12, 10, 3, 30, 26, 40, 0}),
         2},
    };
}

std::vector<Treiberfall> treiberfaelle() {
    std::vector<fs::path> beispiele;
    fs::path ordner = fs::path(BALKO_QUELLEN) / "beispiel";
    if (fs::is_directory(ordner))
        for (const auto& e : fs::directory_iterator(ordner)) {
            std::string endung = e.path().extension().string();
            std::transform(endung.begin(), endung.end(), endung.begin(), ::tolower);
            if (e.is_regular_file() && endung == ".drv") beispiele.push_back(e.path());
        }
    if (beispiele.empty()) return eigene_treiber();
    std::sort(beispiele.begin(), beispiele.end(), [](const fs::path& a, const fs::path& b) {
        std::string x = a.filename().string(), y = b.filename().string();
        std::transform(x.begin(), x.end(), x.begin(), ::tolower);
        std::transform(y.begin(), y.end(), y.begin(), ::tolower);
        return x < y;
    });
    std::vector<Treiberfall> faelle;
    for (std::size_t i = 0; i < beispiele.size(); ++i) {
        std::string name = beispiele[i].stem().string();
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        faelle.push_back({name, datei_lesen(beispiele[i].string(), "Treiber"), static_cast<int>(i)});
    }
    return faelle;
}

// The EAN-13 text of twelve digits and their check digit.
std::string ean13(const std::string& zwoelf) {
    int summe = 0;
    for (int i = 0; i < 12; ++i) summe += (zwoelf[static_cast<std::size_t>(i)] - '0') * (i % 2 ? 3 : 1);
    return zwoelf + static_cast<char>('0' + (10 - summe % 10) % 10);
}

// A job as the menu runs it: the output is the file, the keys leave every
// screen with PgDn and so take the values that stand in its fields.
struct Auftrag {
    Ordner o;
    std::string treiber = o / "t.drv", strom = o / "druck.dat";

    Auftrag(const Treiberfall& t, int bahnen) {
        schreibe(treiber, t.bytes);
        std::snprintf(druckerdatei, sizeof druckerdatei, "%s", treiber.c_str());
        drucker = static_cast<int16>(t.drucker);
        etikett = 0;
        schnittstelle = 5;
        std::strcpy(eanst, "000004");
        std::strcpy(eananfangst, "012345");
        std::strcpy(firma, "KAESE ");
        std::snprintf(etizahlst, sizeof etizahlst, "%06d", bahnen);
        std::strcpy(waest, "EUR   ");
        std::strcpy(mengest, "000007");
        std::strcpy(artpreis, "  2.50");
        std::strcpy(artnummer, "42    ");
    }

    void lauf(void (*job)(), std::initializer_list<std::uint16_t> tasten) {
        skript::tasten = tasten;
        skript::naechste = 0;
        PRINTER = std::fopen(strom.c_str(), "wb");
        job();
        std::fclose(PRINTER);
        PRINTER = nullptr;
    }
};

// The codes read on each label of the picture, lane by lane and row by row.
std::vector<std::vector<std::string>> gelesen(const Blatt& b, const Grau& g, int reihen) {
    zbar::zbar_image_scanner_t* leser = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(leser, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(leser, zbar::ZBAR_EAN13, zbar::ZBAR_CFG_ENABLE, 1);
    std::vector<std::vector<std::string>> codes;
    for (int r = 0; r < reihen; ++r)
        for (int bahn = 0; bahn < b.bahnen; ++bahn) {
            Ausschnitt a = etikett_im_bild(b, bahn, r);
            int x0 = std::max(a.x, 0), y0 = std::max(a.y, 0);
            int x1 = std::min(a.x + a.breite, g.breite), y1 = std::min(a.y + a.hoehe, g.hoehe);
            std::vector<std::uint8_t> teil;
            for (int y = y0; y < y1; ++y) teil.insert(teil.end(), &g.px[static_cast<std::size_t>(y) * g.breite + x0],
                                                      &g.px[static_cast<std::size_t>(y) * g.breite + x1]);
            zbar::zbar_image_t* bild = zbar::zbar_image_create();
            zbar::zbar_image_set_format(bild, zbar_fourcc('Y', '8', '0', '0'));
            zbar::zbar_image_set_size(bild, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0));
            zbar::zbar_image_set_data(bild, teil.data(), teil.size(), nullptr);
            zbar::zbar_scan_image(leser, bild);
            std::vector<std::string> hier;
            for (auto* s = zbar::zbar_image_first_symbol(bild); s; s = zbar::zbar_symbol_next(s))
                hier.emplace_back(zbar::zbar_symbol_get_data(s));
            codes.push_back(hier);
            zbar::zbar_image_destroy(bild);
        }
    zbar::zbar_image_scanner_destroy(leser);
    return codes;
}

struct Ergebnis {
    std::vector<std::vector<std::string>> codes;  // per label, rows of `bahnen`
    std::string bild;
};

Ergebnis vorschau_von(const Auftrag& a, int bahnen, int reihen) {
    Treiber t = treiber_lesen(a.treiber);
    std::string strom = datei_lesen(a.strom, "Druckstrom");
    Einstellung e;
    e.bahnen = bahnen;  // the kind is found from the stream
    Blatt b = lesen(t, strom, e);
    EXPECT_EQ(b.art, drucker == 2 ? Art::seite : Art::nadel);
    png_schreiben(b, a.o / "bild.png");
    // To look at the pictures: VORSCHAU_BILDER=folder keeps a copy of each.
    if (const char* behalten = std::getenv("VORSCHAU_BILDER")) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->name()) + ".png";
        std::replace(name.begin(), name.end(), '/', '_');
        fs::copy_file(a.o / "bild.png", fs::path(behalten) / name, fs::copy_options::overwrite_existing);
        fs::copy_file(a.strom, fs::path(behalten) / (name + ".dat"), fs::copy_options::overwrite_existing);
        fs::copy_file(a.treiber, fs::path(behalten) / (name + ".drv"), fs::copy_options::overwrite_existing);
    }
    Grau g = bild_lesen(a.o / "bild.png");
    return {gelesen(b, g, reihen), a.o / "bild.png"};
}

class Echt : public ::testing::TestWithParam<Treiberfall> {};

TEST_P(Echt, ProbedruckEinCodeJeEtikett) {
    Auftrag a(GetParam(), 3);
    a.lauf(probe, {balko::taste::bild_ab});
    Ergebnis e = vorschau_von(a, 3, 1);
    ASSERT_EQ(e.codes.size(), 3u);
    for (const auto& hier : e.codes) EXPECT_EQ(hier, std::vector<std::string>{"3333333333338"});
}

TEST_P(Echt, DirekteingabeSiebenEtikettenAufDreiBahnen) {
    Auftrag a(GetParam(), 3);
    a.lauf(direkt, {balko::taste::bild_ab, balko::taste::bild_ab});
    Ergebnis e = vorschau_von(a, 3, 3);
    std::string code = ean13("401234500042");
    // Two full rows, then a last row of one label; the lanes beside it stay empty.
    ASSERT_EQ(e.codes.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(e.codes[i], i < 7 ? std::vector<std::string>{code} : std::vector<std::string>{}) << "Etikett " << i;
}

void PrintTo(const Treiberfall& f, std::ostream* os) { *os << f.name; }

INSTANTIATE_TEST_SUITE_P(Vorschau, Echt, ::testing::ValuesIn(treiberfaelle()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace balko::vorschau::test
