// The file name query in its two modes, seen through the menu's "löschen".
#include <gtest/gtest.h>

#include <filesystem>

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

// "Neuer Pfad" takes as much of a path as the options file stores: the field
// rolls under its box of 24 cells, and a longer path is refused, never cut.
TEST(Query, APathUpToSixtyThreeCharactersRollsAndALongerOneIsRefused) {
    const std::string laden = "Verkauf/Etiketten/Laden1";  // 24 characters, the box's width
    const std::string p63 = laden + "/" + std::string(38, 'x');
    const std::string p64 = laden + "/" + std::string(39, 'y');
    ASSERT_EQ(p63.size(), 63u);
    const std::string zu_lang = "Name zu lang (mehr als 63 Zeichen) !";
    struct Fall {
        std::string getippt;
        bool genommen;
        const char* meldung;
    } faelle[] = {
        {p63, true, nullptr},
        {p64, false, zu_lang.c_str()},  // a folder that exists, one character too long
        {p63 + "/zzzzzz", false, zu_lang.c_str()},
        // Its first 24 characters name a folder: the whole is looked for.
        {laden + "/Sommer-Angebote", false, "Kann ich nicht finden !"},
    };
    const auto neuer_pfad = keys({AB, AB, AB, RET});
    const auto optsave = keys({LI, AUF, RET});  // Setup, OptSave: the path into druck.opt
    for (const auto& f : faelle) {
        Verzeichnis d;
        schreibe(d / "druck.opt", Optionen{}.bytes());
        std::filesystem::create_directories(d / p63);
        std::filesystem::create_directories(d / p64);
        auto e = test::lauf(d.pfad, neuer_pfad + tippe(f.getippt) + keys({FOTO}) + tippe("\r") + optsave);
        ASSERT_EQ(e.fotos.size(), 1u) << f.getippt;
        // The box shows the end of what the 64 cells took, the cursor on the
        // cell after it (on the last when they are full).
        const std::string zellen = f.getippt.substr(0, 64) + " ";
        const std::size_t cursor = std::min<std::size_t>(f.getippt.size(), 63);
        EXPECT_EQ(e.fotos[0].text(5, 9, 24), zellen.substr(cursor - 23, 24)) << f.getippt;
        EXPECT_EQ(e.fotos[0].zeichen(29, 9), 0xB3) << f.getippt;
        ASSERT_EQ(e.meldungen.size(), f.meldung ? 2u : 1u) << f.getippt;
        if (f.meldung) {
            EXPECT_EQ(e.meldungen[0].find(cp(f.meldung)), 23u) << f.getippt << ": " << utf8(e.meldungen[0]);
        }
        const std::string gespeichert = lies(d / "druck.opt").substr(64, 64);
        EXPECT_EQ(gespeichert.substr(0, gespeichert.find('\0')), f.genommen ? p63 : d.pfad)
            << f.getippt;
    }
}

// The file query takes a name longer than its box whole.
TEST(Query, ATypedFileNameLongerThanTheBoxIsTakenWhole) {
    Ordner o;
    const std::string lang = "Preisliste-Sommer-2027-Filiale-Nord.txt";
    schreibe(o.d / lang, "x");
    schreibe(o.d / lang.substr(0, 24), "x");
    auto e = test::lauf(o.d.pfad, loeschen + tippe(lang + "\rj") + keys({FOTO}));
    EXPECT_EQ(e.pausen, 0);
    EXPECT_FALSE(gibt_es(o.d / lang));
    EXPECT_TRUE(gibt_es(o.d / lang.substr(0, 24)));
}
