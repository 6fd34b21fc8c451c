// Writing into the output stream: single bytes, texts and decimal numbers.
// Nothing is checked per byte; the stream's error state is looked at when it
// is closed (closeprinter).
#pragma once

#include <cstdio>

#include "frame/state.h"

namespace balko::ausgabe {

// The low 8 bits of `wert`.
inline void byte(int wert) {
    if (!PRINTER) return;
#ifdef _WIN32
    _putc_nolock(static_cast<unsigned char>(wert), PRINTER);
#else
    putc_unlocked(static_cast<unsigned char>(wert), PRINTER);
#endif
}

inline void text(const char* t) {
    if (PRINTER) std::fputs(t, PRINTER);
}

// Decimal, without padding, with a leading "-" when negative.
inline void zahl(int wert) {
    char t[12];
    std::snprintf(t, sizeof t, "%d", wert);
    text(t);
}

// `anzahl` copies of one byte.
inline void bytes(int wert, int anzahl) {
    for (int i = 0; i < anzahl; ++i) byte(wert);
}

}  // namespace balko::ausgabe
