// The sort of data/sort_kern.h as the C++ tests, benchmarks and fuzzers write
// it: a job that starts with the system's buffer sizes, names as texts, an
// outcome with its reason as a string.
#pragma once

#include <string>

#include "data/sort_kern.h"

namespace sortierung {

using Teil = Sortteil;

enum class Schritt { lesen = sortschritt_lesen, ordnen = sortschritt_ordnen, schreiben = sortschritt_schreiben };

struct Auftrag : Sortauftrag {
    Auftrag() : Sortauftrag() { sortauftrag_anfangen(this); }
};

enum class Ausgang {
    sortiert = sortausgang_sortiert,
    unberuehrt = sortausgang_unberuehrt,
    fehler = sortausgang_fehler,
};

struct Ergebnis {
    Ausgang ausgang;
    std::string grund;
};

inline Ergebnis sortiere(const std::string& datei, const Sortauftrag& auftrag) {
    Sortergebnis e;
    ::sortiere(datei.c_str(), &auftrag, &e);
    return {static_cast<Ausgang>(e.ausgang), e.grund};
}

inline long long satzzahl(long long anzahl, long long bas, long long sl, long long dateilaenge) {
    return sort_satzzahl(anzahl, bas, sl, dateilaenge);
}

}  // namespace sortierung
