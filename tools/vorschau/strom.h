// Reading a printer stream the way a printer does: at each byte, the longest
// of the driver's control sequences that starts there is a command; any other
// byte is a character to print.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vorschau/vorschau.h"

namespace vorschau {

class Leser {
public:
    // `offsets`: the slots this renderer sends; `weitere`: sequences of the
    // printer's own that the stream may hold, each with its code, found before
    // a slot of the same bytes. Empty sequences send nothing and so are never
    // found.
    Leser(const Treiber& t, const Strom& strom, std::initializer_list<int> offsets,
          std::initializer_list<std::pair<int, const std::string*>> weitere = {});

    bool am_ende() const { return pos_ >= strom_.size(); }
    std::size_t stelle() const { return pos_; }
    // The offset of the slot that starts here (and steps over it), or 0.
    int befehl();
    // One byte that is not a command: the caller prints it or refuses it.
    unsigned char zeichen() { return byte_an(pos_++); }
    // The next byte, not read; -1 at the end.
    int naechstes() const { return am_ende() ? -1 : byte_an(pos_); }
    // A parameter byte of the command `was`.
    unsigned char byte(const char* was);
    // `n` bytes of data of the command `was`: where they start.
    std::size_t daten(std::size_t n, const char* was);
    // A decimal number (optional minus) closed by `buchstabe`, after the prefix `was`.
    long zahl(char buchstabe, const char* was);
    // Whether `bytes` come next; nothing is read.
    bool folgt(const std::string& bytes) const { return strom_.compare(pos_, bytes.size(), bytes) == 0; }
    // Steps over `n` bytes that `folgt` found.
    void weiter(std::size_t n) { pos_ += n; }

    [[noreturn]] void fehler(const std::string& text, std::size_t an) const;

private:
    unsigned char byte_an(std::size_t i) const { return static_cast<unsigned char>(strom_[i]); }
    std::string_view strom_;
    std::function<void()> abgeben_;
    std::size_t pos_ = 0, abgabe_schritt_, abgabe_bei_;
    struct Sequenz {
        int offset;
        const std::string* bytes;
    };
    std::array<std::vector<Sequenz>, 256> nach_erstem_byte_;  // longest first
};

// A position in picture pixels; beyond a billion pixels no picture is drawn.
inline std::int32_t pixel(long long wert, const Leser& l) {
    if (wert > (1LL << 30) || wert < -(1LL << 30)) l.fehler("Der Druckstrom reicht weiter, als ein Bild fassen kann", l.stelle());
    return static_cast<std::int32_t>(wert);
}

// A byte a page printer would put on paper as a character.
inline bool druckbar(unsigned char b) { return b >= 0x20 && b != 0x7F; }

// A byte that a dot-matrix printer takes as a control code outside a command:
// the 32 below the blank, DEL, and their upper copies 0x80 to 0x9F, as the
// printer takes them while its upper control codes are on.
inline bool nadel_steuerzeichen(unsigned char b) { return (b & 0x7F) < 0x20 || b == 0x7F; }

// The three commands that place things must be there and tell themselves apart,
// or the stream cannot be read back.
void pruefe_kernbefehle(const Treiber& t, std::initializer_list<std::pair<int, const char*>> befehle);

}  // namespace vorschau
