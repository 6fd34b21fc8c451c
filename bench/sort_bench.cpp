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

#include "bench/sortdaten.h"

using Uhr = std::chrono::steady_clock;

namespace {

using namespace sortdaten;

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
    double s = gnu_sortieren(ein, aus, ein_thread);
    if (s < 0) std::fprintf(stderr, "GNU sort failed\n");
    return s * 1000;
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
            const std::string ascii = ascii_datei(n, zufaellig), dbase = dbase_datei(n, zufaellig);
            schreibe(ein, ascii);
            std::vector<double> gnu, gnu1, wir_ascii, wir_dbase;
            std::string unser_ergebnis;
            for (int w = 0; w < wiederholungen; ++w) {
                gnu.push_back(gnu_lauf(ein, aus, false));
                gnu1.push_back(gnu_lauf(ein, aus, true));

                wir_ascii.push_back(unser_lauf(datei, ascii, ascii_auftrag(n), &unser_ergebnis));
                wir_dbase.push_back(unser_lauf(datei, dbase, dbase_auftrag(n), nullptr));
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
            const std::string ascii = ascii_datei(n, zufaellig);
            schreibe(ein, ascii);
            gnu_lauf(ein, aus, true);
            std::vector<double> wir;
            std::string unser_ergebnis;
            for (int w = 0; w < wiederholungen; ++w) {
                sortierung::Auftrag a = ascii_auftrag(n);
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
