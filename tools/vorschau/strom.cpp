/*
 * Splits a printer stream into commands, parameters and data by moving one read position forward.
 * The constructor files the control sequences under their first byte, and befehl() searches the
 * list for the current byte. After a match the caller takes what belongs to the command with
 * byte(), daten() or zahl(), which throw Fehler when the stream does not hold it.
 * pruefe_kernbefehle() looks at the driver alone and refuses empty or equal sequences.
 */
#include "tools/vorschau/strom.h"

#include <algorithm>

namespace vorschau {

Leser::Leser(const Treiber& t, const Strom& strom, std::initializer_list<int> offsets,
             std::initializer_list<std::pair<int, const std::string*>> weitere)
    : strom_(strom.bytes), abgeben_(strom.abgeben), abgabe_schritt_(strom.abgabe_schritt), abgabe_bei_(abgabe_schritt_) {
    for (const auto& [code, bytes] : weitere)
        if (!bytes->empty()) nach_erstem_byte_[static_cast<unsigned char>((*bytes)[0])].push_back({code, bytes});
    for (int offset : offsets) {
        const std::string& s = t.S(offset);
        if (s.empty()) continue;
        // Only a pointer into the driver's slots is kept, so the Treiber must outlive this reader.
        nach_erstem_byte_[static_cast<unsigned char>(s[0])].push_back({offset, &s});
    }
    // With AB and ABC both listed, ABC must be tried first or it would never be found. The stable
    // sort keeps `weitere` ahead of slots of equal length.
    for (auto& liste : nach_erstem_byte_)
        std::stable_sort(liste.begin(), liste.end(),
                         [](const Sequenz& a, const Sequenz& b) { return a.bytes->size() > b.bytes->size(); });
}

int Leser::befehl() {
    if (pos_ >= abgabe_bei_) {
        if (abgeben_) abgeben_();
        abgabe_bei_ = pos_ + abgabe_schritt_;
    }
    // Reads the current byte unchecked, so call this only while am_ende() is false.
    for (const Sequenz& s : nach_erstem_byte_[byte_an(pos_)]) {
        if (strom_.compare(pos_, s.bytes->size(), *s.bytes) != 0) continue;
        pos_ += s.bytes->size();
        return s.offset;
    }
    return 0;
}

void Leser::fehler(const std::string& text, std::size_t an) const {
    throw Fehler(text + " (an Byte " + std::to_string(an) + " des Druckstroms)");
}

unsigned char Leser::byte(const char* was) {
    if (am_ende()) fehler(std::string("Der Druckstrom endet mitten im Befehl „") + was + "“", pos_);
    return byte_an(pos_++);
}

std::size_t Leser::daten(std::size_t n, const char* was) {
    // Subtracting cannot wrap while pos_ is within the stream; pos_ + n could for a huge n.
    if (strom_.size() - pos_ < n)
        fehler(std::string("Der Druckstrom endet mitten in den Daten des Befehls „") + was + "“: " + std::to_string(n) +
                   " Bytes angekündigt, " + std::to_string(strom_.size() - pos_) + " vorhanden",
               pos_);
    std::size_t start = pos_;
    pos_ += n;
    return start;
}

long Leser::zahl(char buchstabe, const char* was) {
    std::size_t start = pos_;
    bool minus = !am_ende() && strom_[pos_] == '-';
    if (minus) ++pos_;
    long wert = 0;
    int ziffern = 0;
    // Nine digits fit a 32-bit long. A tenth stays unread and fails the test for the closing
    // letter.
    while (!am_ende() && strom_[pos_] >= '0' && strom_[pos_] <= '9' && ziffern < 9) {
        wert = wert * 10 + (strom_[pos_++] - '0');
        ++ziffern;
    }
    if (ziffern == 0 || am_ende() || strom_[pos_] != buchstabe)
        fehler(std::string("Nach dem Befehl „") + was + "“ fehlt eine Zahl mit „" + buchstabe + "“", start);
    ++pos_;
    // The program sends 16-bit numbers; a larger one is not from it.
    if (minus) wert = -wert;
    if (wert < -32768 || wert > 32767)
        fehler(std::string("Die Zahl ") + std::to_string(wert) + " nach dem Befehl „" + was + "“ ist zu groß", start);
    return wert;
}

void pruefe_kernbefehle(const Treiber& t, std::initializer_list<std::pair<int, const char*>> befehle) {
    for (auto a = befehle.begin(); a != befehle.end(); ++a) {
        if (t.S(a->first).empty())
            throw Fehler(std::string("Die Treiberdatei hat keinen Befehl für ") + a->second + " (Stelle " +
                         std::to_string(a->first) + "): ein solcher Druckstrom lässt sich nicht zurücklesen");
        // Only equal sequences clash; where one merely begins another, befehl() takes the longer.
        for (auto b = befehle.begin(); b != a; ++b)
            if (t.S(a->first) == t.S(b->first))
                throw Fehler(std::string("In der Treiberdatei sind die Befehle für ") + b->second + " und " + a->second +
                             " gleich: ein solcher Druckstrom lässt sich nicht zurücklesen");
    }
}

}  // namespace vorschau
