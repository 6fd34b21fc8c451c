// The records the sort benchmarks sort: article number (8), price (6),
// quantity (4), a text (12), joined with '|' so that a line holds no blank
// and GNU sort sees one field; as ASCII lines, as a dBASE table with four
// character fields and as a CSV file of three fields.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sortierung.h"

namespace sortdaten {

constexpr int satzlaenge = 8 + 1 + 6 + 1 + 4 + 1 + 12;  // 33 bytes without the line feed
constexpr int dbase_kopf = 32 * 4 + 33, dbase_satz = 1 + 8 + 6 + 4 + 12;
inline const sortierung::Teil teile[3] = {{0, 8}, {9, 6}, {16, 4}};
// GNU sort's keys for the same parts.
inline const char* const gnu_schluessel[3] = {"-k1.1,1.8", "-k1.10,1.15", "-k1.17,1.20"};

// Record i of n, 33 bytes. Random: numbers from a range of half the count,
// so that equal article numbers are common and the later parts decide.
class Erzeuger {
public:
    Erzeuger(int n, bool zufaellig) : zufall_(static_cast<unsigned>(n)), n_(n), zufaellig_(zufaellig) {}
    std::string satz(int i) {
        unsigned nr = zufaellig_ ? zufall_() % static_cast<unsigned>(n_ / 2 + 1) : static_cast<unsigned>(n_ - i);
        unsigned preis = static_cast<unsigned>(zufall_() % 100000);
        unsigned menge = zufaellig_ ? static_cast<unsigned>(zufall_() % 10000) : 0u;
        char puffer[64];
        std::snprintf(puffer, sizeof puffer, "%08u|%06u|%04u|ARTIKEL%05d", nr, preis, menge, i % 100000);
        return std::string(puffer, satzlaenge);
    }

private:
    std::mt19937 zufall_;
    int n_;
    bool zufaellig_;
};

// The three file forms of the same n records.
inline std::string ascii_datei(int n, bool zufaellig) {
    Erzeuger e(n, zufaellig);
    std::string d;
    d.reserve(static_cast<std::size_t>(n) * (satzlaenge + 1));
    for (int i = 0; i < n; ++i) d += e.satz(i) + "\n";
    return d;
}

inline std::string dbase_datei(int n, bool zufaellig) {
    const int felder[] = {8, 6, 4, 12};
    Erzeuger e(n, zufaellig);
    std::string t = "\x03\x7b\x01\x01";
    auto le = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) t += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    le(static_cast<std::uint32_t>(n), 4);
    le(dbase_kopf, 2);
    le(dbase_satz, 2);
    t += std::string(20, '\0');
    for (int k = 0; k < 4; ++k) {
        std::string d = "FELD" + std::to_string(k + 1);
        d.resize(11, '\0');
        d += 'C';
        d += std::string(4, '\0');
        d += static_cast<char>(felder[k]);
        d += std::string(15, '\0');
        t += d;
    }
    t += '\x0d';
    for (int i = 0; i < n; ++i) {
        std::string z = e.satz(i);
        t += " " + z.substr(0, 8) + z.substr(9, 6) + z.substr(16, 4) + z.substr(21, 12);
    }
    return t + '\x1a';
}

// The four parts as the fields of a CSV file, behind a line of names.
inline std::string csv_datei(int n, bool zufaellig) {
    Erzeuger e(n, zufaellig);
    std::string d = "Nr;Preis;Menge;Text\n";
    for (int i = 0; i < n; ++i) {
        std::string z = e.satz(i);
        for (char& c : z)
            if (c == '|') c = ';';
        d += z + "\n";
    }
    return d;
}

// A job for the ASCII file of n records.
inline sortierung::Auftrag ascii_auftrag(int n) {
    sortierung::Auftrag a;
    a.sl = satzlaenge + 1;
    a.anzahl = n;
    for (int k = 0; k < 3; ++k) a.teile[k] = teile[k];
    return a;
}

inline sortierung::Auftrag dbase_auftrag(int n) {
    sortierung::Auftrag d;
    d.bas = dbase_kopf;
    d.sl = dbase_satz;
    d.anzahl = n;
    d.teile[0] = {1, 8};
    d.teile[1] = {9, 6};
    d.teile[2] = {15, 4};
    return d;
}

inline void schreibe(const std::string& name, const std::string& inhalt) {
    std::ofstream f(name, std::ios::binary | std::ios::trunc);
    f << inhalt;
}

inline std::string lies(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The seconds `LC_ALL=C sort -s` takes to sort `ein` by the same keys into
// `aus`, with its threads or with one; -1 when it fails.
inline double gnu_sortieren(const std::string& ein, const std::string& aus, bool ein_thread) {
    std::vector<std::string> args = {"sort", "-s", gnu_schluessel[0], gnu_schluessel[1], gnu_schluessel[2], "-o", aus, ein};
    if (ein_thread) args.insert(args.begin() + 2, "--parallel=1");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto t0 = std::chrono::steady_clock::now();
    pid_t kind = ::fork();
    if (kind == 0) {
        ::setenv("LC_ALL", "C", 1);  // bytes, not the locale's collation
        ::execvp("sort", argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

}  // namespace sortdaten
