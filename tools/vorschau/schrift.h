// A small built-in font: 5 x 7 dots for printable ASCII, enough to show where
// texts and digits stand on the label.
#pragma once

#include <cstdint>

namespace vorschau {

// Five columns of the glyph, bit 0 the top row; a character outside printable
// ASCII gives a box, so that it still shows where it stands.
const std::uint8_t* glyphe(unsigned char zeichen);

}  // namespace vorschau
