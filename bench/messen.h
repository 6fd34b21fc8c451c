// What the benchmarks share: the clock, the write calls the system counts,
// and the one large write that a printer stream is measured against.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace messen {

using uhr = std::chrono::steady_clock;

inline double sekunden_seit(uhr::time_point t0) {
    return std::chrono::duration<double>(uhr::now() - t0).count();
}

// Write calls of this process so far, as the system counts them (Linux);
// -1 where it does not.
inline long long schreibaufrufe() {
    std::FILE* f = std::fopen("/proc/self/io", "r");
    if (!f) return -1;
    long long n = -1;
    char zeile[128];
    while (std::fgets(zeile, sizeof zeile, f))
        if (std::sscanf(zeile, "syscw: %lld", &n) == 1) break;
    std::fclose(f);
    return n;
}

// The time to write `n` bytes to a new file `ziel` in one write, closed.
inline double ein_schreiben(const std::string& ziel, long long n) {
    std::vector<char> puffer(static_cast<std::size_t>(n), 'x');
    std::remove(ziel.c_str());
    auto t0 = uhr::now();
    std::FILE* f = std::fopen(ziel.c_str(), "wb");
    if (!f) return -1;
    std::fwrite(puffer.data(), 1, puffer.size(), f);
    std::fclose(f);
    double t = sekunden_seit(t0);
    std::remove(ziel.c_str());
    return t;
}

// The machine is shared: of several samples the fastest measures the work,
// the slower ones the others' work too.
inline constexpr int proben = 5;

}  // namespace messen
