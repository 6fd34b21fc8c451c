// Writing a file whole or not at all, in one call, the same on every system.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files_system.h"

namespace dateien {

namespace {
std::vector<std::string> offene;  // the temporary files open now, in the order made
}

void offen_merken(const std::string& temp) { offene.push_back(temp); }

void offen_vergessen(const std::string& temp) {
    auto i = std::find(offene.begin(), offene.end(), temp);
    if (i != offene.end()) offene.erase(i);
}

void offene_entfernen() {
    for (const std::string& t : offene) std::remove(t.c_str());
    offene.clear();
}

bool sicher_schreiben(const std::string& ziel, const std::function<bool(std::FILE*)>& schreiber,
                      int* fehler) {
    Neufassung n;
    if (!anlegen(n, ziel, fehler)) return false;
    offen_merken(n.temp);
    // A writer that fails says why through errno (the write that ran out of
    // room); taken at once, since what follows may set it.
    errno = 0;
    bool geschrieben = schreiber(n.datei);
    const int grund = errno;
    offen_vergessen(n.temp);
    if (geschrieben) return einsetzen(n, fehler);
    verwerfen(n);
    if (fehler) *fehler = fehler_von_errno(grund ? grund : EIO);
    return false;
}

}  // namespace dateien
