// Data files for the tests of the readers, the browser and the file print:
// dBASE tables written by an independent writer (the dbfcreate and dbfadd
// tools of shapelib), tables made byte by byte for broken headers, and
// fixed-width ASCII files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/satz.h"
#include "frame/state.h"
#include "tests/harness.h"

namespace test {

struct Feld {
    std::string name;
    char typ;  // 's' text, 'n' number
    int breite, stellen = 0;
};

inline std::string le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// The same table as shapelib writes it, made here: for the Windows build,
// where the tools do not run. A test on POSIX holds it to the tools' bytes.
inline std::string eigene_tabelle(const std::vector<Feld>& felder, const std::vector<std::vector<std::string>>& saetze) {
    int satz = 1;
    for (const Feld& f : felder) satz += f.breite;
    std::string b(32, '\0');
    b[0] = 3, b[1] = 95, b[2] = 7, b[3] = 26;  // the tools' fixed date
    b.replace(4, 2, le16(static_cast<int>(saetze.size())));
    b.replace(8, 2, le16(32 * static_cast<int>(felder.size()) + 33));
    b.replace(10, 2, le16(satz));
    b[29] = 0x57;
    for (const Feld& f : felder) {
        std::string d(32, '\0');
        d.replace(0, f.name.size(), f.name);
        d[11] = f.typ == 'n' ? 'N' : 'C';
        d[16] = static_cast<char>(f.breite);
        d[17] = static_cast<char>(f.stellen);
        b += d;
    }
    b += '\r';
    for (const auto& s : saetze) {
        b += ' ';
        for (std::size_t i = 0; i < felder.size(); ++i) {
            const Feld& f = felder[i];
            std::string w = i < s.size() ? s[i] : "";
            if (f.typ == 'n') {
                char z[64];
                std::snprintf(z, sizeof z, "%*.*f", f.breite, f.stellen, std::atof(w.c_str()));
                w = z;
            }
            b += (w + std::string(static_cast<std::size_t>(f.breite), ' ')).substr(0, static_cast<std::size_t>(f.breite));
        }
    }
    return b + '\x1a';
}

inline std::string sh_wort(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline void befehl(const std::string& b) {
    int rc = std::system((b + " >/dev/null 2>&1").c_str());
    ASSERT_EQ(0, rc) << "failed: " << b << " (is shapelib installed? scripts/setup installs it)";
}

// Writes the table with shapelib's tools and returns its bytes.
inline std::string shapelib_tabelle(const std::string& datei, const std::vector<Feld>& felder,
                                    const std::vector<std::vector<std::string>>& saetze) {
#ifdef _WIN32
    std::string t = eigene_tabelle(felder, saetze);
    schreibe(datei, t);
    return t;
#endif
    // The tool adds ".dbf" to a name without it: the table is made under a
    // name of its own and then takes the name asked for.
    const std::string werk = datei + ".werk.dbf";
    std::string c = "dbfcreate " + sh_wort(werk);
    for (const Feld& f : felder)
        c += std::string(" -") + f.typ + " " + sh_wort(f.name) + " " + std::to_string(f.breite) +
             (f.typ == 'n' ? " " + std::to_string(f.stellen) : "");
    befehl(c);
    // dbfadd takes one record per call; a batch keeps big tables quick.
    std::string skript;
    for (const auto& s : saetze) {
        std::string a = "dbfadd " + sh_wort(werk);
        for (const auto& w : s) a += " " + sh_wort(w);
        skript += a + "\n";
    }
    if (!skript.empty()) {
        std::string sh = datei + ".sh";
        schreibe(sh, skript);
        befehl("sh " + sh_wort(sh));
        std::remove(sh.c_str());
    }
    befehl("mv " + sh_wort(werk) + " " + sh_wort(datei));
    return lies(datei);
}

// The articles most tests use: number, price, quantity.
inline const std::vector<Feld> artikelfelder = {{"ARTNR", 's', 6}, {"PREIS", 'n', 6, 2}, {"MENGE", 'n', 4}};

// A fixed-width ASCII file: each record as given, CR LF after it.
inline std::string ascii_text(const std::vector<std::string>& saetze, bool mit_ende = false) {
    std::string s;
    for (const auto& z : saetze) s += z + "\r\n";
    if (mit_ende) s += '\x1a';
    return s;
}

// A table made byte by byte: count, header length and record length as given,
// descriptors of the named fields, then the records as they stand.
inline std::string roh_tabelle(int anzahl, int kopf, int satz, const std::vector<std::pair<std::string, int>>& felder,
                               const std::string& daten) {
    std::string b(32, '\0');
    b[0] = 3;
    b.replace(4, 2, le16(anzahl));
    b.replace(8, 2, le16(kopf));
    b.replace(10, 2, le16(satz));
    for (const auto& [name, laenge] : felder) {
        std::string d(32, '\0');
        d.replace(0, name.size(), name);
        d[11] = 'C';
        d[16] = static_cast<char>(laenge);
        b += d;
    }
    b += '\r';
    return b + daten;
}

// Opens a file of the test as the data file, as the jobs do.
inline void dz_auf(const std::string& datei) {
    datenlage.dz = std::fopen(datei.c_str(), "rb");
    ASSERT_NE(nullptr, datenlage.dz) << datei;
}

}  // namespace test
