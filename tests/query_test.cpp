// The file name query in its two modes, seen through the menu's "löschen".
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "tests/harness.h"

using namespace test;

namespace {
const std::vector<std::uint16_t> loeschen = keys({AB, RET});

struct Ordner {
    Verzeichnis d;
    Ordner() {
        schreibe(d / "druck.opt", Optionen{}.bytes());
        for (const char* n : {"eins.drv", "zwei.dbf", "drei.txt"}) schreibe(d / n, "x");
    }
};
}  // namespace

TEST(Query, EnterOnTheDefaultListsAllFiles) {
    Ordner o;
    auto e = test::lauf(o.d.pfad, loeschen + keys({FOTO, RET, FOTO, ESC, FOTO}));
    ASSERT_EQ(e.fotos.size(), 3u);
    EXPECT_EQ(e.fotos[0].text(10, 8, 5), "*.*  ");
    EXPECT_EQ(e.fotos[0].hinter(10, 8), 3);
    EXPECT_EQ(e.fotos[0].zeichen(9, 7), 0xDA);
    EXPECT_EQ(e.fotos[0].text(19, 25, 47), "Bitte geben Sie den Dateinamen oder Suffix an !");
    EXPECT_EQ(e.fotos[1].text(33, 5, 8), "drei.txt");
    EXPECT_EQ(e.fotos[1].text(33, 6, 8), "druck.op");
    EXPECT_EQ(e.fotos[1].text(33, 7, 8), "eins.drv");
    EXPECT_EQ(e.fotos[1].text(33, 8, 8), "zwei.dbf");
    // Esc in the list deletes nothing.
    EXPECT_TRUE(gibt_es(o.d / "drei.txt"));
}

TEST(Query, ATypedPatternListsMatchesAndBecomesTheDefault) {
    Ordner o;
    auto e = test::lauf(o.d.pfad, loeschen + tippe("*.d??\r") + keys({FOTO, ESC}) + loeschen + keys({FOTO, ESC}));
    ASSERT_EQ(e.fotos.size(), 2u);
    EXPECT_EQ(e.fotos[0].text(33, 5, 8), "eins.drv");
    EXPECT_EQ(e.fotos[0].text(33, 6, 8), "zwei.dbf");
    EXPECT_EQ(e.fotos[0].text(33, 7, 8), "        ");
    EXPECT_EQ(e.fotos[1].text(10, 8, 5), "*.d??");
}

TEST(Query, AMissingNameIsNotFound) {
    Ordner o;
    auto e = test::lauf(o.d.pfad, loeschen + tippe("fehlt.txt\r") + keys({FOTO}));
    EXPECT_EQ(e.pausen, 1);
    EXPECT_EQ(e.fotos[0].zeile(25), std::string(80, ' '));
    // The box is gone and the menu is back.
    EXPECT_EQ(e.fotos[0].text(17, 8, 14), std::string(14, ' '));
}

TEST(Query, AKeyWithoutCharacterIsPassedOverAsTheFirstKey) {
    Ordner o;
    auto e = test::lauf(o.d.pfad, loeschen + keys({TASTE_F1, AB}) + tippe("drei.txt\rj") + keys({FOTO}));
    EXPECT_EQ(e.pausen, 0);
    EXPECT_FALSE(gibt_es(o.d / "drei.txt"));  // a typed name, confirmed, is deleted
}
