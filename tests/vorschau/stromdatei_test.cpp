// The stream mapped from its file: the same pictures as from its bytes read
// into memory, however often its pages are given back while it is read and
// drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "platform/keys.h"
#include "print/print.h"
#include "tests/vorschau/auftrag.h"
#include "tools/vorschau/stromdatei.h"

namespace vorschau::test {
namespace {

// The bytes of every picture drawn of the sheet, in order.
std::string gezeichnet(const Blatt& b, const std::string& pfad) {
    std::string bytes;
    for (const std::string& bild : png_schreiben(b, pfad)) bytes += datei_lesen(bild, "Das Bild");
    return bytes;
}

class Gemappt : public ::testing::TestWithParam<Treiberfall> {};

TEST_P(Gemappt, DrawsAsFromMemoryThoughItsPagesAreGivenBackAllTheTime) {
    Auftrag a(GetParam(), 2, 60, GetParam().zwei_bahnen);
    a.lauf(direkt, {TASTE_BILD_AB, TASTE_BILD_AB});
    const Treiber t = treiber_lesen(a.treiber);
    const std::string im_speicher = datei_lesen(a.strom, "Der Druckstrom");
    Stromdatei datei(a.strom);
    Strom strom = datei.strom();
    ASSERT_EQ(strom.bytes, im_speicher);
    int abgaben = 0;
    strom.abgabe_schritt = 256;
    strom.abgeben = [&abgaben, echt = strom.abgeben] {
        ++abgaben;
        echt();
    };
    Einstellung e;
    e.etikett = GetParam().zwei_bahnen;
    const Blatt b = lesen(t, strom, e);
    const int beim_lesen = abgaben;
    EXPECT_EQ(gezeichnet(b, a.o / "gemappt.png"), gezeichnet(lesen(t, im_speicher, e), a.o / "gelesen.png"));
    EXPECT_GT(beim_lesen, 0);
    // A label printer's marks are boxes and characters: drawing them reads no stream bytes.
    if (b.art != Art::etikett) {
        EXPECT_GT(abgaben, beim_lesen) << "no pages given back while drawing";
    }
}

INSTANTIATE_TEST_SUITE_P(Beispieltreiber, Gemappt, ::testing::ValuesIn(treiberfaelle()),
                         [](const auto& info) { return info.param.name; });

TEST(Stromdatei, EmptyOrNoFileIsRefused) {
    Ordner o;
    schreibe(o / "t.drv", treiberfaelle().front().bytes);
    schreibe(o / "leer.dat", "");
    std::filesystem::create_directory(o / "ordner.dat");
    const struct {
        const char* datei;
        const char* meldung;
    } faelle[] = {{"leer.dat", "Der Druckstrom ist leer"}, {"ordner.dat", "lässt sich nicht lesen"}};
    for (const auto& f : faelle) {
        try {
            vorschau::vorschau(o / "t.drv", o / f.datei, o / "b.png", Einstellung{});
            ADD_FAILURE() << f.datei << " drawn";
        } catch (const Fehler& fehler) {
            EXPECT_NE(std::string(fehler.what()).find(f.meldung), std::string::npos) << fehler.what();
        }
    }
}

#ifndef _WIN32
// Another program cuts the stream file short while it is drawn: the program
// ends with the message, and the picture it had begun is not left behind.
TEST(StromdateiDeathTest, StreamCutShortUnderTheMappingEndsWithTheMessageAndNoHalfPicture) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Ordner o;
    const std::string strom = o / "druck.dat", halb = o / "b.png.neu";
    schreibe(strom, std::string(3 * 65536, 'x'));
    EXPECT_EXIT(
        {
            Stromdatei datei(strom);
            const std::vector<std::string> begonnen{halb};
            std::ofstream(halb) << "halb";
            bei_kuerzung_entfernen(&begonnen);
            if (::truncate(strom.c_str(), 0) != 0) std::_Exit(3);
            volatile char letztes = datei.strom().bytes[datei.groesse() - 1];
            (void)letztes;
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(1), "beim Lesen kürzer geworden");
    EXPECT_FALSE(std::filesystem::exists(halb));
}
#endif

}  // namespace
}  // namespace vorschau::test
