// Writing a file whole or not at all, in one call, the same on every system.
#include <cerrno>
#include <cstring>

#include "platform/files_system.h"

namespace dateien {

bool sicher_schreiben(const std::string& ziel, const std::function<bool(std::FILE*)>& schreiber,
                      int* fehler) {
    Neufassung n;
    if (!anlegen(n, ziel, fehler)) return false;
    if (schreiber(n.datei)) return einsetzen(n, fehler);
    verwerfen(n);
    if (fehler) *fehler = dateifehler_ein_aus;
    return false;
}

}  // namespace dateien
