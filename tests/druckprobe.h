// A small fixture for the renderer tests: a driver file made of named slots
// and label blocks, opened as the job would open it, and the output stream
// caught in memory.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "barcode/barcode.h"
#include "barcode/treiber.h"
#include "frame/state.h"
#include "print/reihe.h"
#include "tests/harness.h"
#include "settings/settings.h"
#include "print/print.h"
#include "data/satz.h"
#include "print/ausgabe.h"

namespace test {

struct Treiber {
    std::string b = std::string(treiber_mindestlaenge, '\0');
    Treiber& slot(int offset, const std::string& folge) {
        b[offset] = static_cast<char>(folge.size());
        b.replace(offset + 1, folge.size(), folge);
        return *this;
    }
    // hoehe, hmax, breitedruck, ab, zv, druckmax, zvor, zeiv, tab0, dm
    Treiber& block(int etikett_, const std::array<int, 10>& werte) {
        for (int i = 0; i < treiber_blockwerte; ++i) b[TREIBER_BLOCK(etikett_) + i] = static_cast<char>(werte[i]);
        return *this;
    }
};

// One letter per slot, so that a stream reads as its commands.
inline Treiber buchstaben_treiber() {
    Treiber t;
    const std::pair<int, const char*> slots[] = {
        {slot_kopfsatz, "K"},     {slot_reihenanfang, "A"}, {slot_textschalter, "T"}, {slot_schrittende, "s"},
        {slot_rasterende, "Q"},   {slot_aufrufende, "Z"},   {slot_einleitung, "E"},   {slot_grafik, "G"},
        {slot_position, "P"},     {slot_fussspalte, "F"},   {slot_kopftext, "t"},     {slot_nachkopf, "N"},
        {slot_vorschub, "V"},     {slot_vorspann, "R"},     {slot_grossschrift, "L"}};
    for (auto [o, s] : slots) t.slot(o, s);
    return t;
}

// The page printer's prefixes: a number and a letter follow each.
inline Treiber seiten_treiber() {
    Treiber t;
    const std::pair<int, const char*> slots[] = {
        {slot_teilung, "p"},    {slot_rasterende, "Q"}, {slot_aufrufende, "Z"}, {slot_einleitung, "E"},
        {slot_rasterzeile, "w"}, {slot_senkrecht, "y"}, {slot_vorspann, "R"},   {slot_waagrecht, "x"}};
    for (auto [o, s] : slots) t.slot(o, s);
    return t;
}

// Opens the driver as `ds` and catches PRINTER in a file beside it.
struct Druckprobe {
    Verzeichnis d;
    std::FILE* aus = nullptr;
    std::FILE* treiber = nullptr;
    explicit Druckprobe(const std::string& treiber_bytes) {
        schreibe(d / "t.drv", treiber_bytes);
        std::snprintf(einstellungen.druckerdatei, sizeof einstellungen.druckerdatei, "%s", (d / "t.drv").c_str());
        ddateioeffnen();
        treiber = ::ddatei.ds;
        ::ausgabe.PRINTER = aus = std::fopen((d / "aus").c_str(), "w+b");
        std::strcpy(auftrag.firma, "ABCDEF");
        std::strcpy(auftrag.artpreis, "1.99");
        std::strcpy(auftrag.waehrung, "EUR");
        std::strcpy(auftrag.artnummer, "0");
        std::strcpy(auftrag.artmenge, "1");
        auftrag.g = 0;
    }
    explicit Druckprobe(const Treiber& t) : Druckprobe(t.b) {}
    std::string ausgabe() {
        std::fflush(aus);
        return lies(d / "aus");
    }
    ~Druckprobe() {
        std::fclose(aus);
        seite_schliessen();  // as a job ends: the next starts on a fresh page
        if (treiber) std::fclose(treiber);
        if (::ausgabe.PRINTER == aus) ::ausgabe.PRINTER = nullptr;
        if (::ddatei.ds == treiber) ::ddatei.ds = nullptr;
    }
};

// Sets the thirteen digits of the current code from a text of digits.
inline void code(const char* ziffern) {
    for (int i = 0; i < 13 && ziffern[i]; ++i) auftrag.ean[i] = static_cast<int16>(ziffern[i] - '0');
}

// A bit string of modules as the bytes a renderer sends for them.
inline std::string module_als(const std::string& bits, const std::string& balken, const std::string& luecke) {
    std::string s;
    for (char c : bits) s += c == '1' ? balken : luecke;
    return s;
}

// The standard modules of 4001234567891: guards, L G L L G G, centre, R.
inline const std::string module_4001234567891 =
    "101" "0001101" "0100111" "0011001" "0010011" "0100001" "0011101" "01010"
    "1001110" "1010000" "1000100" "1001000" "1110100" "1100110" "101";

inline std::string b(std::initializer_list<int> werte) {
    std::string s;
    for (int v : werte) s += static_cast<char>(v);
    return s;
}

// Where two byte streams part: empty when they are equal. Keeps failures
// of long streams readable.
inline std::string unterschied(const std::string& soll, const std::string& ist) {
    if (soll == ist) return "";
    std::size_t i = 0;
    while (i < soll.size() && i < ist.size() && soll[i] == ist[i]) ++i;
    return "first difference at byte " + std::to_string(i) + " of " + std::to_string(soll.size()) + " expected, " +
           std::to_string(ist.size()) + " received";
}

// Counts the non-overlapping occurrences of `teil`.
inline int anzahl(const std::string& s, const std::string& teil) {
    int n = 0;
    for (std::size_t i = s.find(teil); i != std::string::npos; i = s.find(teil, i + teil.size())) ++n;
    return n;
}

}  // namespace test
