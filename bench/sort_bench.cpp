// The sort of a data file against GNU sort: generated files of 1,000, 10,000
// and 100,000 records, dBASE tables and ASCII files, in random and in reverse
// order, sorted by three key parts. GNU `sort -s` sorts the same ASCII files
// by the same keys in the same run; the ratio is ours divided by its.
//
//   sort_bench [repetitions]     (default 7; the median of the runs is shown)
//
// Both sides read the file from the page cache. Ours writes a new file, flushes
// it to disk and renames it over the old one; GNU sort writes its output file
// and does not flush it to disk. A table's ratio is taken against GNU sort on
// the ASCII file of the same records.
#ifndef _WIN32  // GNU sort is started as a POSIX child process
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sortierung.h"

using Uhr = std::chrono::steady_clock;

namespace {

// A record: article number (8), price (6), quantity (4), a text (12); joined
// with '|' so that a line holds no blank and GNU sort sees one field.
constexpr int satzlaenge = 8 + 1 + 6 + 1 + 4 + 1 + 12;  // 33 bytes without the line feed
const sortierung::Teil teile[3] = {{0, 8}, {9, 6}, {16, 4}};

std::vector<std::string> saetze(int n, bool zufaellig) {
    std::mt19937 zufall(static_cast<unsigned>(n));
    std::vector<std::string> s;
    char puffer[64];
    for (int i = 0; i < n; ++i) {
        // Random: numbers from a range of half the count, so that equal
        // article numbers are common and the later parts decide.
        unsigned nr = zufaellig ? zufall() % static_cast<unsigned>(n / 2 + 1) : static_cast<unsigned>(n - i);
        std::snprintf(puffer, sizeof puffer, "%08u|%06u|%04u|ARTIKEL%05d", nr, static_cast<unsigned>(zufall() % 100000),
                      zufaellig ? static_cast<unsigned>(zufall() % 10000) : 0u, i % 100000);
        s.emplace_back(puffer, satzlaenge);
    }
    return s;
}

std::string ascii_datei(const std::vector<std::string>& s) {
    std::string d;
    for (const auto& z : s) d += z + "\n";
    return d;
}

// The records as a dBASE table with four character fields.
std::string dbase_datei(const std::vector<std::string>& s) {
    const int felder[] = {8, 6, 4, 12};
    std::string t = "\x03\x7b\x01\x01";
    auto le = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) t += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    le(static_cast<std::uint32_t>(s.size()), 4);
    le(32 * 4 + 33, 2);
    le(1 + 8 + 6 + 4 + 12, 2);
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
    for (const auto& z : s) t += " " + z.substr(0, 8) + z.substr(9, 6) + z.substr(16, 4) + z.substr(21, 12);
    return t + '\x1a';
}

void schreibe(const std::string& name, const std::string& inhalt) {
    std::ofstream f(name, std::ios::binary | std::ios::trunc);
    f << inhalt;
}

std::string lies(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms_seit(Uhr::time_point t0) { return std::chrono::duration<double, std::milli>(Uhr::now() - t0).count(); }

double unser_lauf(const std::string& name, const std::string& inhalt, const sortierung::Auftrag& a,
                  std::string* ergebnis) {
    schreibe(name, inhalt);
    auto t0 = Uhr::now();
    auto e = sortierung::sortiere(name, a);
    double ms = ms_seit(t0);
    if (e.ausgang != sortierung::Ausgang::sortiert) std::fprintf(stderr, "not sorted: %s\n", e.grund.c_str());
    if (ergebnis) *ergebnis = lies(name);
    return ms;
}

double gnu_lauf(const std::string& ein, const std::string& aus, bool ein_thread) {
    std::vector<std::string> args = {"sort", "-s", "-k1.1,1.8", "-k1.10,1.15", "-k1.17,1.20", "-o", aus, ein};
    if (ein_thread) args.insert(args.begin() + 2, "--parallel=1");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto t0 = Uhr::now();
    pid_t kind = ::fork();
    if (kind == 0) {
        ::setenv("LC_ALL", "C", 1);  // bytes, not the locale's collation
        ::execvp("sort", argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    double ms = ms_seit(t0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "GNU sort failed\n");
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    int wiederholungen = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    char vorlage[] = "/tmp/sortbench-XXXXXX";
    if (!::mkdtemp(vorlage)) return 1;
    const std::string dir = vorlage;
    const std::string datei = dir + "/daten", ein = dir + "/ein.txt", aus = dir + "/aus.txt";

    std::printf("median of %d runs, milliseconds; %ld processors\n", wiederholungen, ::sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%8s %-6s %-8s %10s %10s %7s %12s %7s\n", "records", "file", "order", "balkomat", "sort -s", "ratio",
                "sort -s -p1", "ratio");
    bool alles_gleich = true;
    for (int n : {1000, 10000, 100000}) {
        for (bool zufaellig : {true, false}) {
            auto s = saetze(n, zufaellig);
            const std::string ascii = ascii_datei(s), dbase = dbase_datei(s);
            schreibe(ein, ascii);
            std::vector<double> gnu, gnu1, wir_ascii, wir_dbase;
            std::string unser_ergebnis;
            for (int w = 0; w < wiederholungen; ++w) {
                gnu.push_back(gnu_lauf(ein, aus, false));
                gnu1.push_back(gnu_lauf(ein, aus, true));

                sortierung::Auftrag a;
                a.sl = satzlaenge + 1;
                a.anzahl = n;
                std::copy(std::begin(teile), std::end(teile), a.teile);
                wir_ascii.push_back(unser_lauf(datei, ascii, a, &unser_ergebnis));

                sortierung::Auftrag d;
                d.bas = 32 * 4 + 33;
                d.sl = 1 + 8 + 6 + 4 + 12;
                d.anzahl = n;
                d.teile[0] = {1, 8};
                d.teile[1] = {9, 6};
                d.teile[2] = {15, 4};
                wir_dbase.push_back(unser_lauf(datei, dbase, d, nullptr));
            }
            // The same order as GNU sort's.
            if (unser_ergebnis != lies(aus)) {
                alles_gleich = false;
                std::fprintf(stderr, "%d records: the orders differ\n", n);
            }
            const char* ordnung = zufaellig ? "random" : "reverse";
            double g = median(gnu), g1 = median(gnu1), wa = median(wir_ascii), wd = median(wir_dbase);
            std::printf("%8d %-6s %-8s %10.2f %10.2f %7.2f %12.2f %7.2f\n", n, "ASCII", ordnung, wa, g, wa / g, g1,
                        wa / g1);
            // GNU sort cannot read a table: its times are those of the same records as lines.
            std::printf("%8d %-6s %-8s %10.2f %10s %7.2f %12s %7.2f\n", n, "dBASE", ordnung, wd, "(same)", wd / g, "(same)",
                        wd / g1);
        }
    }
    // The sizes of the 8086 build: the keys do not fit its working memory, so
    // runs are written and merged, and the records are copied in the merged
    // order through its small copy buffer and window.
    std::printf("\nthe 8086 build's memory (16 KiB keys, 4 KiB copy buffer, 1 KiB window): runs merged\n");
    std::printf("%8s %-6s %-8s %10s\n", "records", "file", "order", "balkomat");
    for (int n : {10000, 100000}) {
        for (bool zufaellig : {true, false}) {
            auto s = saetze(n, zufaellig);
            const std::string ascii = ascii_datei(s);
            schreibe(ein, ascii);
            gnu_lauf(ein, aus, true);
            std::vector<double> wir;
            std::string unser_ergebnis;
            for (int w = 0; w < wiederholungen; ++w) {
                sortierung::Auftrag a;
                a.sl = satzlaenge + 1;
                a.anzahl = n;
                std::copy(std::begin(teile), std::end(teile), a.teile);
                a.speicher = 16384;
                a.kopierpuffer = 4096;
                a.lesefenster = 1024;
                wir.push_back(unser_lauf(datei, ascii, a, &unser_ergebnis));
            }
            if (unser_ergebnis != lies(aus)) {
                alles_gleich = false;
                std::fprintf(stderr, "%d records, runs merged: the orders differ\n", n);
            }
            std::printf("%8d %-6s %-8s %10.2f\n", n, "ASCII", zufaellig ? "random" : "reverse", median(wir));
        }
    }
    std::filesystem::remove_all(dir);
    std::printf(alles_gleich ? "every ASCII result equals GNU sort's output\n" : "RESULTS DIFFER\n");
    return alles_gleich ? 0 : 1;
}

#else
#include <cstdio>
int main() {
    std::puts("sort_bench compares with GNU sort and runs on POSIX systems only");
    return 0;
}
#endif
