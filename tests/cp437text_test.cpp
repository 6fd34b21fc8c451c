// cp437text turns the German texts of a source file into code page 437 bytes
// and leaves everything else as it is.
#include <gtest/gtest.h>

#include <string>

#include "tests/cp437text/texte.h"
#include "tools/cp437text/umsetzen.h"

namespace {

std::string umgesetzt(const std::string& quelle, bool ohne_zeilenkommentare = false) {
    std::string ziel;
    cp437text::Fehler f;
    EXPECT_TRUE(cp437text::umsetzen(quelle, ziel, f, ohne_zeilenkommentare)) << quelle << ": " << f.text;
    return ziel;
}

}  // namespace

TEST(Cp437text, ConvertsTheLiteralsAndNothingElse) {
    struct Fall {
        const char* quelle;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {R"(a = "Größe";)", R"(a = "Gr\224\341e";)"},
        {R"("ÄÖÜ äöü ß")", R"("\216\231\232 \204\224\201 \341")"},
        {R"("┌─┐│└┘═║")", R"("\332\304\277\263\300\331\315\272")"},
        // An escape stays as written; a digit after a new escape stays a digit.
        {R"("\x41\"ä\\" "ä1")", R"("\x41\"\204\\" "\2041")"},
        {"t = \"Län\"\n    \"ge\";", "t = \"L\\204n\"\n    \"ge\";"},
        {"c = 'ß'; d = '\\'';", R"(c = '\341'; d = '\'';)"},
        // Comments are no texts, and a quote in one opens nothing.
        {"// \"Größe\nx = \"ü\";", "// \"Größe\nx = \"\\201\";"},
        {"/* it's \"ä */ y = 'ä';", "/* it's \"ä */ y = '\\204';"},
        {"\"// ä /* ö */\"", "\"// \\204 /* \\224 */\""},
        // Literals whose bytes are not code page 437, and numbers.
        {R"(a = "Größe"_cp;)", R"(a = "Größe"_cp;)"},
        {R"(b = U'ä'; c = u8"ö"; d = L"ü";)", R"(b = U'ä'; c = u8"ö"; d = L"ü";)"},
        {"e = R\"x(ä\")x\"; f = 1'000; g = \"ß\";", "e = R\"x(ä\")x\"; f = 1'000; g = \"\\341\";"},
        {"Größe(x); // ä", "Größe(x); // ä"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(f.erwartet, umgesetzt(f.quelle)) << f.quelle;
}

TEST(Cp437text, LeavesOutLineCommentsForTheSixteenBitCompilerKeepingTheLines) {
    EXPECT_EQ("\n#include <a.h>\nint x;  \n", umgesetzt("// \"Kopf\"\n#include <a.h>\nint x;  // ä\n", true));
    EXPECT_EQ("\n\nint y;", umgesetzt("// weiter \\\n  auch das\nint y;", true));
    EXPECT_EQ("/* bleibt */ \"//\"", umgesetzt("/* bleibt */ \"//\"", true));
}

TEST(Cp437text, RefusesWhatItCannotConvertAndSaysWhere) {
    struct Fall {
        const char* quelle;
        int zeile, spalte;
    };
    const Fall faelle[] = {
        {"a;\nb = \"x€\";", 2, 7},       // code page 437 has no euro sign
        {"\"ok\" \"\xC3(\"", 1, 7},      // malformed UTF-8
        {"x = \"offen;\ny;", 1, 5},      // a literal that runs into the line end
        {"int a; /* ohne Ende", 1, 8},
    };
    for (const Fall& f : faelle) {
        std::string ziel;
        cp437text::Fehler fehler;
        EXPECT_FALSE(cp437text::umsetzen(f.quelle, ziel, fehler)) << f.quelle;
        EXPECT_EQ(f.zeile, fehler.zeile) << f.quelle;
        EXPECT_EQ(f.spalte, fehler.spalte) << f.quelle;
        EXPECT_FALSE(fehler.text.empty()) << f.quelle;
    }
}

// The build takes a file through the tool as it takes the core's files: the
// compiler made code page 437 bytes of its texts.
TEST(Cp437text, TheBuildGivesTheCompilerCodePage437Bytes) {
    const char* const erwartet[probe_anzahl] = {
        "Etikettengr\224\341e:", "\216\231\232\204\224\201\341", "\332\304\277\263\300\331",
        "AA\2041", "L\204nge Menge", "// kein Kommentar /* auch keiner */ \202",
    };
    for (int i = 0; i < probe_anzahl; ++i) EXPECT_STREQ(erwartet[i], probe_texte[i]) << i;
    EXPECT_EQ('\341', probe_zeichen);
}
