// The code pages of data files turned into code page 437: every byte of the
// single-byte code pages against the system's own conversion, and UTF-8,
// broken forms among it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#ifndef _WIN32
#include <iconv.h>
#endif

#include "data/codepage.h"
#include "tests/harness.h"

using namespace test;

namespace {

// What nach437 makes of `text`, and how many it replaced.
std::pair<std::string, int> umgesetzt(std::string text, int zeichensatz) {
    // nach437 works in place and cannot change the length of the string object, so the result is
    // read back up to its NUL, which drops the tail of a text that became shorter. The input must
    // hold no NUL byte.
    int n = nach437(text.data(), zeichensatz);
    return {std::string(text.c_str()), n};
}

// The code page the text votes for, without a mark. The text taken in two
// blocks, split at every byte, must vote as the text taken a byte at a time.
int geraten(const std::string& bytes, int marke, int sonst) {
    Textprobe t{};
    for (unsigned char b : bytes) probe_nehmen(&t, b);
    const auto* roh = reinterpret_cast<const unsigned char*>(bytes.data());
    // Splits at 0 and at the full length are included, so one of the blocks may be empty. A split
    // inside a UTF-8 sequence works only if the Textprobe carries the open sequence into the
    // second call.
    for (std::size_t teil = 0; teil <= bytes.size(); ++teil) {
        Textprobe b{};
        probe_lesen(&b, roh, teil);
        probe_lesen(&b, roh + teil, bytes.size() - teil);
        EXPECT_EQ(std::make_tuple(t.utf8, t.bilanz, t.acht50, t.lauf.fehlt),
                  std::make_tuple(b.utf8, b.bilanz, b.acht50, b.lauf.fehlt))
            << "split after byte " << teil << " of " << bytes;
    }
    return zeichensatz_raten(&t, marke, sonst);
}

}  // namespace

#ifndef _WIN32
TEST(Codepage, EveryByteOf850And1252AsTheSystemConvertsIt) {
    struct Fall {
        const char* name;
        int zeichensatz;
    };
    for (const Fall& f : {Fall{"CP850", zeichensatz_850}, Fall{"CP1252", zeichensatz_1252}}) {
        iconv_t cd = iconv_open("CP437", f.name);
        ASSERT_NE(cd, (iconv_t)-1) << f.name;
        for (int b = 1; b < 256; ++b) {
            char ein = static_cast<char>(b), aus[8];
            char *e = &ein, *a = aus;
            std::size_t en = 1, an = sizeof aus;
            // The call with null pointers puts cd back into its initial state, so a byte that
            // failed leaves nothing behind for the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // A byte counts as convertible when iconv succeeds and writes exactly one byte,
            // leaving 7 of the 8 in aus; otherwise "?" is expected.
            bool da = iconv(cd, &e, &en, &a, &an) != (std::size_t)-1 && an == sizeof aus - 1;
            std::string soll = da ? std::string(1, aus[0]) : "?";
            auto [ist, ersetzt] = umgesetzt(std::string(1, ein), f.zeichensatz);
            EXPECT_EQ(soll, ist) << f.name << " byte " << b;
            // The count tells a real question mark from a replacement: byte 63 gives "?" with 0
            // replaced, while byte 0x80 of CP1252, the euro sign, gives "?" with 1.
            EXPECT_EQ(da ? 0 : 1, ersetzt) << f.name << " byte " << b;
        }
        iconv_close(cd);
    }
}
#endif

TEST(Codepage, CodePage437AndUnknownDriverBytesStayAsTheyAre) {
    std::string alle;
    for (int b = 1; b < 256; ++b) alle += static_cast<char>(b);
    EXPECT_EQ(std::make_pair(alle, 0), umgesetzt(alle, zeichensatz_437));
    const std::pair<int, int> faelle[] = {{0x00, zeichensatz_437}, {0x01, zeichensatz_437}, {0x02, zeichensatz_850},
                                          {0x03, zeichensatz_1252}, {0x57, zeichensatz_1252}, {0x64, zeichensatz_437},
                                          {0xC8, zeichensatz_437}};
    for (auto [byte, zs] : faelle) EXPECT_EQ(zs, zeichensatz_von_sprachbyte(byte)) << byte;
}

TEST(Codepage, Utf8DecodedAndBrokenFormsReplaced) {
    struct Fall {
        const char* was;
        std::string ein, aus;
        int ersetzt;
        bool utf8;  // taken for UTF-8
    };
    // A well-formed sequence without a counterpart in 437 becomes one "?", as the three bytes of
    // the euro sign do, while overlong, surrogate and out-of-range forms give one "?" per byte: 2
    // + 3 + 2 = 7. A sequence cut at the end gives a single one. F0 92 96 91 is U+12591; cut to 16
    // bits it would be U+2591 and wrongly come out as a shade character.
    const Fall faelle[] = {
        {"ASCII and a question mark of its own", "Preis 2?", "Preis 2?", 0, false},
        {"umlauts and sharp s", "Müsli Größe", cp("Müsli Größe"), 0, true},
        {"every code point of the upper half", "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
                                                "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0",
         std::string(), 0, true},
        {"the euro sign", "2,50 €", "2,50 ?", 1, true},
        {"four bytes (beyond 16 bits, one of them like U+2591 below)", "a\xF0\x92\x96\x91z", "a?z", 1, true},
        {"overlong forms", "\xC0\x80|\xE0\x80\x80|\xC1\xBF", "??|???|??", 7, false},
        {"a surrogate", "\xED\xA0\x80", "???", 3, false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????", 4, false},
        {"a stray continuation byte", "a\x80z", "a?z", 1, false},
        {"a sequence broken off by ASCII", "\xC3z", "?z", 1, false},
        {"a sequence cut at the end", "ab\xE2\x82", "ab?", 1, false},
        {"Windows-1252 is no UTF-8", "M\xFCsli", "M?sli", 1, false},
    };
    for (const Fall& f : faelle) {
        std::string soll = f.aus;
        // An empty aus stands for the bytes 128 to 255 in order, so the characters of that case
        // must be listed in the order of code page 437.
        if (soll.empty())
            for (int b = 128; b < 256; ++b) soll += static_cast<char>(b);
        EXPECT_EQ(std::make_pair(soll, f.ersetzt), umgesetzt(f.ein, zeichensatz_utf8)) << f.was;
        // With no mark and 1252 as the default, UTF-8 can only come from the text itself; plain
        // ASCII therefore expects false.
        EXPECT_EQ(f.utf8, geraten(f.ein, -1, zeichensatz_1252) == zeichensatz_utf8) << f.was;
    }
}

// The code page a text is taken for: the letters' votes, the mark of a
// table, the default on a tie.
TEST(Codepage, TheTextDecidesTheCodePageWhereNoMarkDoes) {
    // The rows fix an order of precedence: UTF-8 wins even over a mark, a mark wins over the
    // letters, and the letters win over the default sonst.
    struct Fall {
        const char* was;
        std::string text;
        int marke, sonst, soll;
    };
    const int keine = -1, t437 = zeichensatz_437, t850 = zeichensatz_850, t1252 = zeichensatz_1252,
              utf = zeichensatz_utf8;
    // One broken sequence beside three good pairs still passes as UTF-8, but one stray \xFC beside
    // a single pair does not. In the tie row one \xFC balances two \x81. \x9D turns 437 into 850
    // once \x84 has voted, yet alone it leaves the default. The literals are split before "e"
    // because a hex escape would otherwise swallow that letter as another digit.
    const Fall faelle[] = {
        {"UTF-8 umlauts", "M\xC3\xBCsli Gr\xC3\xB6\xC3\x9F" "e", keine, t437, utf},
        {"UTF-8 whatever the mark says", "M\xC3\xBCsli", t1252, t437, utf},
        {"UTF-8 whose last sequence the end cuts off", "M\xC3\xBCsli \xC3", keine, t1252, utf},
        {"UTF-8 with a sequence a field's end cut off", "Saftpresse Glas, gr\xC3   9.95 M\xC3\xBCsli Gr\xC3\xB6\xC3\x9F" "e", t1252, t437, utf},
        {"one UTF-8 pair among Windows-1252 is no UTF-8", "M\xFCsli \xC3\xA4", keine, t437, t1252},
        {"Windows-1252 umlauts and sharp s", "M\xFCsli Gr\xF6\xDF" "e \xC4pfel", keine, t437, t1252},
        {"Windows-1252 with German quotes („ is ä in 437)", "\x84M\xFCsli\x93 K\xE4se \x84Sonne\x93", keine, t437, t1252},
        {"Windows-1252: the euro sign alone", "2,50 \x80", keine, t437, t1252},
        {"code page 437 umlauts", "M\x81sli Gr\x94\xE1" "e \x8E" "pfel", keine, t1252, t437},
        {"code page 850: its umlauts and a letter 437 lacks", "K\x84se \x9D 20 cm", keine, t1252, t850},
        {"a 850 letter alone decides nothing", "\x9D 20 cm", keine, t1252, t1252},
        {"a mark keeps its code page against the letters", "M\xFCsli", t437, t437, t437},
        {"a tie gives the default", "\xFC\x81\x81", keine, t850, t850},
        {"ASCII gives the default", "Kaffeebecher", keine, t1252, t1252},
        {"ASCII keeps the mark", "Kaffeebecher", t850, t437, t850},
    };
    for (const Fall& f : faelle) EXPECT_EQ(f.soll, geraten(f.text, f.marke, f.sonst)) << f.was;
}
