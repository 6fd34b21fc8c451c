// The cell screen, the drawing primitives and the main screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/frame.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "tests/harness.h"

using namespace test;

namespace {

// The background colour sits in bits 4 to 6 of the colour byte. The mask drops bit 7, so 0x9F
// gives 1, not 9.
int hinter_von(int x, int y) { return (scr_zelle(x, y).farbe >> 4) & 7; }

}  // namespace

// A round trip through the table and back. It also proves that no character stands twice in the
// tested range: byte_von could give only one of the two bytes, and the other would fail here.
TEST(Cp437, EveryUpperByteComesBackFromItsCharacter) {
    for (int b = 0x20; b < 0x100; ++b) {
        if (b == 0x7F) continue;  // the house glyph is shown, never typed
        EXPECT_EQ(cp437::byte_von(cp437::zeichen[static_cast<std::size_t>(b)]), b) << "byte " << b;
    }
    // The literal is split after \xe1 because a hex escape takes in every hex digit that follows,
    // and the "e" of "e:" is one.
    EXPECT_STREQ("Etikettengr\x94\xe1" "e:", "Etikettengröße:"_cp);
    EXPECT_STREQ("\x84\x94\x81\x8e\x99\x9a\xe1", "äöüÄÖÜß"_cp);
}

TEST(Cp437, ControlBytesAreGlyphsNotControls) {
    // 0xA0 is the first code point past both control ranges, 0x00 to 0x1F and 0x80 to 0x9F.
    for (int b = 1; b < 0x20; ++b) EXPECT_GE(cp437::zeichen[static_cast<std::size_t>(b)], 0xA0u) << b;
    EXPECT_EQ(cp437::zeichen[0x1B], U'\u2190');
    EXPECT_EQ(cp437::zeichen[0x7F], U'\u2302');
}

TEST(Drawing, BoxWithShadowLeavesTheCellBelowItsCornerFree) {
    farben.bhg = 7;
    scr_hintergrund(1);
    scr_loesche_bild();
    box(2, 3, 15, 9, farben.bhg, 1);
    EXPECT_EQ(scr_zelle(2, 3).zeichen, 0xDA);
    EXPECT_EQ(scr_zelle(15, 3).zeichen, 0xBF);
    EXPECT_EQ(scr_zelle(2, 9).zeichen, 0xC0);
    EXPECT_EQ(scr_zelle(15, 9).zeichen, 0xD9);
    EXPECT_EQ(scr_zelle(8, 3).zeichen, 0xC4);
    EXPECT_EQ(scr_zelle(2, 6).zeichen, 0xB3);
    EXPECT_EQ(scr_zelle(8, 6).zeichen, ' ');  // the inside is not touched
    EXPECT_EQ(hinter_von(8, 6), 1);
    // The shadow lies one cell outside the frame: column 16 is 15 + 1, row 10 is 9 + 1. This loop
    // runs to row 10 and so takes in the shadow's own corner; the next one starts at column 3, one
    // to the right of the frame's left edge.
    for (int y = 3; y <= 10; ++y) EXPECT_EQ(hinter_von(16, y), 0) << y;
    for (int x = 3; x <= 15; ++x) EXPECT_EQ(hinter_von(x, 10), 0) << x;
    EXPECT_EQ(hinter_von(2, 10), 1);
    EXPECT_EQ(hinter_von(17, 5), 1);
}

TEST(Drawing, StatusLineIsClearedWholeAndNothingScrolls) {
    farben.bhg = 4;
    scr_hintergrund(1);
    scr_loesche_bild();
    scr_gehe_zu(1, 25);
    for (int i = 0; i < 90; ++i) scr_schreibe("#");  // past the last cell: dropped
    // A scroll would have left just ten "#" at the start of row 25 and column 80 blank; a wrap to
    // the top would show in cell 1,1.
    EXPECT_EQ(scr_zelle(80, 25).zeichen, '#');
    EXPECT_EQ(scr_zelle(1, 1).zeichen, ' ');
    lz();
    for (int x = 1; x <= 80; ++x) {
        EXPECT_EQ(scr_zelle(x, 25).zeichen, ' ');
        // The cleared line takes the bar colour farben.bhg, here 4, and not the background 1 set
        // for the screen.
        EXPECT_EQ(hinter_von(x, 25), 4);
    }
    EXPECT_EQ(scr_cursor_x, 1);
    EXPECT_EQ(scr_cursor_y, 25);
}

TEST(MainScreen, WithoutOptionsFileOnlyTheMessageIsShownAndTheProgramEnds) {
    Verzeichnis d;
    auto e = test::lauf(d.pfad, {});
    EXPECT_TRUE(e.programm_beendet);
    // The width counts cells: after cp the "Ö" is one byte, so the message is 37 long.
    EXPECT_EQ(e.ende.text(13, 25, 37), cp("Fehler beim Öffnen der Option-Datei !"));
    EXPECT_EQ(e.ende.hinter(13, 25), 7);
    for (int y = 1; y <= 24; ++y) EXPECT_EQ(e.ende.zeile(y), std::string(80, ' ')) << "row " << y;
    EXPECT_EQ(e.ende.hinter(1, 1), 0);  // the screen was never cleared
}

TEST(MainScreen, RegionsTextsAndColoursCellByCell) {
    Verzeichnis d;
    schreibe(d / "druck.opt", Optionen{}.bytes());
    auto e = test::lauf(d.pfad, {});
    const Schirm& s = e.ende;
    // Row 1: the title in the screen colours between two stretches of bar colour.
    EXPECT_EQ(s.text(28, 1, 26), " EAN-Barcode-Drucker V1.3 ");
    // The title's 26 characters from column 28 end at column 53.
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(s.hinter(x, 1), x >= 28 && x <= 53 ? 1 : 7) << x;
    // Row 2: the menu bar with the open title, the owner line centred in 28-53.
    EXPECT_EQ(s.text(1, 2, 27), "  Datei   Drucken   Setup  ");
    EXPECT_EQ(s.text(28, 2, 26), "     BALKOMAT-Projekt     ");
    for (int x = 1; x <= 80; ++x) {
        // Colour 3 marks the open title with a blank on either side, columns 2 to 8. Unlike row 1,
        // the screen colour here runs on from column 53 to the right edge.
        int erwartet = x >= 28 ? 1 : (x >= 2 && x <= 8) ? 3 : 7;
        EXPECT_EQ(s.hinter(x, 2), erwartet) << x;
    }
    // The open "Datei" pull-down, its first item highlighted.
    EXPECT_EQ(s.text(3, 4, 12), " kopieren   ");
    EXPECT_EQ(s.hinter(3, 4), 3);
    EXPECT_EQ(s.text(3, 5, 12), cp(" löschen    "));
    EXPECT_EQ(s.hinter(3, 5), 7);
    EXPECT_EQ(s.text(3, 8, 12), " Ende       ");
    // Work area, information field, status line.
    EXPECT_EQ(s.hinter(40, 10), 1);
    EXPECT_EQ(s.zeichen(1, 18), 0xDA);
    EXPECT_EQ(s.zeichen(80, 24), 0xD9);
    EXPECT_EQ(s.hinter(1, 20), 7);
    // The inside of the frame whose corners are 1,18 and 80,24. ASSERT stops at the first wrong
    // cell instead of reporting up to 390 of them.
    for (int y = 19; y <= 23; ++y)
        for (int x = 2; x <= 79; ++x) ASSERT_EQ(s.hinter(x, y), 0) << x << "," << y;
    EXPECT_EQ(s.text(3, 20, 5), "Pfad:");
    EXPECT_EQ(s.text(3, 21, 13), "Druckerdatei:");
    EXPECT_EQ(s.text(3, 22, 15), cp("Etikettengröße:"));
    EXPECT_EQ(s.text(19, 22, 12), " 89,0 * 23,4");
    EXPECT_EQ(s.text(45, 20, 14), "Artikelnummer:");
    EXPECT_EQ(s.text(45, 21, 6), "Menge:");
    EXPECT_EQ(s.text(45, 22, 6), "Preis:");
    // Compares the whole path, so the test directory's path must be short enough to be shown
    // uncut, in columns 9 to 43.
    EXPECT_EQ(s.text(9, 20, static_cast<int>(d.pfad.size())), d.pfad);
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(s.hinter(x, 25), 7);
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(s.vorder(x, 20), 15);
}

TEST(MainScreen, AnyStoredDataPathGivesWayToTheWorkingDirectory) {
    Verzeichnis d;
    Optionen o;
    o.pfad = "/irgendwo/anders";
    schreibe(d / "druck.opt", o.bytes());
    auto e = test::lauf(d.pfad, {});
    // One cell more than the path, to see that a blank follows it and nothing else is left there.
    EXPECT_EQ(e.ende.text(9, 20, static_cast<int>(d.pfad.size()) + 1), d.pfad + " ");
}

// The cut is marked and falls on a separator where one is in reach, so that
// whole names stay; a name longer than its room keeps its end.
TEST(MainScreen, LongPathsAreCutAtTheFrontBeforeTheArticleField) {
    Verzeichnis d;
    std::string tief = (std::filesystem::path(d.pfad) / "ein-recht-langer-ordnername" / "und-noch-einer-darunter").string();
    std::filesystem::create_directories(tief);
    const struct {
        const char *treiber, *gezeigt;
    } faelle[] = {
        {"/ein/recht/langer/pfad/zum/arbeitsverzeichnis/beispiel/pcl5.drv", ".../beispiel/pcl5.drv      "},
        {"ein-treiber-mit-einem-sehr-langen-namen.drv", "...em-sehr-langen-namen.drv"},
    };
    for (const auto& f : faelle) {
        Optionen o;
        o.treiber = f.treiber;
        schreibe(tief + "/druck.opt", o.bytes());
        auto e = test::lauf(tief, {});
        EXPECT_EQ(e.ende.text(45, 20, 14), "Artikelnummer:");
        EXPECT_EQ(e.ende.text(44, 21, 7), " Menge:");
        // 35 columns: three dots, the separator, the 23 letters of the last directory and 8
        // blanks. The directory before it has 27 letters and cannot fit in those 8, so it goes as
        // a whole.
        EXPECT_EQ(e.ende.text(9, 20, 35), "..." + std::string(1, DATEI_TRENNER) + "und-noch-einer-darunter" + std::string(8, ' '));
        // The driver has 27 columns, 17 to 43. The first name is cut at a separator and padded
        // with 6 blanks; the second has none, so its last 24 characters follow the dots.
        EXPECT_EQ(e.ende.text(17, 21, 27), f.gezeigt) << f.treiber;
    }
}
