/*
 * Works out which rectangle of the sheet the picture must cover and where to cut it when it is too
 * tall. The rows of each page are counted first, because their lower edges count towards the
 * extent along with the marks and lanes. The cuts come last, since they are chosen from the rows,
 * top and height already stored in the Rahmen. Finding a single label repeats the whole
 * calculation, so its place agrees with the same rows and cuts.
 */
#include "tools/vorschau/rahmen.h"

#include <algorithm>
#include <cmath>

namespace vorschau {

namespace {

constexpr std::int64_t groesste_breite = 1 << 18;  // pixels across: a strip of rows stays in memory

// Rounds the whole distance, not the height of one row, so that errors do not add up: at a pitch
// of 100.4 the third edge is at 301, not 300.
std::int64_t reihenkante(const Blatt& b, std::int64_t anfang, int z) {
    return anfang + std::lround(z * b.reihenabstand);
}

// Each page's rows: as many as reach its lowest print, at least one.
std::vector<Seitenreihen> seitenreihen(const Blatt& b) {
    std::vector<Seitenreihen> seiten;
    for (std::size_t i = 0; i < b.erste_marke.size(); ++i) {
        Seitenreihen s;
        s.anfang = static_cast<std::int64_t>(i) * b.seitenlaenge;
        std::size_t bis = i + 1 < b.erste_marke.size() ? b.erste_marke[i + 1] : b.marken.size();
        std::int64_t u = s.anfang;
        for (std::size_t m = b.erste_marke[i]; m < bis; ++m)
            u = std::max<std::int64_t>(u, std::int64_t{b.marken[m].y} + b.marken[m].hoehe);
        // Print reaching 250 pixels down at a pitch of 100 gives 3 rows, and 200 gives 2. A pitch
        // below one pixel leaves the count at 0.
        if (b.reihenabstand >= 1) s.reihen = std::max(1, static_cast<int>(std::ceil((u - s.anfang) / b.reihenabstand)));
        seiten.push_back(s);
    }
    return seiten;
}

// The largest of the sorted places in (von, bis], or von.
std::int64_t groesste_bis(const std::vector<std::int64_t>& stellen, std::int64_t von, std::int64_t bis) {
    auto it = std::upper_bound(stellen.begin(), stellen.end(), bis);
    if (it == stellen.begin()) return von;
    return std::max(von, *--it);
}

// A picture too tall ends at the lowest page end that fits it, or else at the
// lowest label row edge, or else at its greatest height.
std::vector<std::int32_t> teile(const Blatt& b, const Rahmen& r) {
    std::vector<std::int64_t> seitenkanten, reihenkanten;
    for (std::size_t i = 0; i < r.seiten.size(); ++i) {
        for (int z = 0; z <= r.seiten[i].reihen; ++z) reihenkanten.push_back(reihenkante(b, r.seiten[i].anfang, z));
        if (b.seitenlaenge > 0) seitenkanten.push_back(seitenende(b, i));
    }
    // The last row of a page may reach past the top of the next, so these edges can be out of
    // order; page ends already ascend.
    std::sort(reihenkanten.begin(), reihenkanten.end());
    std::vector<std::int32_t> t{r.oben};
    std::int64_t anfang = r.oben, ende = std::int64_t{r.oben} + r.hoehe;
    while (ende - anfang > hoechste_bildhoehe) {
        std::int64_t grenze = anfang + hoechste_bildhoehe;
        std::int64_t schnitt = groesste_bis(seitenkanten, anfang, grenze);
        // A result equal to anfang means that no edge was found. Each cut therefore lies below the
        // one before, and the loop ends.
        if (schnitt == anfang) schnitt = groesste_bis(reihenkanten, anfang, grenze);
        if (schnitt == anfang) schnitt = grenze;
        t.push_back(static_cast<std::int32_t>(schnitt));
        anfang = schnitt;
    }
    return t;
}

}  // namespace

std::int64_t Seitenreihen::unten(const Blatt& b) const { return reihenkante(b, anfang, reihen); }

Rahmen rahmen(const Blatt& b) {
    Rahmen r;
    r.seiten = seitenreihen(b);
    // Starting at 0 keeps the sheet's origin in the picture even without marks; print above or
    // left of it makes o or l negative.
    std::int64_t l = 0, o = 0, re = 0, u = 0;
    for (const Marke& m : b.marken) {
        l = std::min<std::int64_t>(l, m.x);
        o = std::min<std::int64_t>(o, m.y);
        re = std::max<std::int64_t>(re, std::int64_t{m.x} + m.breite);
        u = std::max<std::int64_t>(u, std::int64_t{m.y} + m.hoehe);
    }
    re = std::max<std::int64_t>(re, static_cast<std::int64_t>(std::ceil(b.bahnen * b.bahnabstand)));
    for (const Seitenreihen& s : r.seiten) u = std::max(u, s.unten(b));
    std::int64_t rand = b.dpi / 8;
    std::int64_t breite = re - l + 2 * rand + 1, hoehe = u - o + 2 * rand + 1;
    if (breite > groesste_breite || hoehe > (1LL << 31) - 1)
        throw Fehler("Das Bild würde zu groß (" + std::to_string(breite) + " × " + std::to_string(hoehe) + " Punkte)");
    r.links = static_cast<std::int32_t>(l - rand);
    r.oben = static_cast<std::int32_t>(o - rand);
    r.breite = static_cast<std::int32_t>(breite);
    r.hoehe = static_cast<std::int32_t>(hoehe);
    r.teile = teile(b, r);
    return r;
}

Ausschnitt etikett_im_bild(const Blatt& b, int bahn, int reihe) {
    Rahmen r = rahmen(b);
    std::int64_t anfang = 0;
    for (const Seitenreihen& s : r.seiten) {
        anfang = s.anfang;
        // With pages of 3 and 2 rows, reihe 4 becomes row 1 of the second page. A number past the
        // last row is counted on from the last page.
        if (reihe < s.reihen || &s == &r.seiten.back()) break;
        reihe -= s.reihen;
    }
    auto x0 = std::lround(bahn * b.bahnabstand), x1 = std::lround((bahn + 1) * b.bahnabstand);
    std::int64_t y0 = reihenkante(b, anfang, reihe), y1 = reihenkante(b, anfang, reihe + 1);
    // Finds the last picture that starts at or above the label's top; a label that begins exactly
    // on a cut belongs to the lower picture.
    auto teil = std::upper_bound(r.teile.begin(), r.teile.end(), y0) - r.teile.begin() - 1;
    teil = std::max<std::ptrdiff_t>(teil, 0);
    return {static_cast<int>(x0 - r.links), static_cast<int>(y0 - r.teile[static_cast<std::size_t>(teil)]),
            static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), static_cast<int>(teil)};
}

}  // namespace vorschau
