// The sort of a data file: a stable sort of its records by a key of three
// parts, written whole into a new file that replaces the old one.
//
// The key of a record is the text of part 1, then of part 2, then of part 3.
// Each part is read from the record at its offset as text of at most its
// length in bytes: a line feed ends it early and belongs to it, a NUL byte ends
// it and does not (the parts were joined as C strings). Keys are compared as
// unsigned bytes, the shorter of two keys with the same beginning being the
// smaller. Records with equal keys keep their order, ascending and descending.
//
// The keys are read once, from the file as it stands before the sort. A part
// that reaches before or beyond its own record takes the bytes the file holds
// there: the neighbouring record in its old place, the header, the bytes after
// the last record. Of a part that reaches before the start of the file or past
// its end only the bytes within the file are taken (a part wholly outside is
// empty). A part of length 0 or less is empty.
//
// The header (the bytes before the first record) and whatever follows the last
// whole record are copied unchanged. The new file is written beside the old
// one, flushed to disk and renamed over it, keeping its permission bits, so
// that an interruption at any moment leaves the old file or the sorted one.
// Memory: the keys, about 50 bytes per record while they are sorted, and a
// copy buffer of at most `kopierpuffer` bytes; never the whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "frame/state.h"

namespace sortierung {

struct Teil {
    int16 pos = 0;     // offset within the record
    int16 laenge = 0;  // at most this many bytes
};

// The three steps of a sort, each shown in per cent while it runs.
enum class Schritt { lesen, ordnen, schreiben };

struct Auftrag {
    std::int64_t bas = 0;     // offset of the first record
    std::int64_t sl = 0;      // record length
    std::int64_t anzahl = 0;  // record count; only the whole records the file holds are sorted
    Teil teile[3];
    bool aufsteigend = true;
    // Buffer sizes in bytes: the copy buffer of the write phase (a larger file
    // is copied in several passes) and the window that the keys are read
    // through. Tests make them small to walk every path with small files.
    std::size_t kopierpuffer = 32u << 20;
    std::size_t lesefenster = 1u << 20;
    // Told the step and its per cent each time the per cent changes.
    std::function<void(Schritt, int)> fortschritt;
};

enum class Ausgang {
    sortiert,    // the file now holds the records in the new order
    unberuehrt,  // nothing to do: fewer than two records, or already in order
    fehler,      // not sorted and not touched; `grund` says why
};

struct Ergebnis {
    Ausgang ausgang = Ausgang::unberuehrt;
    std::string grund;  // a German text in code page 437, for the status line
};

// The number of records that are sorted: `anzahl`, limited to the whole
// records of length `sl` that a file of `dateilaenge` bytes holds from `bas` on.
std::int64_t satzzahl(std::int64_t anzahl, std::int64_t bas, std::int64_t sl, long long dateilaenge);

Ergebnis sortiere(const std::string& datei, const Auftrag& auftrag);

}  // namespace sortierung
