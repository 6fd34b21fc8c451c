// The stream file, mapped rather than read: a stream of any length costs this
// process no more memory than the pages it looks at, and those it gives back.
#pragma once

#include <cstddef>
#include <string>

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

}  // namespace vorschau
