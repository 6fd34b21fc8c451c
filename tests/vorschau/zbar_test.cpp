// The preview of real jobs: the program's own test print, direct entry and
// file print, with every sample driver, drawn by vorschau and read back by a
// barcode reader. Every printed code must be read, once per label it was
// printed on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>

#include "frame/state.h"
#include "platform/keys.h"
#include "platform/script.h"
#include "print/print.h"
#include "tests/vorschau/bildlesen.h"
#include "tests/vorschau/zbarlesen.h"
#include "tests/vorschau/auftrag.h"

namespace vorschau::test {
namespace {

namespace fs = std::filesystem;

// The codes read on each label of the picture, lane by lane and row by row.
std::vector<std::vector<std::string>> gelesen(const Blatt& b, const Grau& g, int reihen) {
    std::vector<std::vector<std::string>> codes;
    for (int r = 0; r < reihen; ++r)
        for (int bahn = 0; bahn < b.bahnen; ++bahn) {
            Ausschnitt a = etikett_im_bild(b, bahn, r);
            codes.push_back(codes_in(g, a.x, a.y, a.x + a.breite, a.y + a.hoehe));
        }
    return codes;
}

struct Ergebnis {
    std::vector<std::vector<std::string>> codes;  // per label, rows of `bahnen`
    std::string bild;
};

Ergebnis vorschau_von(const Auftrag& a, int bahnen, int reihen, int etikett_ = 0) {
    Treiber t = treiber_lesen(a.treiber);
    std::string strom = datei_lesen(a.strom, "Druckstrom");
    Einstellung e;
    e.bahnen = bahnen;  // the kind is found from the stream
    e.etikett = etikett_;
    Blatt b = lesen(t, strom, e);
    EXPECT_EQ(b.art, t.druckerart == druckerart_etikett ? Art::etikett : einstellungen.drucker == 2 ? Art::seite : Art::nadel);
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

// Two lanes: every sample driver reaches its second lane with label size 0,
// a label printer's (4 inches wide) with label size 1.
constexpr int bahnen = 2;

TEST_P(Echt, ProbedruckEinCodeJeEtikett) {
    Auftrag a(GetParam(), bahnen, 7, GetParam().zwei_bahnen);
    a.lauf(probe, {TASTE_BILD_AB});
    Ergebnis e = vorschau_von(a, bahnen, 1, GetParam().zwei_bahnen);
    ASSERT_EQ(e.codes.size(), 2u);
    for (const auto& hier : e.codes) EXPECT_EQ(hier, std::vector<std::string>{"3333333333338"});
}

// Every label size: its own pitch, style and, for size 3, the extra feeds
// before the digits. One lane, which every sample driver reaches.
TEST_P(Echt, ProbedruckJederEtikettengroesse) {
    for (int groesse = 0; groesse < 4; ++groesse) {
        Auftrag a(GetParam(), 1, 7, groesse);
        a.lauf(probe, {TASTE_BILD_AB});
        Ergebnis e = vorschau_von(a, 1, 1, groesse);
        EXPECT_EQ(e.codes, (std::vector<std::vector<std::string>>{{"3333333333338"}})) << "Etikettengröße " << groesse;
    }
}

TEST_P(Echt, DirekteingabeSiebenEtikettenAufZweiBahnen) {
    Auftrag a(GetParam(), bahnen, 7, GetParam().zwei_bahnen);
    a.lauf(direkt, {TASTE_BILD_AB, TASTE_BILD_AB});
    Ergebnis e = vorschau_von(a, bahnen, 4, GetParam().zwei_bahnen);
    std::string code = ean13("401234500042");
    // Three full rows, then a last row of one label; the lane beside it stays empty.
    ASSERT_EQ(e.codes.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(e.codes[i], i < 7 ? std::vector<std::string>{code} : std::vector<std::string>{}) << "Etikett " << i;
}

TEST_P(Echt, DateidruckJederSatzInSeinerMenge) {
    Auftrag a(GetParam(), bahnen, 7, GetParam().zwei_bahnen);
    const std::vector<std::string> soll = a.dateidruck();
    Ergebnis e = vorschau_von(a, bahnen, 3, GetParam().zwei_bahnen);
    // Five labels on two lanes: 101 101 / 202 303 / 303 and an empty lane.
    ASSERT_EQ(e.codes.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(e.codes[i], i < 5 ? std::vector<std::string>{soll[i]} : std::vector<std::string>{}) << "Etikett " << i;
}

// The 24-pin driver as it was before it said that its printer takes the
// position in one form: the printer prints the second form of every position,
// an "X" and, on lane 2, the low byte (0xD9, a letter), and takes lane 1's low
// byte and every high byte (0) as control codes. The driver of today sends
// the same print without any of them.
TEST(Vorschau, ZweiteFormDerStelleWirdGedruckt) {
    struct Gelesen {
        std::size_t zeichen = 0, x = 0, steuerzeichen = 0, stellen = 0;
    };
    auto probedruck = [](const char* datei) {
        Treiberfall t{"escp24", datei_lesen(std::string(BALKO_QUELLEN) + datei, "Treiber"), 0};
        Auftrag a(t, bahnen);
        a.lauf(probe, {TASTE_BILD_AB});
        const std::string strom = datei_lesen(a.strom, "Druckstrom");
        Blatt b = lesen(treiber_lesen(a.treiber), strom, Einstellung{});
        Gelesen g;
        for (const Marke& m : b.marken)
            if (m.typ == Marke::zeichen) ++g.zeichen, g.x += m.zeichen_byte == 'X';
        g.steuerzeichen = b.steuerzeichen.size();
        for (std::size_t i = 0; i + 1 < strom.size(); ++i) g.stellen += strom.compare(i, 2, "\x1b$") == 0;
        return g;
    };
    const Gelesen alt = probedruck("/tests/escp24_zwei_formen.drv"), heute = probedruck("/beispiel/escp24.drv");
    ASSERT_EQ(alt.stellen, heute.stellen);
    const std::size_t je_bahn = heute.stellen / bahnen;
    EXPECT_EQ(alt.x, heute.x + heute.stellen);
    EXPECT_EQ(alt.zeichen, heute.zeichen + heute.stellen + je_bahn);
    EXPECT_EQ(alt.steuerzeichen, heute.stellen + je_bahn);
    EXPECT_EQ(heute.steuerzeichen, 0u);
}

INSTANTIATE_TEST_SUITE_P(Vorschau, Echt, ::testing::ValuesIn(treiberfaelle()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vorschau::test

namespace vorschau::test {
namespace {

// Damaged streams: every one of them is drawn or refused with a message; none
// brings the preview down (the sanitizer build watches the memory).
TEST_P(Echt, BeschaedigteStroemeWerdenGezeichnetOderAbgelehnt) {
    Auftrag a(GetParam(), 2, 7, GetParam().zwei_bahnen);
    a.lauf(probe, {TASTE_BILD_AB});
    Treiber t = treiber_lesen(a.treiber);
    const std::string heil = datei_lesen(a.strom, "Druckstrom");
    std::mt19937 zufall(4711);
    int gezeichnet = 0, abgelehnt = 0;
    for (int i = 0; i < 300; ++i) {
        std::string strom = heil;
        std::size_t stelle = zufall() % strom.size();
        switch (i % 4) {
            case 0: strom[stelle] = static_cast<char>(zufall()); break;
            case 1: strom.resize(stelle); break;
            case 2: strom.insert(stelle, 1, static_cast<char>(zufall())); break;
            case 3: strom.erase(stelle, 1 + zufall() % 8); break;
        }
        Einstellung e;
        e.etikett = static_cast<int>(zufall() % 4);
        try {
            Blatt b = lesen(t, strom, e);
            png_schreiben(b, a.o / "bild.png");
            ++gezeichnet;
        } catch (const Fehler&) {
            ++abgelehnt;
        }
    }
    EXPECT_GT(gezeichnet, 0);
    EXPECT_GT(abgelehnt, 0);
}

}  // namespace
}  // namespace vorschau::test
