// Every label size of every sample driver, measured in the preview's picture
// of a direct entry: each label's print lies on that label (its text line
// above its bars, nothing across an edge), and the symbol has the module
// width and the quiet zones that retail scanners are made for.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/state.h"
#include "platform/keys.h"
#include "print/print.h"
#include "tests/vorschau/auftrag.h"
#include "tests/vorschau/bildlesen.h"

namespace vorschau::test {
namespace {

// Module width for retail: 80 % to 200 % of the nominal 0.330 mm; quiet zones
// of 11 modules left and 7 right of the symbol, inside the label.
constexpr double x_min_mm = 0.264, x_max_mm = 0.660;
constexpr int ruhe_links = 11, ruhe_rechts = 7;
// The widths of the four label sizes, as the size list shows them.
constexpr double breite_mm[4] = {89.0, 40.0, 89.0, 107.0};
constexpr int reihen = 3;  // three labels on one lane: three rows

// The dark runs of picture row y between columns x0 and x1: their starts and ends.
std::vector<std::pair<int, int>> laeufe(const Grau& g, int y, int x0, int x1) {
    std::vector<std::pair<int, int>> l;
    for (int x = x0; x < x1; ++x) {
        if (!g.schwarz(x, y)) continue;
        int ende = x;
        while (ende < x1 && g.schwarz(ende, y)) ++ende;
        l.emplace_back(x, ende);
        x = ende;
    }
    return l;
}

bool tinte(const Grau& g, int x0, int y0, int x1, int y1) {
    for (int y = std::max(y0, 0); y < std::min(y1, g.hoehe); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, g.breite); ++x)
            if (g.schwarz(x, y)) return true;
    return false;
}

struct Symbol {
    int oben = -1, unten = -1;  // the picture rows that cross all 30 bars
    int links = 0, rechts = 0;  // the outer edges of the guard bars
};

// An EAN-13 symbol crosses 30 bars on every row through its full bars.
Symbol symbol_in(const Grau& g, const Ausschnitt& a) {
    Symbol s;
    for (int y = a.y; y < a.y + a.hoehe; ++y) {
        auto l = laeufe(g, y, a.x, a.x + a.breite);
        if (l.size() != 30) continue;
        if (s.oben < 0) s.oben = y, s.links = l.front().first, s.rechts = l.back().second;
        s.unten = y;
    }
    return s;
}

class Etikett : public ::testing::TestWithParam<Treiberfall> {};

TEST_P(Etikett, EachSizePrintsOnItsLabelsWithScannableSymbols) {
    for (int groesse = 0; groesse < 4; ++groesse) {
        SCOPED_TRACE("Etikettengröße " + std::to_string(groesse));
        Auftrag a(GetParam(), 1, reihen, groesse);
        a.lauf(direkt, {TASTE_BILD_AB, TASTE_BILD_AB});
        Treiber t = treiber_lesen(a.treiber);
        const std::string strom = datei_lesen(a.strom, "Druckstrom");
        Einstellung e;
        e.etikett = groesse;
        e.bahnen = 1;
        Blatt b = lesen(t, strom, e);
        png_schreiben(b, a.o / "bild.png");
        Grau g = bild_lesen(a.o / "bild.png");
        const Ausschnitt erstes = etikett_im_bild(b, 0, 0), letztes = etikett_im_bild(b, 0, reihen - 1);
        // Nothing beside, above or below the labels.
        EXPECT_FALSE(tinte(g, 0, 0, g.breite, erstes.y)) << "print above the first label";
        EXPECT_FALSE(tinte(g, 0, 0, erstes.x, g.hoehe)) << "print left of the labels";
        EXPECT_FALSE(tinte(g, erstes.x + erstes.breite, 0, g.breite, g.hoehe)) << "print right of the labels";
        EXPECT_FALSE(tinte(g, 0, letztes.y + letztes.hoehe, g.breite, g.hoehe)) << "print below the last label";
        for (int r = 0; r < reihen; ++r) {
            SCOPED_TRACE("Reihe " + std::to_string(r));
            const Ausschnitt e_ = etikett_im_bild(b, 0, r);
            EXPECT_FALSE(tinte(g, e_.x, e_.y - 1, e_.x + e_.breite, e_.y + 1)) << "print across the top edge";
            const Symbol s = symbol_in(g, e_);
            ASSERT_GE(s.oben, 0) << "no symbol with clear quiet zones on the label";
            EXPECT_TRUE(tinte(g, e_.x, e_.y, e_.x + e_.breite, s.oben)) << "no text line above the bars";
            // The module width, from the symbol's 95 modules.
            const double x_px = (s.rechts - s.links) / 95.0, x_mm = x_px / g.dpi * 25.4;
            EXPECT_GE(x_mm, x_min_mm);
            EXPECT_LE(x_mm, x_max_mm);
            // The quiet zones inside the label, clear over the bars' height.
            const int rand_rechts = e_.x + static_cast<int>(std::lround(breite_mm[groesse] / 25.4 * g.dpi));
            EXPECT_GE(s.links - e_.x, ruhe_links * x_px) << "left quiet zone, X = " << x_mm << " mm";
            EXPECT_GE(rand_rechts - s.rechts, ruhe_rechts * x_px) << "right quiet zone, X = " << x_mm << " mm";
            EXPECT_FALSE(tinte(g, e_.x, s.oben, s.links, s.unten + 1)) << "print in the left quiet zone";
            EXPECT_FALSE(tinte(g, s.rechts, s.oben, rand_rechts, s.unten + 1)) << "print in the right quiet zone";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Beispieltreiber, Etikett, ::testing::ValuesIn(treiberfaelle()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vorschau::test
