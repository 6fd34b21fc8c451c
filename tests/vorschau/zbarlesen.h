// What a barcode reader finds in a part of a picture.
#pragma once

#include <zbar.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/vorschau/bildlesen.h"

namespace vorschau::test {

// The EAN-13 codes zbar reads in the part of `g` from (x0, y0) to (x1, y1),
// cut to the picture.
inline std::vector<std::string> codes_in(const Grau& g, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, g.breite), y1 = std::min(y1, g.hoehe);
    std::vector<std::string> hier;
    if (x1 <= x0 || y1 <= y0) return hier;
    std::vector<std::uint8_t> teil;
    for (int y = y0; y < y1; ++y)
        teil.insert(teil.end(), &g.px[static_cast<std::size_t>(y) * g.breite + x0], &g.px[static_cast<std::size_t>(y) * g.breite + x1]);
    zbar::zbar_image_scanner_t* leser = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(leser, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(leser, zbar::ZBAR_EAN13, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t* bild = zbar::zbar_image_create();
    zbar::zbar_image_set_format(bild, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(bild, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0));
    zbar::zbar_image_set_data(bild, teil.data(), teil.size(), nullptr);
    zbar::zbar_scan_image(leser, bild);
    for (auto* s = zbar::zbar_image_first_symbol(bild); s; s = zbar::zbar_symbol_next(s))
        hier.emplace_back(zbar::zbar_symbol_get_data(s));
    zbar::zbar_image_destroy(bild);
    zbar::zbar_image_scanner_destroy(leser);
    return hier;
}

}  // namespace vorschau::test
