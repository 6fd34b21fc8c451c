// The Windows console back end's translation of keys and cells, as tables.
#include <gtest/gtest.h>

#include "platform/console_map.h"

using konsole::Tastenereignis;

namespace {

// The console's attribute bits, spelled out so that the table reads as the
// console documents them.
constexpr std::uint16_t VB = 0x01, VG = 0x02, VR = 0x04, VH = 0x08;  // text: blue, green, red, bright
// The text bits shifted left by four. There is no bright background among them, since no row of
// the table expects one.
constexpr std::uint16_t HB = 0x10, HG = 0x20, HR = 0x40;             // background

// An event holds key down or up, the virtual key, the scan code and the character. The expected
// code has the scan code in its high byte and the code page 437 character in its low byte, so "a"
// on key 0x1E gives 0x1E61. No value means that the event yields no key.
struct Tastenfall {
    const char* was;
    Tastenereignis ereignis;
    std::optional<std::uint16_t> code;
};

// Most rows simply join scan code and character; the others hold the exceptions. F12 has scan code
// 0x58 but must give 0x86. An arrow key without a scan code gets it from its virtual key, and a
// pasted "k" gets the 0x25 of its key. A pasted "ü" keeps 0 there and arrives as 0x0081, which is
// still a key.
const Tastenfall tastenfaelle[] = {
    {"Up", {true, konsole::vk::hoch, 0x48, 0}, 0x4800},
    {"Down", {true, konsole::vk::runter, 0x50, 0}, 0x5000},
    {"Left", {true, konsole::vk::links, 0x4B, 0}, 0x4B00},
    {"Right", {true, konsole::vk::rechts, 0x4D, 0}, 0x4D00},
    {"PgUp", {true, konsole::vk::bild_auf, 0x49, 0}, 0x4900},
    {"PgDn", {true, konsole::vk::bild_ab, 0x51, 0}, 0x5100},
    {"Home", {true, konsole::vk::pos1, 0x47, 0}, 0x4700},
    {"End", {true, konsole::vk::ende, 0x4F, 0}, 0x4F00},
    {"Ins", {true, konsole::vk::einfg, 0x52, 0}, 0x5200},
    {"Del", {true, konsole::vk::entf, 0x53, 0}, 0x5300},
    {"F1", {true, konsole::vk::f1, 0x3B, 0}, 0x3B00},
    {"F10", {true, konsole::vk::f10, 0x44, 0}, 0x4400},
    {"F12", {true, konsole::vk::f12, 0x58, 0}, 0x8600},
    {"Down from a remote console without scan code", {true, konsole::vk::runter, 0, 0}, 0x5000},
    {"Enter", {true, 0x0D, 0x1C, u'\r'}, 0x1C0D},
    {"keypad Enter", {true, 0x0D, 0x1C, u'\r'}, 0x1C0D},
    {"Esc", {true, 0x1B, 0x01, 27}, 0x011B},
    {"Backspace", {true, 0x08, 0x0E, 8}, 0x0E08},
    {"a", {true, 'A', 0x1E, u'a'}, 0x1E61},
    {"Z on a German keyboard keeps the key's scan code", {true, 'Z', 0x15, u'Z'}, 0x155A},
    {"blank", {true, 0x20, 0x39, u' '}, 0x3920},
    {"keypad 8 with NumLock", {true, 0x68, 0x48, u'8'}, 0x4838},
    {"ä becomes its code page 437 byte", {true, 0xDE, 0x28, u'ä'}, 0x2884},
    {"Ö", {true, 0xC0, 0x27, u'Ö'}, 0x2799},
    {"ß", {true, 0xDB, 0x0C, u'ß'}, 0x0CE1},
    {"§ is drawn only by a control byte, which typing never gives", {true, '3', 0x04, u'§'}, std::nullopt},
    {"AltGr+Q gives @ on its key", {true, 'Q', 0x10, u'@'}, 0x1040},
    {"Ctrl+A", {true, 'A', 0x1E, 1}, 0x1E01},
    {"pasted letter without scan code", {true, 0, 0, u'k'}, 0x256B},
    {"pasted ü without scan code", {true, 0, 0, u'ü'}, 0x0081},
    {"key released", {false, 'A', 0x1E, u'a'}, std::nullopt},
    {"Shift alone", {true, konsole::vk::shift, 0x2A, 0}, std::nullopt},
    {"euro sign: not in code page 437", {true, 'E', 0x12, u'€'}, std::nullopt},
    {"half of a surrogate pair", {true, 0, 0, static_cast<char16_t>(0xD83D)}, std::nullopt},
};

// A screen cell of code page 437 byte and PC attribute, with the UTF-16 character and the console
// attribute it must become. The leading :: picks the program's own Zelle, not the one of konsole.
struct Zellfall {
    const char* was;
    ::Zelle zelle;
    konsole::Zelle konsole;
};

// The colour bits keep their places, so 0x1E stays bright + red + green on blue. Only the top bit
// is dropped: 0xF0 gives the same as 0x70. Control bytes turn into the pictures the PC draws for
// them, except byte 0, which turns into a blank.
const Zellfall zellfaelle[] = {
    {"white on black", {'A', 0x07}, {u'A', VR | VG | VB}},
    {"PC blue text is the console's blue", {'x', 0x01}, {u'x', VB}},
    {"PC red text is the console's red", {'x', 0x04}, {u'x', VR}},
    {"yellow (bright brown) on blue", {'x', 0x1E}, {u'x', VH | VR | VG | HB}},
    {"bright white on red", {'x', 0x4F}, {u'x', VH | VR | VG | VB | HR}},
    {"black on cyan", {'x', 0x30}, {u'x', HG | HB}},
    {"light grey background", {'x', 0x70}, {u'x', HR | HG | HB}},
    {"a set blink bit is not a bright background", {'x', 0xF0}, {u'x', HR | HG | HB}},
    {"frame corner", {0xDA, 0x70}, {u'┌', HR | HG | HB}},
    {"frame edge", {0xC4, 0x07}, {u'─', 0x07}},
    {"umlaut", {0x94, 0x07}, {u'ö', 0x07}},
    {"sharp s", {0xE1, 0x07}, {u'ß', 0x07}},
    {"byte 1 is the smiley, not a control character", {0x01, 0x07}, {u'☺', 0x07}},
    {"byte 0x7F is the house", {0x7F, 0x07}, {u'⌂', 0x07}},
    {"byte 0 shows blank", {0x00, 0x07}, {u' ', 0x07}},
    {"full block", {0xDB, 0x07}, {u'█', 0x07}},
    {"non-breaking space", {0xFF, 0x07}, {u'\u00A0', 0x07}},
};

}  // namespace

TEST(ConsoleMap, KeyEventsBecomePcKeyCodes) {
    // The optional values are compared whole, so a code where none is expected fails as a wrong
    // code does.
    for (const auto& f : tastenfaelle) EXPECT_EQ(konsole::pc_taste(f.ereignis), f.code) << f.was;
}

TEST(ConsoleMap, CellsBecomeConsoleCellsInThePcColourOrder) {
    for (const auto& f : zellfaelle) {
        auto k = konsole::zelle_von(f.zelle);
        // As integers, so that a failure prints the character codes as numbers.
        EXPECT_EQ(static_cast<int>(k.zeichen), static_cast<int>(f.konsole.zeichen)) << f.was;
        EXPECT_EQ(k.attribut, f.konsole.attribut) << f.was;
    }
}
