// The description language of driver files and its translation into the
// 530 bytes of a driver file; used by the tool drvbau and by its tests.
#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>
#include <istream>
#include <map>
#include <sstream>
#include <string>

namespace drvbau {

constexpr int dateilaenge = 530;
constexpr int titellaenge = 25;
constexpr int folge_max = 24;

// The slots the program reads, by offset (slot 75 is never read).
constexpr std::array<int, 15> slots = {25, 50, 100, 125, 150, 175, 200, 225, 250, 275, 300, 325, 350, 375, 400};

// The geometry bytes of a label block, in file order.
constexpr std::array<const char*, 10> blockwerte = {"hoehe", "hmax", "breitedruck", "ab", "zv",
                                                    "druckmax", "zvor", "zeiv", "tab0", "dm"};

inline const std::map<std::string, int> namen = {{"ESC", 27}, {"NUL", 0}, {"CR", 13}, {"LF", 10}, {"FF", 12}};

struct Fehler {
    int zeile;
    std::string text;
};

inline int zahl(const std::string& t, int zeile, int min, int max) {
    char* ende = nullptr;
    long v = std::strtol(t.c_str(), &ende, 0);
    if (t.empty() || *ende != '\0' || v < min || v > max)
        throw Fehler{zeile, "'" + t + "' ist keine Zahl von " + std::to_string(min) + " bis " + std::to_string(max)};
    return static_cast<int>(v);
}

// The bytes of a slot statement, after its offset.
inline std::string folge_lesen(std::istringstream& rest, int zeile) {
    std::string bytes;
    rest >> std::ws;
    while (rest.peek() != EOF) {
        if (rest.peek() == '"') {
            rest.get();
            std::string text;
            std::getline(rest, text, '"');
            if (rest.eof()) throw Fehler{zeile, "Text ohne schließendes Anführungszeichen"};
            bytes += text;
        } else {
            std::string wort;
            rest >> wort;
            auto n = namen.find(wort);
            bytes += static_cast<char>(n != namen.end() ? n->second : zahl(wort, zeile, 0, 255));
        }
        rest >> std::ws;
    }
    if (bytes.size() > folge_max) throw Fehler{zeile, "eine Sequenz hat höchstens 24 Bytes"};
    return bytes;
}

inline void slot(std::string& datei, std::istringstream& rest, int zeile) {
    std::string wort;
    rest >> wort;
    int offset = zahl(wort, zeile, 0, 475);
    bool bekannt = false;
    for (int s : slots) bekannt = bekannt || s == offset;
    if (!bekannt) throw Fehler{zeile, "keine Sequenz an Offset " + wort};
    std::string bytes = folge_lesen(rest, zeile);
    datei[static_cast<std::size_t>(offset)] = static_cast<char>(bytes.size());
    datei.replace(static_cast<std::size_t>(offset) + 1, bytes.size(), bytes);
}

inline void block(std::string& datei, std::istringstream& rest, int zeile) {
    std::string wort;
    rest >> wort;
    int groesse = zahl(wort, zeile, 0, 3);
    std::array<bool, 10> gesetzt{};
    while (rest >> wort) {
        auto gleich = wort.find('=');
        std::size_t i = 0;
        while (i < blockwerte.size() && wort.substr(0, gleich) != blockwerte[i]) ++i;
        if (gleich == std::string::npos || i == blockwerte.size()) throw Fehler{zeile, "unbekannter Wert '" + wort + "'"};
        datei[static_cast<std::size_t>(475 + 15 * groesse) + i] =
            static_cast<char>(zahl(wort.substr(gleich + 1), zeile, 0, 255));
        gesetzt[i] = true;
    }
    for (std::size_t i = 0; i < gesetzt.size(); ++i)
        if (!gesetzt[i]) throw Fehler{zeile, std::string("Block ohne ") + blockwerte[i]};
}

inline std::string bauen(std::istream& ein) {
    std::string datei(dateilaenge, '\0');
    std::string z;
    for (int zeile = 1; std::getline(ein, z); ++zeile) {
        bool im_text = false;
        for (std::size_t i = 0; i < z.size(); ++i) {
            if (z[i] == '"') im_text = !im_text;
            if (z[i] == '#' && !im_text) {
                z.resize(i);
                break;
            }
        }
        std::istringstream rest(z);
        std::string befehl;
        if (!(rest >> befehl)) continue;
        if (befehl == "titel") {
            std::string t;
            std::getline(rest >> std::ws, t);
            while (!t.empty() && (t.back() == ' ' || t.back() == '\r')) t.pop_back();
            datei.replace(0, std::min<std::size_t>(t.size(), titellaenge), t.substr(0, titellaenge));
        } else if (befehl == "slot") {
            slot(datei, rest, zeile);
        } else if (befehl == "block") {
            block(datei, rest, zeile);
        } else {
            throw Fehler{zeile, "unbekannte Anweisung '" + befehl + "'"};
        }
    }
    return datei;
}

}  // namespace drvbau

