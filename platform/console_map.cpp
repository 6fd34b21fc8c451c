#include "platform/console_map.h"

#include <cstddef>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace konsole {

Zelle zelle_von(::Zelle z) {
    // The bits of a PC attribute are the console's; bit 7, blinking on the PC
    // and a bright background on the console, is never set by this program.
    return {static_cast<char16_t>(cp437::zeichen[z.zeichen]), static_cast<std::uint16_t>(z.farbe & 0x7F)};
}

namespace {

struct OhneZeichen {
    std::uint16_t vk;
    std::uint16_t code;
};

// Keys without a character, by virtual key: the console's scan code for them
// is the PC's, but a remote or pasted event may come without one.
constexpr OhneZeichen ohne_zeichen[] = {
    {vk::hoch, TASTE_HOCH},         {vk::runter, TASTE_RUNTER}, {vk::links, TASTE_LINKS},
    {vk::rechts, TASTE_RECHTS},     {vk::bild_auf, TASTE_BILD_AUF}, {vk::bild_ab, TASTE_BILD_AB},
    {vk::pos1, TASTE_POS1},         {vk::ende, TASTE_ENDE},     {vk::einfg, TASTE_EINFG},
    {vk::entf, TASTE_ENTF},         {vk::f11, 0x8500},           {vk::f12, 0x8600},
};

std::optional<std::uint16_t> taste_ohne_zeichen(std::uint16_t v) {
    if (v >= vk::f1 && v <= vk::f10) return static_cast<std::uint16_t>(TASTE_F1 + ((v - vk::f1) << 8));
    for (const auto& k : ohne_zeichen)
        if (k.vk == v) return k.code;
    return std::nullopt;
}

}  // namespace

std::optional<std::uint16_t> pc_taste(const Tastenereignis& e) {
    if (!e.gedrueckt) return std::nullopt;
    if (e.zeichen == 0) return taste_ohne_zeichen(e.vk);
    // Enter, Esc and Backspace have one code on the PC whichever key gave them
    // (the keypad's Enter too): the program compares whole codes for them.
    if (e.zeichen == u'\r') return TASTE_ENTER;
    if (e.zeichen == 27) return TASTE_ESC;
    if (e.zeichen == 8) return TASTE_RUECK;
    if (e.zeichen >= 0xD800 && e.zeichen <= 0xDFFF) return std::nullopt;  // half of a pair: not in code page 437
    int byte = e.zeichen < 0x20 ? e.zeichen : cp437::byte_von(e.zeichen);
    if (byte < 0) return std::nullopt;
    std::uint16_t scan = e.scan & 0xFF;
    // Pasted text and some remote consoles give no scan code: take the one the
    // US keyboard has for the character (a control character sits on its letter).
    if (scan == 0) {
        int auf_taste = byte < 0x20 ? byte + 0x60 : byte;
        if (auf_taste < 128) scan = taste_scan_von_ascii[static_cast<std::size_t>(auf_taste)];
    }
    return static_cast<std::uint16_t>((scan << 8) | byte);
}

}  // namespace konsole
