// The parts of a work in threads of their own: the caller runs the first
// part itself and waits for the others. A thread that cannot be started
// leaves its part to the caller.
#include "platform/faeden.h"

#if !defined(_WIN32)
#include <system_error>
#include <thread>
#include <vector>

int faeden_zahl(void) {
    unsigned n = std::thread::hardware_concurrency();
    return n < 1 ? 1 : static_cast<int>(n);
}

void faeden_teilen(int teile, Teilarbeit arbeit, void* kontext) {
    std::vector<std::thread> faeden;
    std::vector<int> selbst = {0};
    for (int t = 1; t < teile; ++t) {
        try {
            faeden.emplace_back(arbeit, kontext, t);
        } catch (const std::system_error&) {
            selbst.push_back(t);
        }
    }
    for (int t : selbst) arbeit(kontext, t);
    for (auto& f : faeden) f.join();
}
#else
int faeden_zahl(void) { return 1; }

void faeden_teilen(int teile, Teilarbeit arbeit, void* kontext) {
    for (int t = 0; t < teile; ++t) arbeit(kontext, t);
}
#endif
