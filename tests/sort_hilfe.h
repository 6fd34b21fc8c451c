// Helpers of the sort tests: the slow bubble sort that the fast sort must
// match, run on a copy of the file in memory, and a writer of dBASE tables.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/sortierung.h"

namespace test {

// The bytes a line-oriented read takes from the file at `stelle`: at most
// `laenge` of them, ending after a line feed; nothing beyond the end.
inline std::string zeilenweise_lesen(const std::string& datei, long long stelle, int laenge) {
    std::string t;
    for (long long i = 0; i < laenge && stelle + i < static_cast<long long>(datei.size()); ++i) {
        t += datei[static_cast<std::size_t>(stelle + i)];
        if (t.back() == '\n') break;
    }
    return t;
}

// The sort the way the old program did it on the file itself: passes over
// all neighbouring pairs, each pair read again from the file, the key parts
// joined as C strings and compared with strcmp, a pair exchanged in the file
// when it is out of order, until a pass exchanges nothing. Meant for layouts
// whose key parts lie within their records.
inline void blasensortieren(std::string& datei, const sortierung::Auftrag& a) {
    const long long sl = a.sl;
    const long long sz = sortierung::satzzahl(a.anzahl, a.bas, a.sl, static_cast<long long>(datei.size()));
    auto schluessel = [&](long long satz) {
        std::string sobe;  // part 1, with parts 2 and 3 appended
        for (const auto& t : a.teile)
            sobe += zeilenweise_lesen(datei, satz + t.pos, t.laenge).c_str();
        return sobe;
    };
    bool tausch = true;
    while (tausch) {
        tausch = false;
        long long basis = a.bas;
        for (long long i = 0; i < sz - 1; ++i, basis += sl) {
            std::string satz1 = datei.substr(static_cast<std::size_t>(basis), static_cast<std::size_t>(sl));
            std::string satz2 = datei.substr(static_cast<std::size_t>(basis + sl), static_cast<std::size_t>(sl));
            int c = std::strcmp(schluessel(basis).c_str(), schluessel(basis + sl).c_str());
            if (a.aufsteigend ? c > 0 : c < 0) {
                datei.replace(static_cast<std::size_t>(basis), static_cast<std::size_t>(sl), satz2);
                datei.replace(static_cast<std::size_t>(basis + sl), static_cast<std::size_t>(sl), satz1);
                tausch = true;
            }
        }
    }
}

// A dBASE table with character fields of the given lengths: the 32-bit record
// count, the header with its terminator, the records (a blank as deletion
// flag, then the fields), the end-of-file byte.
inline std::string dbase_tabelle(const std::vector<int>& laengen, const std::vector<std::vector<std::string>>& saetze) {
    auto le16 = [](std::string& s, int v) { s += static_cast<char>(v & 0xFF), s += static_cast<char>((v >> 8) & 0xFF); };
    int kopf = 32 * static_cast<int>(laengen.size()) + 33, sl = 1;
    for (int l : laengen) sl += l;
    std::string t(1, '\x03');
    t += "\x7b\x01\x01";
    std::uint32_t n = static_cast<std::uint32_t>(saetze.size());
    for (int i = 0; i < 4; ++i) t += static_cast<char>((n >> (8 * i)) & 0xFF);
    le16(t, kopf);
    le16(t, sl);
    t += std::string(20, '\0');
    for (std::size_t k = 0; k < laengen.size(); ++k) {
        std::string d = "F" + std::to_string(k + 1);
        d.resize(11, '\0');
        d += 'C';
        d += std::string(4, '\0');
        d += static_cast<char>(laengen[k]);
        d += std::string(15, '\0');
        t += d;
    }
    t += '\x0d';
    for (const auto& s : saetze) {
        t += ' ';
        for (std::size_t k = 0; k < laengen.size(); ++k) {
            std::string f = k < s.size() ? s[k] : "";
            f.resize(static_cast<std::size_t>(laengen[k]), ' ');
            t += f;
        }
    }
    t += '\x1a';
    return t;
}

}  // namespace test
