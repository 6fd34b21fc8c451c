// The stream file, mapped rather than read: a stream of any length costs this
// process no more memory than the pages it looks at, and those it gives back.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/vorschau/vorschau.h"

namespace vorschau {

class Stromdatei {
public:
    // Maps the file at `pfad`; refuses it when it cannot be opened or read.
    explicit Stromdatei(const std::string& pfad);
    ~Stromdatei();
    Stromdatei(const Stromdatei&) = delete;
    Stromdatei& operator=(const Stromdatei&) = delete;

    // The file's bytes, and the way to give back the pages read: valid while
    // this object lives.
    Strom strom() const;
    std::size_t groesse() const { return laenge_; }

private:
    void abgeben() const;
    const char* anfang_ = nullptr;
    std::size_t laenge_ = 0;
#ifdef _WIN32
    std::string inhalt_;  // no mapping here: the file as read
#endif
};

// A mapped file that another program cuts short while it is read faults at
// the first page past its new end. The fault ends the program with a message
// (exit status 1); first it removes the files named here, the pictures begun
// and not yet in place, so that no half picture is left. nullptr: none.
void bei_kuerzung_entfernen(const std::vector<std::string>* namen);

}  // namespace vorschau
