// Code page 437: the one table from byte to Unicode and its reverse.
//
// Every byte the program shows goes through `zeichen`; every letter typed on a
// Unicode terminal goes back through `byte_von`. Bytes below 0x20 and 0x7F are
// the PC's glyphs (smileys, arrows, the house), never control characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace cp437 {

// The table, as the PC character generator draws it.
inline constexpr std::array<char32_t, 256> zeichen = {
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// The reverse: the byte that shows a Unicode character, or -1 when code page 437
// has none. Printable ASCII maps to itself; the glyphs of the control range are
// not taken back (a typed U+263A is no reason to put a byte 1 into a field).
constexpr int byte_von(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
    for (int b = 0x80; b < 0x100; ++b)
        if (zeichen[static_cast<std::size_t>(b)] == c) return b;
    if (c == U'\u03B2') return 0xE1;  // beta, drawn like the sharp s
    return -1;
}

// Decodes one UTF-8 sequence starting at s[i]; advances i. Returns U+FFFD on
// a malformed sequence.
constexpr char32_t utf8_lesen(const char* s, std::size_t n, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int folge = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (folge < 0) return U'\uFFFD';
    char32_t c = b & (0x3F >> folge);
    for (int k = 0; k < folge; ++k) {
        if (i >= n || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return U'\uFFFD';
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}

// Appends the UTF-8 form of one character of the table (all lie below U+10000).
inline void utf8_anfuegen(std::string& u, char32_t c) {
    if (c < 0x80) {
        u += static_cast<char>(c);
    } else if (c < 0x800) {
        u += static_cast<char>(0xC0 | (c >> 6));
        u += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        u += static_cast<char>(0xE0 | (c >> 12));
        u += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        u += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Code page 437 bytes as UTF-8, for texts that leave the program as names
// (the title of a print job). Bytes below 0x80 stay as they are.
inline std::string als_utf8(const std::string& cp) {
    std::string u;
    for (unsigned char b : cp) utf8_anfuegen(u, b < 0x80 ? b : zeichen[b]);
    return u;
}

// A German text of the source, turned into code page 437 at compile time.
template <std::size_t N>
struct Text {
    char c[N] = {};
    consteval Text(const char (&utf8)[N]) {
        std::size_t aus = 0;
        for (std::size_t i = 0; i < N - 1;) {
            int b = byte_von(utf8_lesen(utf8, N - 1, i));
            if (b < 0) throw std::logic_error("character outside code page 437");
            c[aus++] = static_cast<char>(b);
        }
    }
};

template <Text T>
struct Ablage {
    static constexpr Text wert = T;
};

}  // namespace cp437

// "Etikettengröße:"_cp is the code page 437 form of the text, a static byte string.
template <cp437::Text T>
constexpr const char* operator""_cp() {
    return cp437::Ablage<T>::wert.c;
}
