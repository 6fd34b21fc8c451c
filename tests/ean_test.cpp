// EAN-13 digits, check digit, module sequence and the range check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "barcode/barcode.h"
#include "barcode/code.h"
#include "tests/druckprobe.h"
#include "print/print.h"
#include "data/satz.h"


namespace {

// Reads the lane that auftrag.g selects, so a test sets g before calling this. The lane holds
// digit values, not characters, hence the added '0'.
std::string ziffern_der_bahn() {
    std::string s;
    for (int i = 0; i < 13; ++i) s += static_cast<char>('0' + auftrag.tean[auftrag.g][i]);
    return s;
}

// Draws the selected lane as 95 characters, '1' for a bar module and '0' for a space: 3 + 42 + 5 +
// 42 + 3 modules for guard, left half, centre, right half, guard.
std::string module_als_text(bool unterstes) {
    std::uint8_t m[95];
    module_der_bahn(auftrag.tean[auftrag.g], unterstes, m);
    std::string s;
    for (auto v : m) s += v ? '1' : '0';
    return s;
}

}  // namespace

TEST(Pruefziffer, StandardCheckDigitFromTheFirstTwelve) {
    struct Fall {
        const char* zwoelf;
        char pruef;
    } faelle[] = {
        {"333333333333", '8'},  // the test label: sum 72
        {"400123456789", '1'},  // sum 99
        {"400000000002", '0'},  // sum 10: 0, not 10
        {"400638133393", '1'},  // a code from a real package
    };
    for (auto& f : faelle) {
        auftrag.g = 3;
        for (int i = 0; i < 12; ++i) auftrag.tean[auftrag.g][i] = static_cast<int16>(f.zwoelf[i] - '0');
        // Weights run 1, 3, 1, 3 from the left: 400123456789 gives 24 + 3 * 25 = 99, and 1 more
        // reaches the next multiple of ten.
        auftrag.tean[auftrag.g][12] = pruef(auftrag.tean[auftrag.g]);
        EXPECT_EQ(std::string(f.zwoelf) + f.pruef, ziffern_der_bahn()) << f.zwoelf;
    }
}

TEST(Umrech, NumbersBecomeRightAlignedDigitsAndTheOtherDigitsStay) {
    struct Fall {
        int32 firma;
        const char* artikel;
        // Six digits of company number, then five of article number, both padded with zeros: 12345
        // and "42" give 012345 00042. Leading blanks are skipped and reading stops at the first
        // letter, so "123AB" counts as 123.
        const char* stellen;  // ean[1] .. ean[11]
    } faelle[] = {
        {12345, "42", "01234500042"},  {0, "0", "00000000000"},       {999999, "99999", "99999999999"},
        {7, "123AB", "00000700123"},   {100000, "  00017", "10000000017"},
    };
    for (auto& f : faelle) {
        int16 ziffern[13];
        // -7 can't come out as a digit, so a place that umrech leaves alone still shows it
        // afterwards.
        for (int16& z : ziffern) z = -7;
        umrech(f.firma, f.artikel, ziffern);
        std::string s;
        for (int i = 1; i <= 11; ++i) s += static_cast<char>('0' + ziffern[i]);
        EXPECT_EQ(f.stellen, s) << f.firma << " / " << f.artikel;
        EXPECT_EQ(-7, ziffern[0]);   // the country number
        EXPECT_EQ(-7, ziffern[12]);  // the check digit
    }
}

TEST(Module, AFullSymbolIsTheStandardEncoding) {
    auftrag.g = 0;
    test::code("4001234567891");
    // code() fills auftrag.ean, but the modules are drawn from the lane in tean, so the digits
    // must be copied across first.
    std::memcpy(auftrag.tean[0], auftrag.ean, sizeof auftrag.tean[0]);
    EXPECT_EQ(test::module_4001234567891, module_als_text(false));
}

TEST(Module, TheLowestBandKeepsOnlyTheGuards) {
    auftrag.g = 0;
    test::code("4001234567891");
    std::memcpy(auftrag.tean[0], auftrag.ean, sizeof auftrag.tean[0]);
    // Each 42 is six digits of seven modules, blank here.
    std::string erwartet = "101" + std::string(42, '0') + "01010" + std::string(42, '0') + "101";
    EXPECT_EQ(erwartet, module_als_text(true));
}

// With every left digit 0, set A draws 0001101 and set B 0100111: the parity
// of the six digits can be read off the modules.
TEST(Module, TheFirstDigitChoosesTheParityOfTheLeftDigits) {
    // Indexed by the first digit, which has no modules of its own: 4 gives LGLLGG.
    const char* paritaet_[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                 "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    for (int erste = 0; erste <= 9; ++erste) {
        auftrag.g = 1;
        for (int i = 0; i < 13; ++i) auftrag.tean[1][i] = 0;
        auftrag.tean[1][0] = static_cast<int16>(erste);
        std::string m = module_als_text(false);
        std::string gelesen;
        for (int i = 0; i < 6; ++i) {
            // Skips the three guard modules; the sixth digit covers modules 38 to 44, just before
            // the centre guard.
            std::string teil = m.substr(3 + 7 * i, 7);
            gelesen += teil == "0001101" ? 'L' : teil == "0100111" ? 'G' : '?';
        }
        EXPECT_EQ(paritaet_[erste], gelesen) << "first digit " << erste;
    }
}

// Each refused row breaks a single limit, so the expected error is unambiguous.
TEST(Nummern, OnlyNumbersThatFitTheCodeAreAccepted) {
    struct Fall {
        int16 land;
        int32 firma;
        const char* artikel;
        Nummernfehler fehler;
    } faelle[] = {
        {1, 0, "0", nummern_gut},          {9, 999999, "99999", nummern_gut},
        {4, 1, "12AB", nummern_gut},       {0, 1, "1", nummernfehler_land},
        {10, 1, "1", nummernfehler_land},           {-1, 1, "1", nummernfehler_land},
        {4, 1000000, "1", nummernfehler_firma},     {4, -1, "1", nummernfehler_firma},
        {4, 1, "100000", nummernfehler_artikel},    {4, 1, "-1", nummernfehler_artikel},
    };
    for (auto& f : faelle)
        EXPECT_EQ(f.fehler, nummernfehler(f.land, f.firma, f.artikel)) << f.land << " " << f.firma << " " << f.artikel;
}
