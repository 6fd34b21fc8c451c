// A dBASE table of articles for the benchmarks that print from a file.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace messen {

inline std::string le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// `saetze` records of article number (5), price (6) and quantity (3), each
// of quantity `menge_je_satz` (0 to 999).
inline std::string artikeltabelle(int saetze, int menge_je_satz) {
    const std::pair<const char*, int> felder[] = {{"ARTNR", 5}, {"PREIS", 6}, {"MENGE", 3}};
    std::string b(32, '\0');
    b[0] = 3;
    b.replace(4, 2, le16(saetze));
    b.replace(8, 2, le16(32 * 3 + 33));
    b.replace(10, 2, le16(1 + 5 + 6 + 3));
    for (auto [name, laenge] : felder) {
        std::string d(32, '\0');
        d.replace(0, std::strlen(name), name);
        d[11] = 'C';
        d[16] = static_cast<char>(laenge);
        b += d;
    }
    b += '\r';
    char satz[32];
    for (int k = 1; k <= saetze; ++k) {
        std::snprintf(satz, sizeof satz, " %05d%6.2f%3d", k % 100000, (k % 1000) / 10.0, menge_je_satz);
        b += satz;
    }
    return b + '\x1a';
}

}  // namespace messen
