// Writing into the output stream: single bytes, blocks, texts and decimal
// numbers. Nothing is checked per byte; the jobs look at the stream's error
// state after every row (`gestoert`), and closeprinter reports it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/state.h"

namespace ausgabe {

// While a renderer makes a part of a row that it sends more than once, the
// bytes are collected here instead of going into the stream.
inline std::vector<unsigned char>* sammlung = nullptr;

// The low 8 bits of `wert`.
inline void byte(int wert) {
    if (sammlung) {
        sammlung->push_back(static_cast<unsigned char>(wert));
        return;
    }
    if (!PRINTER) return;
#ifdef _WIN32
    _putc_nolock(static_cast<unsigned char>(wert), PRINTER);
#else
    putc_unlocked(static_cast<unsigned char>(wert), PRINTER);
#endif
}

// `n` bytes in one piece: a graphics pass or a control sequence. A few bytes
// go one by one, which costs less than a block write.
inline void block(const void* b, std::size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(b);
    if (sammlung) {
        sammlung->insert(sammlung->end(), p, p + n);
        return;
    }
    if (!PRINTER || n == 0) return;
    if (n <= 16) {
        for (std::size_t i = 0; i < n; ++i) byte(p[i]);
        return;
    }
#ifdef _WIN32
    std::fwrite(p, 1, n, PRINTER);
#else
    fwrite_unlocked(p, 1, n, PRINTER);
#endif
}

// The stream has met a write error (a full disk, a vanished device).
inline bool gestoert() { return PRINTER && std::ferror(PRINTER) != 0; }

inline void text(const char* t) { block(t, std::strlen(t)); }

// Decimal, without padding, with a leading "-" when negative. Digits are
// sent for every label: this is made by hand rather than by a formatter.
inline void zahl(int wert) {
    char t[12];
    int n = 0;
    unsigned v = wert < 0 ? 0u - static_cast<unsigned>(wert) : static_cast<unsigned>(wert);
    do {
        t[sizeof t - 1 - n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (wert < 0) t[sizeof t - 1 - n++] = '-';
    block(t + sizeof t - n, static_cast<std::size_t>(n));
}

// `anzahl` copies of one byte.
inline void bytes(int wert, int anzahl) {
    for (int i = 0; i < anzahl; ++i) byte(wert);
}

}  // namespace ausgabe
