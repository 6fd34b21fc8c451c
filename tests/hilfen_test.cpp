// The core's own number texts and division, against the C library's.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/hilfen.h"

// The width counts the sign, so -7 at width 6 must come out as "-00007", and a number longer than
// its width is written whole. The returned length leaves out the terminator.
TEST(Hilfen, NumbersAsTextAsPrintfWritesThem) {
    // The smallest int32 has no positive counterpart, so a conversion that merely negates its
    // argument would fail on it. It is written as a subtraction because 2147483648 does not fit an
    // int.
    const int32 werte[] = {0, 7, -7, 42, 999999, -1000000, 2147483647, -2147483647 - 1};
    const int stellen[] = {0, 1, 6, 11};
    for (int32 w : werte)
        for (int s : stellen) {
            // The longest text, "-2147483648", takes 11 characters and the terminator, which is
            // why no width above 11 is tried with `ist`.
            char soll[32], ist[12];
            std::snprintf(soll, sizeof soll, "%0*ld", s, static_cast<long>(w));
            int n = zahl_text_nullen(ist, w, s);
            EXPECT_EQ(std::string(soll), ist) << w << " " << s;
            EXPECT_EQ(static_cast<int>(std::string(soll).size()), n);
        }
    char t[12];
    zahl_text(t, -305);
    EXPECT_STREQ("-305", t);
}

// C++ divides towards zero: the helper must give that with any compiler.
TEST(Hilfen, DivisionTruncatesTowardsZero) {
    // For -7 and 2 the quotient must be -3 and the remainder -1, where rounding down would give -4
    // and 1. The divisors leave out -1, since the smallest int32 divided by it overflows.
    const int32 a[] = {7, -7, 0, 254, -254, 2147483647, -2147483647 - 1};
    const int32 b[] = {2, -2, 3, -3, 254, 1};
    for (int32 x : a)
        for (int32 y : b) {
            EXPECT_EQ(x / y, teile32(x, y)) << x << " / " << y;
            EXPECT_EQ(x % y, rest32(x, y)) << x << " % " << y;
        }
}

TEST(Hilfen, TextsAreAppendedAsFarAsTheyFit) {
    struct Fall {
        const char* vorher;
        const char* dazu;
        // The room includes the terminator: with 5, "ab" takes only "cd" of "cdef", and a full
        // "abcd" stays unchanged.
        int raum;
        const char* nachher;
    } faelle[] = {
        {"ab", "cd", 10, "abcd"}, {"ab", "cdef", 5, "abcd"}, {"abcd", "ef", 5, "abcd"}, {"", "", 1, ""},
    };
    for (const Fall& f : faelle) {
        char z[16];
        kopiere_text(z, f.vorher, 15);
        text_anhaengen(z, f.raum, f.dazu);
        EXPECT_STREQ(f.nachher, z) << f.vorher << " + " << f.dazu;
    }
}

TEST(Hilfen, APartIsSetIntoAMessageAsFarAsItFits) {
    struct Fall {
        const char* muster;
        const char* einsatz;
        // Room 10 leaves nine characters, "Bahnen: n", so the cut may fall in the pattern's text
        // after the insert.
        int raum;
        const char* ergebnis;
    } faelle[] = {
        {"%s nur Ziffern !", "Bahnen:", 40, "Bahnen: nur Ziffern !"},
        {"Satz %s von 9", "12", 40, "Satz 12 von 9"},
        {"ohne Stelle", "x", 40, "ohne Stelle"},
        {"%s nur Ziffern !", "Bahnen:", 10, "Bahnen: n"},
        {"abcdef%s", "x", 4, "abc"},
        {"%s", "", 1, ""},
    };
    for (const Fall& f : faelle) {
        char z[40];
        text_einsetzen(z, f.raum, f.muster, f.einsatz);
        EXPECT_STREQ(f.ergebnis, z) << f.muster << " / " << f.einsatz << " / " << f.raum;
    }
}

TEST(Hilfen, PerCentIsToldOnlyWhenItChanges) {
    Prozent p;
    prozent_anfangen(&p);
    // The first question counts as a change even at 0 per cent. One of 200 still truncates to 0,
    // two make 1, and a total of 0 counts as 100.
    EXPECT_TRUE(prozent_geaendert(&p, 0, 200));
    EXPECT_FALSE(prozent_geaendert(&p, 1, 200));
    EXPECT_TRUE(prozent_geaendert(&p, 2, 200));
    EXPECT_EQ(1, p.zuletzt);
    EXPECT_TRUE(prozent_geaendert(&p, 5, 0));
    EXPECT_EQ(100, p.zuletzt);
}

// A counter that asks only from the bound on is told every per cent that
// one asking at every step is told, and asks some hundred times, not once a
// step.
TEST(Hilfen, PerCentBoundMissesNoChange) {
    const dateipos alle_faelle[] = {1, 7, 99, 100, 101, 200, 12345, 29999, 2000000};
    for (dateipos alle : alle_faelle) {
        Prozent jeder, sparsam;
        prozent_anfangen(&jeder);
        prozent_anfangen(&sparsam);
        dateipos grenze = 0;
        int gefragt = 0;
        for (dateipos g = 0; g <= alle; ++g) {
            int geaendert = prozent_geaendert(&jeder, g, alle);
            // Below the bound, the counter asked at each step must see no change, or the sparing
            // one would have missed it.
            if (g < grenze) {
                EXPECT_FALSE(geaendert) << alle << " at " << g;
                continue;
            }
            ++gefragt;
            EXPECT_EQ(geaendert, prozent_geaendert(&sparsam, g, alle)) << alle << " at " << g;
            grenze = prozent_naechstes(&sparsam, alle);
        }
        // There are 101 values from 0 to 100; the factor two leaves room for questions that find
        // no change.
        EXPECT_LE(gefragt, 2 * 101) << alle;
    }
}
