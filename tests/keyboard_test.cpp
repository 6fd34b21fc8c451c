// The key handler and the field editor, on the cell screen directly.
#include <gtest/gtest.h>

#include <cstring>

#include "frame/frame.h"
#include "haupt/haupt.h"
#include "platform/screen.h"
#include "tests/harness.h"

using namespace test;

namespace {

// Types `tasten` into a field of `breite` cells at column 10 of row 5 that
// shows `vorher`, between two frame cells; gives the field's value. The frame
// cells must stay as they were.
std::string eingetippt(const std::vector<std::uint16_t>& tasten, const char* vorher = "", int breite = 24,
                       int start = 9) {
    // The editor reads its keys from this script, so each call loads its own list and rewinds
    // `naechste`; a position left by an earlier case would start in the middle.
    skript::tasten = tasten;
    skript::naechste = 0;
    scr_hintergrund(7);
    scr_loesche_bild();
    zeile(9, 5, "|", 7);
    zeile(static_cast<int16>(10 + breite), 5, "|", 7);
    zeile(10, 5, vorher, 7);
    // With the default `start` of 9 the cursor begins on column 10, the field's first cell.
    eingabe(static_cast<int16>(start), 5, 10, static_cast<int16>(breite));
    // Each cell read back takes two bytes, the character first, so `rand[0]` and `rand[2]` are the
    // two frame characters.
    std::uint8_t rand[4];
    scr_lese(9, 5, 9, 5, rand);
    scr_lese(10 + breite, 5, 10 + breite, 5, rand + 2);
    EXPECT_EQ('|', rand[0]) << "left of the field";
    EXPECT_EQ('|', rand[2]) << "right of the field";
    // Must hold the widest field plus its closing 0; the tests go up to 24 cells.
    char wert[32];
    feld_lesen(10, 5, breite, wert);
    return wert;
}

}  // namespace

// Feeds one key per row to `tastatur` and checks the state it leaves. Up and down move `markiert`
// by one, RETURN, Esc, PgDn and PgUp leave 1 to 4 in `s_gewaehlt`, and left, right and a plain
// letter change neither.
TEST(Keyboard, MapChangesTheSelectionState) {
    struct Fall {
        std::uint16_t taste;
        int menu, wahl, gewaehlt, neu;
    } faelle[] = {
        {RE, 0, 1, 0, 0},  {LI, 0, 1, 0, 0},  {AB, 0, 2, 0, 0},    {AUF, 0, 0, 0, 0},
        {RET, 0, 1, 1, 0}, {ESC, 0, 1, 2, 0}, {PGDN, 0, 1, 3, 0},  {PGUP, 0, 1, 4, 0},
        {taste_von_zeichen('a'), 0, 1, 0, 0},
    };
    for (const auto& f : faelle) {
        // The state is global, so every row starts afresh. The bar starts at 1 to leave room both
        // ways: AUF gives 0, AB gives 2.
        menuleiste.menu = 0, auswahl.markiert = 1, auswahl.s_gewaehlt = 0, menuleiste.neu = 0;
        skript::tasten = {f.taste};
        skript::naechste = 0;
        tastatur();
        EXPECT_EQ(menuleiste.menu, f.menu) << std::hex << f.taste;
        EXPECT_EQ(auswahl.markiert, f.wahl) << std::hex << f.taste;
        EXPECT_EQ(auswahl.s_gewaehlt, f.gewaehlt) << std::hex << f.taste;
        EXPECT_EQ(menuleiste.neu, f.neu) << std::hex << f.taste;
        EXPECT_EQ(static_cast<std::uint16_t>(auswahl.keyab), f.taste);
    }
}

// In the arrow row, "ab" fills cells 0 and 1, AUF puts its 0 in cell 2, and the "c" lands behind
// it, so reading back stops at "ab".
TEST(Keyboard, FieldEditorOverwritesAndEndsOnEnterOrEsc) {
    struct Fall {
        const char* name;
        std::vector<std::uint16_t> tasten;
        const char* vorher;
        const char* wert;
        int keya;
    } faelle[] = {
        {"typing", tippe("abc\r"), "", "abc", 0},
        {"left then a character overwrites the one before", tippe("ab") + keys({LI}) + tippe("X\r"), "", "aX", 0},
        {"backspace does the same", tippe("ab") + keys({TASTE_RUECK}) + tippe("Y\r"), "", "aY", 0},
        {"an arrow writes a 0 that ends the text", tippe("ab") + keys({AUF}) + tippe("c\r"), "", "ab", 0},
        {"overwriting keeps what stands right of it", tippe("12\r"), "000099", "120099", 0},
        {"Esc ends the edit and keeps what was typed", tippe("zz") + keys({ESC}), "", "zz", 0x011B},
        {"right skips a cell", tippe("a") + keys({RE}) + tippe("b\r"), "------", "a-b---", 0},
    };
    for (const auto& f : faelle) {
        auswahl.markiert = 5;
        EXPECT_EQ(eingetippt(f.tasten, f.vorher, 6), f.wert) << f.name;
        // `keya` tells how the edit ended: 0 after Enter, the key's own code after Esc.
        EXPECT_EQ(static_cast<std::uint16_t>(auswahl.keya), f.keya) << f.name;
    }
    // The arrow also moved the dialog's selection.
    auswahl.markiert = 5;
    eingetippt(tippe("ab") + keys({AUF}) + tippe("c\r"));
    EXPECT_EQ(auswahl.markiert, 4);
}

// The cursor stays on the field's cells, whatever the keys: what is typed
// past the last cell is dropped, and the cells beside the field keep what
// they show (checked in `eingetippt`).
TEST(Keyboard, FieldEditorNeverLeavesItsField) {
    // Six cells at column 10 end at column 15. A start of 14 puts the cursor there, two rights
    // leave it there, "a" fills the cell and "b" is dropped. A start of 30 is pulled back to the
    // same cell.
    struct Fall {
        const char* name;
        std::vector<std::uint16_t> tasten;
        const char* vorher;
        int start;  // the cursor starts one column right of it
        const char* wert;
    } faelle[] = {
        {"a long text fills the field and the rest is dropped", tippe("Kaffeebecher\r"), "", 9, "Kaffee"},
        {"left on the first cell stays there", keys({LI, LI}) + tippe("300\r"), "000036", 9, "300036"},
        {"backspace on the first cell stays there", keys({TASTE_RUECK}) + tippe("7\r"), "000036", 9, "700036"},
        {"right on the last cell stays there", keys({RE, RE}) + tippe("ab\r"), "000000", 14, "00000a"},
        {"a full field: backspace goes back to its last cell", tippe("123456") + keys({TASTE_RUECK}) + tippe("9\r"),
         "", 9, "123459"},
        {"a start beyond the field begins on its last cell", tippe("x\r"), "000000", 30, "00000x"},
        {"the file query's field of 24", tippe("abcdefghijklmnopqrstuvwxyz\r"), "", 9, "abcdefghijklmnopqrstuvwx"},
    };
    for (const auto& f : faelle) {
        // The width follows from the expected value: 24 only for a text of 24 characters,
        // otherwise 6. A row for another width needs a change here.
        const int breite = std::strlen(f.wert) == 24 ? 24 : 6;
        EXPECT_EQ(eingetippt(f.tasten, f.vorher, breite, f.start), f.wert) << f.name;
    }
}

TEST(Keyboard, WandelStopsAtTheFirstBlankAndSeesStars) {
    struct Fall {
        const char* zellen;
        const char* wert;
        int quer;
    } faelle[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX", 0},
        {"AB CD                   ", "AB", 0},
        {"*.dbf                   ", "*.dbf", 1},
        {"                        ", "", 0},
    };
    for (const auto& f : faelle) {
        // Input and result share this buffer: 24 pairs of character and attribute go in, and
        // `wandel` packs the characters to the front and closes them with a 0.
        std::uint8_t paare[48];
        for (int i = 0; i < 24; ++i) paare[2 * i] = static_cast<std::uint8_t>(f.zellen[i]), paare[2 * i + 1] = 0x70;
        // Cleared for each row, or the 1 from the "*.dbf" row could carry over into the blank row,
        // which expects 0.
        auswahl.quer = 0;
        wandel(paare, 24);
        EXPECT_STREQ(reinterpret_cast<char*>(paare), f.wert);
        EXPECT_EQ(auswahl.quer, f.quer) << f.zellen;
    }
}

// Leading blanks and a sign are accepted, the first other character ends the number, and no digits
// give 0. Values out of range stop at the limits: 2147483648 becomes `INT32_MAX`, while
// -2147483648 still fits exactly. In "214748364 8" the blank ends the number just before the digit
// that would overflow it.
TEST(Keyboard, DecimalParse) {
    struct Fall {
        const char* text;
        int32 wert;
    } faelle[] = {
        {"000042", 42},   {"  17", 17},     {"-3", -3},          {"+5", 5},
        {"123abc", 123},  {"abc", 0},       {"", 0},             {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN}, {"2147483647", INT32_MAX}, {"2147483648", INT32_MAX},
        {"-2147483647", -INT32_MAX}, {"-2147483648", INT32_MIN}, {"214748364 8", 214748364},
    };
    for (const auto& f : faelle) EXPECT_EQ(zahl(f.text), f.wert) << f.text;
}
