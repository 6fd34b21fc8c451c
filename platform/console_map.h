// What the Windows console back end translates, kept free of the system's
// headers so that the tables can be checked on any system.
//
// The console is the PC text screen's descendant: a cell holds a UTF-16
// character and an attribute whose colour bits lie in the PC's order (blue 1,
// green 2, red 4, bright 8; the background the same four bits higher). Its key
// events carry the keyboard's scan code, so a key becomes the code the PC
// keyboard service would have given for it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/screen.h"

namespace konsole {

struct Zelle {
    char16_t zeichen;
    std::uint16_t attribut;
    bool operator==(const Zelle&) const = default;
};

// The console cell showing one screen cell: its byte through the code page 437
// table, its PC colour pair as the console attribute.
Zelle zelle_von(::Zelle z);

// The part of a console key event that decides the key.
struct Tastenereignis {
    bool gedrueckt;          // bKeyDown
    std::uint16_t vk;        // wVirtualKeyCode
    std::uint16_t scan;      // wVirtualScanCode
    char16_t zeichen;        // uChar.UnicodeChar
};

// The PC key code of the event; none for a key release, a key on its own such
// as Shift, or a character that code page 437 cannot show.
std::optional<std::uint16_t> pc_taste(const Tastenereignis& e);

// Virtual key codes of the keys that deliver no character (the console's own
// numbers, repeated here so that this file needs no system header).
namespace vk {
inline constexpr std::uint16_t bild_auf = 0x21, bild_ab = 0x22, ende = 0x23, pos1 = 0x24, links = 0x25,
                               hoch = 0x26, rechts = 0x27, runter = 0x28, einfg = 0x2D, entf = 0x2E,
                               f1 = 0x70, f10 = 0x79, f11 = 0x7A, f12 = 0x7B, shift = 0x10;
}

}  // namespace konsole
