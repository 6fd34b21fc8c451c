// The label format dialog behind "EtiGröße", end to end: what it shows, what
// it writes into the driver file, and the values a byte cannot keep.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

#include "barcode/barcode.h"
#include "barcode/treiber.h"
#include "frame/frame.h"
#include "platform/cp437.h"
#include "platform/screen.h"
#include "tests/harness.h"
#include "settings/settings.h"

using namespace test;

namespace {

// A driver file whose every byte differs from its neighbours, with lane pitch
// 92 and row pitch 25 in the blocks of label sizes 0 and 2.
std::string treiber() {
    std::string b(treiber_mindestlaenge, '\0');
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    for (int e : {0, 2}) {
        b[TREIBER_BLOCK(e) + blockwert_zvor] = 25;
        b[TREIBER_BLOCK(e) + blockwert_tab0] = 92;
    }
    return b;
}

struct Arbeit {
    Verzeichnis d;
    Arbeit() {
        Optionen o;
        o.treiber = "test.drv";
        schreibe(d / "druck.opt", o.bytes());
        schreibe(d / "test.drv", treiber());
    }
    // Setup, EtiGröße; `groesse` moves the bar in the list, RETURN opens the dialog.
    Ergebnis dialog(const std::vector<std::uint16_t>& groesse, const std::vector<std::uint16_t>& tasten) {
        return test::lauf(d.pfad, keys({LI, AB, AB, RET}) + groesse + keys({RET}) + tasten + keys({FOTO}));
    }
};

}  // namespace

TEST(Format, ShowsTheTwoPitchesAndGoesAgain) {
    Arbeit a;
    auto e = a.dialog({}, keys({FOTO, PGDN}));
    ASSERT_EQ(e.fotos.size(), 2u);
    const Schirm& s = e.fotos[0];
    EXPECT_EQ(s.text(44, 9, 6), "000092");
    EXPECT_EQ(s.text(44, 14, 6), "000025");
    EXPECT_EQ(s.hinter(44, 9), 3);   // the first field highlighted
    EXPECT_EQ(s.hinter(44, 14), 7);
    EXPECT_EQ(s.text(20, 6, 31), " HORIZONTAL (in mm)            ");
    EXPECT_EQ(s.text(20, 9, 24), " linke Ecke 2. Etikett: ");
    EXPECT_EQ(s.text(20, 11, 31), " VERTIKAL  (in mm)             ");
    EXPECT_EQ(s.text(20, 13, 31), " obere Ecke 1. Etikett bis     ");
    EXPECT_EQ(s.zeichen(19, 5), 0xDA);
    EXPECT_EQ(s.zeichen(51, 15), 0xD9);
    EXPECT_EQ(s.hinter(52, 10), 0);  // shadow

    // Leaving with PgDn writes the same values back: the file is as it was,
    // and the screen under the dialog is plain background again.
    EXPECT_EQ(lies(a.d / "test.drv"), treiber());
    EXPECT_EQ(e.pausen, 0);
    const Schirm& n = e.fotos[1];
    // (The Setup pull-down stands again at columns 20-32, rows 3-10.)
    for (int y = 5; y <= 16; ++y) {
        int von = y <= 10 ? 33 : 19;
        EXPECT_EQ(n.text(von, y, 55 - von), std::string(55 - von, ' ')) << "row " << y;
        for (int x = von; x <= 54; ++x) EXPECT_EQ(n.hinter(x, y), 1) << "row " << y << " column " << x;
    }
}

TEST(Format, WritesWhatTheFieldsShowIntoTheBlockOfTheChosenSize) {
    struct Fall {
        const char* name;
        std::vector<std::uint16_t> groesse, tasten;
        std::map<int, int> geaendert;  // offset -> new byte
        int pausen;
    };
    const Fall faelle[] = {
        {"30 typed, then Esc: the file stays as it was", {}, keys({RET}) + tippe("000030\r") + keys({ESC}), {}, 0},
        {"30 typed, then PgDn", {}, keys({RET}) + tippe("000030\r") + keys({PGDN}), {{483, 30}}, 0},
        {"7, a blank and 5 give 7", {}, tippe("\r7 5\r") + keys({PGDN}), {{483, 7}}, 0},
        {"label size 2: bytes 511 and 513, never 512", keys({AB, AB}),
         tippe("\r000040\r") + keys({AUF, RET}) + tippe("000050\r") + keys({PGDN}), {{511, 50}, {513, 40}}, 0},
        {"300 does not fit a byte: the old byte stays", {}, tippe("\r000300\r") + keys({PGDN}), {}, 1},
        {"a negative value neither", {}, tippe("\r-5 \r") + keys({PGDN}), {}, 1},
        {"one bad, one good", {}, tippe("\r999999\r") + keys({AB, RET}) + tippe("000012\r") + keys({PGDN}),
         {{481, 12}}, 1},
        {"one bad, one good, then Esc: nothing written, nothing to say", {},
         tippe("\r999999\r") + keys({AB, RET}) + tippe("000012\r") + keys({ESC}), {}, 0},
        {"Esc inside the edit ends the edit only", {}, tippe("\r000033") + keys({ESC, PGDN}), {{483, 33}}, 0},
    };
    for (const auto& f : faelle) {
        Arbeit a;
        auto e = a.dialog(f.groesse, f.tasten);
        std::string soll = treiber();
        for (auto [ort, wert] : f.geaendert) soll[ort] = static_cast<char>(wert);
        std::string ist = lies(a.d / "test.drv");
        ASSERT_EQ(ist.size(), soll.size()) << f.name;
        for (std::size_t i = 0; i < ist.size(); ++i)
            EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(ist[i])),
                      static_cast<int>(static_cast<unsigned char>(soll[i])))
                << f.name << ": byte " << i;
        EXPECT_EQ(e.pausen, f.pausen) << f.name;
        // Every case that refuses a value refuses the lane pitch.
        ASSERT_EQ(e.meldungen.size(), static_cast<std::size_t>(f.pausen)) << f.name;
        if (f.pausen == 1) {
            EXPECT_NE(e.meldungen[0].find(cp("HORIZONTAL: nur 0 bis 255 mm möglich, der alte Wert bleibt !")),
                      std::string::npos)
                << f.name << ": " << utf8(e.meldungen[0]);
        }
        ASSERT_EQ(e.fotos.size(), 1u) << f.name;
        EXPECT_EQ(e.fotos[0].zeile(25), std::string(80, ' ')) << f.name;
    }
}

TEST(Format, AFieldShowsItsValueAgainAfterTheEdit) {
    Arbeit a;
    auto e = a.dialog({}, tippe("\r7 5\r") + keys({FOTO, ESC}));
    ASSERT_EQ(e.fotos.size(), 2u);
    EXPECT_EQ(e.fotos[0].text(44, 9, 6), "000007");
    EXPECT_EQ(e.fotos[0].hinter(44, 9), 3);
    EXPECT_EQ(e.fotos[0].hinter(49, 9), 3);  // no cell left on the input colour
}

TEST(Format, DoesNotOpenForALabelSizeOutsideTheFour) {
    Verzeichnis d;
    schreibe(d / "test.drv", treiber());
    for (int16 groesse : {-1, 4, 200}) {
        scr_hintergrund(1);
        scr_loesche_bild();
        ddatei.ds = std::fopen((d / "test.drv").c_str(), "r+b");
        ASSERT_NE(ddatei.ds, nullptr);
        einstellungen.etikett = groesse;
        format();
        std::fclose(ddatei.ds);
        ddatei.ds = nullptr;
        EXPECT_EQ(lies(d / "test.drv"), treiber()) << groesse;
        EXPECT_EQ(scr_zelle(19, 5).zeichen, ' ') << groesse;
    }
}

// Jobs only read the driver; the dialog, which writes it, says when it may not.
TEST(Format, AReadOnlyDriverIsNotOpenedForEditing) {
#ifdef _WIN32
    GTEST_SKIP() << "permission bits";
#endif
    Arbeit a;
    ::chmod((a.d / "test.drv").c_str(), 0444);
    auto e = a.dialog({}, keys({FOTO}));
    EXPECT_EQ(lies(a.d / "test.drv"), treiber());
    struct stat st;
    ASSERT_EQ(0, ::stat((a.d / "test.drv").c_str(), &st));
    EXPECT_EQ(0444u, st.st_mode & 0777);
    ASSERT_EQ(e.meldungen.size(), 1u);
    EXPECT_NE(e.meldungen[0].find(cp("Die Druckerdatei ist schreibgeschützt: Abstände nicht änderbar !")),
              std::string::npos)
        << utf8(e.meldungen[0]);
    ASSERT_EQ(e.fotos.size(), 2u);
    EXPECT_EQ(e.fotos[0].zeichen(19, 5), ' ');  // no dialog
}
