// Millimetres in printer units: the integer conversion against the double
// formula the renderers used before, for every 16-bit value.
#include <gtest/gtest.h>

#include "print/reihe.h"

TEST(Einheiten, EveryMillimetreValueAsTheDoubleFormulaGivesIt) {
    // Across and down: page printer 300/300, dot-matrix mode 1 60/180,
    // the other modes 72/216.
    const int16 je_zoll[] = {60, 72, 180, 216, 300};
    for (int16 u : je_zoll) {
        int abweichungen = 0;
        for (int mm = -32768; mm <= 32767; ++mm) {
            const int16 soll = static_cast<int16>(static_cast<int>(mm / 25.4 * u));
            const int16 ist = mm_in_einheiten(static_cast<int16>(mm), u);
            if (soll != ist && ++abweichungen <= 5) ADD_FAILURE() << mm << " mm at " << u << " per inch: " << soll << " != " << ist;
        }
        EXPECT_EQ(0, abweichungen) << u << " per inch";
    }
}
