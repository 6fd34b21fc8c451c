// The layout dialog of a fixed-width ASCII file, and the record reading that
// the browser, the print and the sort share.
#include <gtest/gtest.h>

#include <cstring>

#include "data/data.h"
#include "data/satz.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "tests/datenprobe.h"

using namespace test;

namespace {

void tasten(const std::vector<std::uint16_t>& k) { tasten_setzen(k); }

std::string text_an(const skript::Bild& b, int x, int y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(b.zellen[y - 1][x - 1 + i].zeichen);
    return s;
}

void werte(const std::vector<const char*>& w) {
    for (int i = 0; i < 7; ++i) std::strcpy(datenlage.ascii[i], w[i]);
}

std::vector<int> layout() {
    return {static_cast<int>(datenlage.nrpos), datenlage.dbflaenge[0], static_cast<int>(datenlage.preispos), datenlage.dbflaenge[1],
            static_cast<int>(datenlage.mengepos), datenlage.dbflaenge[2], static_cast<int>(datenlage.sl)};
}

}  // namespace

TEST(AsciiLayout, PgDnOrEscAtOnceTakeTheStoredValues) {
    for (auto [taste, ergebnis] : {std::pair{PGDN, 3}, std::pair{ESC, 2}}) {
        werte({"000001", "000005", "000007", "000006", "000014", "000003", "000018"});
        datenlage.bas = datenlage.basis = 77;
        tasten(keys({taste}));
        EXPECT_EQ(ergebnis == 3, ascii(zweck_drucken));
        EXPECT_EQ(ergebnis, auswahl.s_gewaehlt);
        EXPECT_EQ((std::vector<int>{0, 5, 6, 6, 13, 3, 18}), layout());
        EXPECT_EQ((std::vector<int>{1, 2, 3}), (std::vector<int>{datenlage.wal[0], datenlage.wal[1], datenlage.wal[2]}));
        EXPECT_EQ(0, datenlage.bas);
        EXPECT_EQ(0, datenlage.basis);
    }
}

TEST(AsciiLayout, RecordCountFromTheFileLength) {
    struct Fall {
        const char* satzlaenge;
        int32 vorher, nachher;
    } faelle[] = {{"000032", 100, 3}, {"000000", 100, 100}, {"-00005", 100, 100}, {"000100", 100, 1}};
    for (const auto& f : faelle) {
        werte({"000001", "000001", "000001", "000001", "000001", "000001", f.satzlaenge});
        datenlage.sz = f.vorher;
        tasten(keys({PGDN}));
        ascii(zweck_sortieren);
        EXPECT_EQ(f.nachher, datenlage.sz) << f.satzlaenge;
    }
}

TEST(AsciiLayout, TypingOverTheNumberFields) {
    werte({"000000", "000000", "000000", "000000", "000000", "000000", "000000"});
    // One digit on the last cell; a longer number after moving to the left;
    // Up from the first line reaches the record length.
    tasten(keys({RET}) + tippe("5\r") + keys({AB, RET, LI}) + tippe("12\r") + keys({AB, AB, AB, RET}) + tippe("9\x1b") +
           keys({AB, RET}) + tippe("x\r") + keys({AB, RET, LI, LI, LI, LI, LI}) + tippe("-32 \r") + keys({PGDN}));
    EXPECT_TRUE(ascii(zweck_drucken));
    EXPECT_EQ(3, auswahl.s_gewaehlt);
    // An Esc inside the field keeps what was typed; letters give 0; a blank
    // ends the number.
    EXPECT_EQ((std::vector<int>{4, 12, -1, 0, 8, 0, -32}), layout());
    EXPECT_STREQ("000005", datenlage.ascii[0]);
    EXPECT_STREQ("000012", datenlage.ascii[1]);
    EXPECT_STREQ("000009", datenlage.ascii[4]);
    EXPECT_STREQ("-32", datenlage.ascii[6]);
    EXPECT_STREQ("00000x", datenlage.ascii[5]);
}

// The lengths are kept in 16 bits: 70000 would read as 4464. PgDn names the
// line, keeps the dialog open on it, and takes the mended value.
TEST(AsciiLayout, ALengthBeyond16BitsIsRefusedOnPgDn) {
    struct Fall {
        Zweck zweck;
        const char* meldung;
    } faelle[] = {{zweck_drucken, "Länge Art-Nr.: nur 0 bis 32767 möglich !"},
                  {zweck_sortieren, "Länge 1.  SoBe: nur 0 bis 32767 möglich !"}};
    for (const auto& f : faelle) {
        werte({"000001", "070000", "000007", "000006", "000014", "000003", "000018"});
        skript::meldungen.clear();
        tasten(keys({PGDN, RET, LI, LI, LI, LI, LI}) + tippe("000006\r") + keys({PGDN}));
        EXPECT_TRUE(ascii(f.zweck)) << f.meldung;
        EXPECT_EQ(3, auswahl.s_gewaehlt) << f.meldung;
        ASSERT_EQ(1u, skript::meldungen.size()) << f.meldung;
        EXPECT_NE(std::string::npos, skript::meldungen[0].find(cp(f.meldung))) << utf8(skript::meldungen[0]);
        EXPECT_EQ(6, datenlage.dbflaenge[0]) << f.meldung;
    }
}

TEST(AsciiLayout, UpFromTheFirstLineAndDownFromTheLast) {
    werte({"000000", "000000", "000000", "000000", "000000", "000000", "000000"});
    tasten(keys({AUF, RET}) + tippe("4\r") + keys({AB, RET}) + tippe("2\r") + keys({PGDN}));
    ascii(zweck_drucken);
    EXPECT_STREQ("000004", datenlage.ascii[6]);
    EXPECT_STREQ("000002", datenlage.ascii[0]);
}

TEST(AsciiLayout, PrintAndSortLabelsShareTheValues) {
    werte({"000000", "000000", "000000", "000000", "000000", "000000", "000000"});
    tasten(keys({AB, AB, AB, RET}) + tippe("7\r") + keys({FOTO, PGDN}));
    ascii(zweck_sortieren);
    tasten(keys({FOTO, ESC}));
    ascii(zweck_drucken);
    const std::string drucken[7] = {"Anfang Art-Nr.: ", "Länge Art-Nr.:  ", "Anfang Preis:   ", "Länge Preis:    ",
                                    "Anfang Menge:   ", "Länge Menge:    ", "Satzlänge:      "};
    ASSERT_EQ(1u, skript::fotos.size());
    for (int i = 0; i < 7; ++i) {
        std::string wert = i == 3 ? "000007" : "000000";
        EXPECT_EQ(cp(drucken[i]) + wert + " ", text_an(skript::fotos[0], 30, 8 + i, 23)) << i;
    }
    EXPECT_EQ(7, datenlage.dbflaenge[1]);
    // The box and its shadow are gone: the plain work area was copied over them.
    for (int y = 7; y <= 16; ++y)
        for (int xx = 29; xx <= 54; ++xx) ASSERT_EQ(scr_zelle(xx + 26, y).zeichen, scr_zelle(xx, y).zeichen);
}

TEST(AsciiLayout, SortLabels) {
    tasten(keys({FOTO, ESC}));
    werte({"000000", "000000", "000000", "000000", "000000", "000000", "000000"});
    ascii(zweck_sortieren);
    const std::string sortieren[7] = {"Anfang 1. SoBe: ", "Länge 1.  SoBe: ", "Anfang 2. SoBe: ", "Länge 2.  SoBe: ",
                                      "Anfang 3. SoBe: ", "Länge 3.  SoBe: ", "Satzlänge:      "};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(cp(sortieren[i]) + "000000 ", text_an(skript::fotos[0], 30, 8 + i, 23)) << i;
}

// --- Reading records -------------------------------------------------------

TEST(Saetze, FieldsEndAtALineFeedAndAtTheEndOfTheFile) {
    Verzeichnis d;
    schreibe(d / "a.txt", "abc\ndefghij");
    dz_auf(d / "a.txt");
    char f[feldraum];
    struct Fall {
        int32 offset, laenge;
        int raum;
        const char* ergebnis;
    } faelle[] = {
        {0, 6, feldraum, "abc\n"},  // the line feed ends the field and stays part of it
        {4, 3, feldraum, "def"},     {8, 10, feldraum, "hij"},  // the end of the file ends it
        {11, 5, feldraum, ""},       {500, 5, feldraum, ""},   {-1, 5, feldraum, ""},
        {4, 0, feldraum, ""},        {4, -3, feldraum, ""},    {4, 7, 4, "def"},  // never more than the room
    };
    for (const auto& c : faelle) {
        std::strcpy(f, "vorher");
        dzfeld(c.offset, c.laenge, f, c.raum);
        EXPECT_STREQ(c.ergebnis, f) << c.offset << " " << c.laenge;
    }
}

TEST(Saetze, ARecordLiesWholeInTheFileAndDoesNotBeginWithTheEndByte) {
    Verzeichnis d;
    // Three records of 5 bytes; then a trailing part of 3 bytes.
    schreibe(d / "a.txt", "aaa\r\nbbb\r\n\x1a" "cc\r\nddd");
    dz_auf(d / "a.txt");
    dz_messen();
    datenlage.sl = 5;
    datenlage.bas = 0;
    EXPECT_EQ(18, dz_laenge());
    EXPECT_TRUE(satz_da(0));
    EXPECT_TRUE(satz_da(5));
    EXPECT_FALSE(satz_da(10));  // the end-of-file byte
    EXPECT_TRUE(satz_da(11));
    EXPECT_FALSE(satz_da(15));  // three bytes are no record
    EXPECT_FALSE(satz_da(-5));
    datenlage.sl = 0;
    EXPECT_FALSE(satz_da(0));
    datenlage.sl = 5;
    EXPECT_EQ(15, satz_offset(3));
    datenlage.bas = 2'000'000'000;
    datenlage.sl = 999'999;
    EXPECT_EQ(2'000'000'000LL + 29'998LL * 999'999LL, satz_offset(29'998));  // no wrap at 32 bits
}
