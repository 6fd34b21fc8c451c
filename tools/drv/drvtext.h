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

#include "barcode/treiber.h"

namespace drvbau {

// The slots the program reads: every one of the file but the unread one.
inline bool ist_slot(int offset) {
    return offset >= treiber_erster_slot && offset <= treiber_letzter_slot && offset % treiber_slotabstand == 0 &&
           offset != slot_ungelesen;
}

// The geometry bytes of a label block, in file order.
constexpr std::array<const char*, treiber_blockwerte> blockwerte = {"hoehe", "hmax", "breitedruck", "ab", "zv",
                                                    "druckmax", "zvor", "zeiv", "tab0", "dm"};

// The block's value that a driver may leave out, in the block's unused bytes.
constexpr const char* textteilung = "textteilung";

// Z1 to Z4 are the number bytes of a label printer's patterns.
inline const std::map<std::string, int> namen = {{"ESC", 27}, {"NUL", 0}, {"CR", 13}, {"LF", 10}, {"FF", 12},
                                                 {"Z1", vorlage_zahl1},     {"Z2", vorlage_zahl1 + 1},
                                                 {"Z3", vorlage_zahl1 + 2}, {"Z4", vorlage_zahl1 + 3}};

// The printer kinds a driver names with "art".
inline const std::map<std::string, int> arten = {
    {"nadel", druckerart_nadel}, {"seite", druckerart_seite}, {"etikett", druckerart_etikett}};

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
    if (bytes.size() > treiber_folgenraum) throw Fehler{zeile, "eine Sequenz hat höchstens 24 Bytes"};
    return bytes;
}

// A sequence at `offset`: its length byte, then its bytes.
inline void folge_setzen(std::string& datei, int offset, const std::string& bytes) {
    datei[static_cast<std::size_t>(offset)] = static_cast<char>(bytes.size());
    datei.replace(static_cast<std::size_t>(offset) + 1, bytes.size(), bytes);
}

inline void slot(std::string& datei, std::istringstream& rest, int zeile) {
    std::string wort;
    rest >> wort;
    int offset = zahl(wort, zeile, 0, treiber_erster_block);
    if (!ist_slot(offset)) throw Fehler{zeile, "keine Sequenz an Offset " + wort};
    folge_setzen(datei, offset, folge_lesen(rest, zeile));
}

// A field of two bytes, the low one first.
inline void wort(std::string& datei, int offset, int wert) {
    datei[static_cast<std::size_t>(offset)] = static_cast<char>(wert & 0xFF);
    datei[static_cast<std::size_t>(offset) + 1] = static_cast<char>(wert >> 8);
}

// "stelle einfach": the printer takes the head position in its first form
// only; "stelle doppelt" is what a driver without it gets.
inline void stelle(std::string& datei, std::istringstream& rest, int zeile) {
    std::string wort_;
    rest >> wort_;
    auto& merkmale = datei[static_cast<std::size_t>(feld_merkmale)];
    if (wort_ == "einfach")
        merkmale = static_cast<char>(merkmale | merkmal_eine_stelle);
    else if (wort_ == "doppelt")
        merkmale = static_cast<char>(merkmale & ~merkmal_eine_stelle);
    else
        throw Fehler{zeile, "stelle: einfach oder doppelt, nicht '" + wort_ + "'"};
    if (rest >> wort_) throw Fehler{zeile, "stelle: nach '" + wort_ + "' nichts mehr"};
}

// "zeilenbreite MM", "seitenlaenge MM", "aufloesung DPI": 1 to 32767.
inline void zahlfeld(std::string& datei, int offset, std::istringstream& rest, int zeile) {
    std::string wort_;
    rest >> wort_;
    wort(datei, offset, zahl(wort_, zeile, 1, 32767));
    if (rest >> wort_) throw Fehler{zeile, "nach der Zahl nichts mehr, nicht '" + wort_ + "'"};
}

// "art nadel|seite|etikett": the printer kind, whatever the driver's place
// in the list.
inline void art(std::string& datei, std::istringstream& rest, int zeile) {
    std::string wort_;
    rest >> wort_;
    auto a = arten.find(wort_);
    if (a == arten.end()) throw Fehler{zeile, "art: nadel, seite oder etikett, nicht '" + wort_ + "'"};
    wort(datei, feld_druckerart, a->second);
    if (rest >> wort_) throw Fehler{zeile, "art: nach '" + wort_ + "' nichts mehr"};
}

// "seitenende BYTES...": the sequence that ejects a page, as a slot.
inline void seitenende(std::string& datei, std::istringstream& rest, int zeile) {
    std::string bytes = folge_lesen(rest, zeile);
    if (bytes.empty()) throw Fehler{zeile, "seitenende ohne Bytes"};
    folge_setzen(datei, slot_seitenende, bytes);
}

// Byte `i` of the label printer's escape fields (maske_...).
inline char& maskenbyte(std::string& datei, int i) {
    return datei[static_cast<std::size_t>(feld_maske) + static_cast<std::size_t>(i)];
}

// "maske BYTES...": the label printer's escape byte, then up to two more
// bytes that texts write escaped; "maske_ab N": and every byte from N on.
inline void maske_setzen(std::string& datei, std::istringstream& rest, int zeile) {
    const std::string bytes = folge_lesen(rest, zeile);
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(1 + maske_felder - maske_weitere))
        throw Fehler{zeile, "maske: das Maskenzeichen und höchstens zwei Bytes mehr"};
    if (bytes[0] == '\0') throw Fehler{zeile, "maske: das Maskenzeichen ist nicht 0"};
    maskenbyte(datei, maske_zeichen) = bytes[0];
    for (std::size_t i = 1; i < bytes.size(); ++i) maskenbyte(datei, maske_weitere + static_cast<int>(i) - 1) = bytes[i];
}

inline void maske_ab_setzen(std::string& datei, std::istringstream& rest, int zeile) {
    std::string wort_;
    rest >> wort_;
    maskenbyte(datei, maske_ab) = static_cast<char>(zahl(wort_, zeile, 1, 255));
    if (rest >> wort_) throw Fehler{zeile, "maske_ab: nach der Zahl nichts mehr, nicht '" + wort_ + "'"};
}

inline void block(std::string& datei, std::istringstream& rest, int zeile) {
    std::string wort;
    rest >> wort;
    int groesse = zahl(wort, zeile, 0, treiber_etikettgroessen - 1);
    std::array<bool, treiber_blockwerte> gesetzt{};
    while (rest >> wort) {
        auto gleich = wort.find('=');
        const std::string name = wort.substr(0, gleich);
        std::size_t i = 0;
        while (i < blockwerte.size() && name != blockwerte[i]) ++i;
        // The index after the last value is also the pitch's byte: only its own name leads there.
        if (gleich == std::string::npos || (i == blockwerte.size() && name != textteilung))
            throw Fehler{zeile, "unbekannter Wert '" + wort + "'"};
        if (i == blockwerte.size()) i = blockwert_textteilung;
        // The pitch of label size 3 lies beyond the complete file: the file grows to hold it.
        const std::size_t stelle = static_cast<std::size_t>(TREIBER_BLOCK(groesse)) + i;
        if (datei.size() <= stelle) datei.resize(stelle + 1, '\0');
        datei[stelle] = static_cast<char>(zahl(wort.substr(gleich + 1), zeile, 0, 255));
        if (i < gesetzt.size()) gesetzt[i] = true;
    }
    for (std::size_t i = 0; i < gesetzt.size(); ++i)
        if (!gesetzt[i]) throw Fehler{zeile, std::string("Block ohne ") + blockwerte[i]};
}

inline std::string bauen(std::istream& ein) {
    std::string datei(treiber_mindestlaenge, '\0');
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
            datei.replace(0, std::min<std::size_t>(t.size(), treiber_titellaenge), t.substr(0, treiber_titellaenge));
        } else if (befehl == "slot") {
            slot(datei, rest, zeile);
        } else if (befehl == "block") {
            block(datei, rest, zeile);
        } else if (befehl == "stelle") {
            stelle(datei, rest, zeile);
        } else if (befehl == "zeilenbreite") {
            zahlfeld(datei, feld_zeilenbreite, rest, zeile);
        } else if (befehl == "seitenlaenge") {
            zahlfeld(datei, feld_seitenlaenge, rest, zeile);
        } else if (befehl == "aufloesung") {
            zahlfeld(datei, feld_aufloesung, rest, zeile);
        } else if (befehl == "art") {
            art(datei, rest, zeile);
        } else if (befehl == "maske") {
            maske_setzen(datei, rest, zeile);
        } else if (befehl == "maske_ab") {
            maske_ab_setzen(datei, rest, zeile);
        } else if (befehl == "seitenende") {
            seitenende(datei, rest, zeile);
        } else {
            throw Fehler{zeile, "unbekannte Anweisung '" + befehl + "'"};
        }
    }
    return datei;
}

}  // namespace drvbau

