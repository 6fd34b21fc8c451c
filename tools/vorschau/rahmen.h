// What of the sheet the picture shows: its extent, the label rows of each
// page, and where a picture too tall for one file is cut.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/vorschau/vorschau.h"

namespace vorschau {

// The label rows of one page that got print, from its top down.
struct Seitenreihen {
    std::int64_t anfang = 0;
    int reihen = 0;
    std::int64_t unten(const Blatt& b) const;  // the lower edge of its last row
};

struct Rahmen {
    std::int32_t links = 0, oben = 0, breite = 0, hoehe = 0;  // sheet coordinates of the top left; size
    std::vector<Seitenreihen> seiten;
    std::vector<std::int32_t> teile;  // the top of each picture, the first at `oben`
    std::int32_t ende_von(std::size_t teil) const {
        return teil + 1 < teile.size() ? teile[teil + 1] : oben + hoehe;
    }
};

// Everything printed, the label edges of every row that got print, and a
// margin of an eighth of an inch, in which the first lane's quiet zone can be
// seen whole; cut into pictures of at most hoechste_bildhoehe rows.
Rahmen rahmen(const Blatt& b);

// The paper's lower edge of page `i`, in sheet coordinates.
inline std::int64_t seitenende(const Blatt& b, std::size_t i) {
    return static_cast<std::int64_t>(i + 1) * b.seitenlaenge - b.oberer_rand;
}

}  // namespace vorschau
