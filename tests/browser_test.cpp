// The record browser: pages of ten records, the marks, the end of the data.
#include <gtest/gtest.h>

#include <cstdlib>

#include <cstdio>
#include <cstring>

#include "data/data.h"
#include "data/satz.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "tests/datenprobe.h"

using namespace test;

namespace {

// Drives the record browser listen() with scripted keys over small generated files and checks the
// pictures taken on the way. A test first sets the record layout in the global datenlage, then
// builds a Lauf, whose constructor opens the data, marks the records and plays the keys to the
// end. The checks therefore run after the browser has been left: rows are read out of the stored
// pictures, the final zmax and the marks out of the Lauf.
constexpr unsigned char haken = 251;

// An ASCII file of n records: article 10001.., price, quantity; 15 bytes with CR LF.
std::string artikel(int n) {
    std::string s;
    char z[32];
    for (int k = 1; k <= n; ++k) {
        // Record 1 reads "10001  1.25 1" plus CR LF: 5 + 6 + 2 + 2 = 15 bytes, the sl that
        // ascii_layout sets. The modulo keeps the quantity two characters wide from record 100 on.
        std::snprintf(z, sizeof z, "%05d%6.2f%2d\r\n", 10000 + k, k * 1.25, k % 100);
        s += z;
    }
    return s;
}

// Offsets count from 0 within the record; bytes 13 and 14, the CR LF, belong to no field. The
// layout lives in the global datenlage and Lauf does not set it, so it has to be in place before a
// Lauf is built.
void ascii_layout(int16 satz = 15) {
    datenlage.bas = datenlage.basis = 0;
    datenlage.sl = satz;
    datenlage.nrpos = 0, datenlage.preispos = 5, datenlage.mengepos = 11;
    datenlage.dbflaenge[0] = 5, datenlage.dbflaenge[1] = 6, datenlage.dbflaenge[2] = 2;
    datenlage.wal[0] = 1, datenlage.wal[1] = 2, datenlage.wal[2] = 3;
}

struct Zeile {
    std::string nummer, artnr;
    bool marke;
    bool balken;  // on the highlight colour
};

Zeile zeile_von(const skript::Bild& b, int r) {
    auto text = [&](int x, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(b.zellen[5 + r][x - 1 + i].zeichen);
        // On a blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is
        // erased and an empty row yields "".
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    return {text(23, 5), text(32, 9), b.zellen[5 + r][57].zeichen == haken, ((b.zellen[5 + r][22].farbe >> 4) & 7) == farben.bk};
}

// The numbers shown on the ten rows of a picture ("" for an empty row).
std::vector<std::string> nummern(const skript::Bild& b) {
    std::vector<std::string> n;
    for (int r = 0; r < 10; ++r) n.push_back(zeile_von(b, r).nummer);
    return n;
}

std::vector<std::string> von_bis(int a, int e) {
    std::vector<std::string> n;
    for (int k = a; k <= e; ++k) n.push_back(std::to_string(k));
    while (n.size() < 10) n.push_back("");
    return n;
}

int balkenreihe(const skript::Bild& b) {
    for (int r = 0; r < 10; ++r)
        if (zeile_von(b, r).balken) return r;
    return -1;
}

// foto() reads the global picture list, which the next Lauf clears, so one run must be checked
// before another starts. marken.bits belongs to this object and is freed with it.
struct Lauf {
    Verzeichnis d;
    Marken marken{};
    int zmax = 29999;
    Lauf(const std::string& bytes, const std::vector<std::uint16_t>& k, int grenze = 29999) : zmax(grenze) {
        schreibe(d / "a.txt", bytes);
        dz_auf(d / "a.txt");
        // EXPECT, not ASSERT: GoogleTest's fatal assertions cannot be used in a constructor. The
        // room has to exist before marken_alle fills it.
        EXPECT_TRUE(marken_raum(&marken, zmax));
        marken_alle(&marken, 1);
        skript::tasten = k + keys({ESC});
        skript::naechste = 0;
        skript::fotos.clear();
        listen(&marken, &zmax);
    }
    const skript::Bild& foto(std::size_t i) const { return skript::fotos.at(i); }
    ~Lauf() { std::free(marken.bits); }
};

}  // namespace

TEST(Browser, SevenRecordsOnOnePage) {
    ascii_layout();
    Lauf l(artikel(7), keys({FOTO, AB, AB, AB, AB, AB, AB, AB, AB, AB, FOTO, PGDN, FOTO}));
    EXPECT_EQ(von_bis(1, 7), nummern(l.foto(0)));
    EXPECT_EQ("10001", zeile_von(l.foto(0), 0).artnr);
    EXPECT_EQ("10007", zeile_von(l.foto(0), 6).artnr);
    EXPECT_TRUE(zeile_von(l.foto(0), 6).marke);
    // All marks were set up to the limit, not just for seven records, so this shows that a row
    // past the data gets no check mark.
    EXPECT_FALSE(zeile_von(l.foto(0), 7).marke);
    EXPECT_EQ(0, balkenreihe(l.foto(0)));
    EXPECT_EQ(6, balkenreihe(l.foto(1)));  // Down stops at the last record
    EXPECT_EQ(von_bis(1, 7), nummern(l.foto(2)));  // PgDn does nothing
    EXPECT_EQ(7, l.zmax);
    EXPECT_EQ(1, auswahl.s_gewaehlt);
    EXPECT_EQ(0, datenlage.basis);
}

TEST(Browser, PagingThroughTwentyAndTwentyFiveRecords) {
    ascii_layout();
    {
        Lauf l(artikel(20), keys({PGDN, FOTO, PGDN, FOTO}));
        EXPECT_EQ(von_bis(11, 20), nummern(l.foto(0)));
        EXPECT_EQ(von_bis(11, 20), nummern(l.foto(1)));
        EXPECT_EQ(29999, l.zmax);  // the last page was full
    }
    {
        Lauf l(artikel(25), keys({PGDN, PGDN, FOTO, PGDN, FOTO, PGUP, FOTO}));
        EXPECT_EQ(von_bis(21, 25), nummern(l.foto(0)));
        EXPECT_EQ("10025", zeile_von(l.foto(0), 4).artnr);
        EXPECT_EQ(von_bis(21, 25), nummern(l.foto(1)));
        // PgUp on page three goes straight to page one, not to records 11 to 20.
        EXPECT_EQ(von_bis(1, 10), nummern(l.foto(2)));
        EXPECT_EQ(0, balkenreihe(l.foto(2)));
        EXPECT_EQ(25, l.zmax);
    }
}

TEST(Browser, MarksOnPageThree) {
    ascii_layout();
    // Two PgDn and four Down reach record 25, which is number 24 for ist_markiert. Return takes
    // its mark off and shows page one again, so two more PgDn are needed to see the change.
    Lauf l(artikel(25), keys({PGDN, PGDN, AB, AB, AB, AB, RET, FOTO, PGDN, PGDN, FOTO}));
    EXPECT_EQ(von_bis(1, 10), nummern(l.foto(0)));
    EXPECT_EQ(4, balkenreihe(l.foto(0)));  // the first page, the cursor on the same row
    EXPECT_TRUE(zeile_von(l.foto(0), 4).marke);
    EXPECT_FALSE(zeile_von(l.foto(1), 4).marke);  // record 25
    EXPECT_TRUE(zeile_von(l.foto(1), 3).marke);
    EXPECT_FALSE(ist_markiert(&l.marken, 24));
    EXPECT_TRUE(ist_markiert(&l.marken, 23));
}

TEST(Browser, ReturnTwiceTakesTheMarkOffAndPutsItBack) {
    ascii_layout();
    Lauf l(artikel(12), keys({AB, AB, RET, FOTO, RET, FOTO}));
    EXPECT_FALSE(zeile_von(l.foto(0), 2).marke);
    EXPECT_TRUE(zeile_von(l.foto(1), 2).marke);
    EXPECT_TRUE(ist_markiert(&l.marken, 2));
}

TEST(Browser, EmptyDataAndTheEndOfTheFile) {
    ascii_layout();
    struct Fall {
        const char* name;
        std::string bytes;
        int saetze;
    } faelle[] = {
        {"the first byte is the end byte", "\x1a" + artikel(3), 0},
        {"an empty file", "", 0},
        {"no end byte: the physical end", artikel(7), 7},
        {"a trailing part of a record is no record", artikel(7) + "10008  1", 7},
        {"the end byte after the last record", artikel(10) + "\x1a", 10},
    };
    for (const auto& f : faelle) {
        Lauf l(f.bytes, keys({FOTO, RET, AB, FOTO}));
        EXPECT_EQ(von_bis(1, f.saetze), nummern(l.foto(0))) << f.name;
        // Ten records fill the page, so the end of the data has not been met and zmax keeps 29999;
        // a shorter page sets it to the count, 0 included.
        EXPECT_EQ(f.saetze == 10 ? 29999 : f.saetze, l.zmax) << f.name;
        if (f.saetze == 0) {
            EXPECT_FALSE(zeile_von(l.foto(1), 0).marke) << f.name;  // RETURN on no record marks nothing
            EXPECT_EQ(0, balkenreihe(l.foto(1))) << f.name;
        }
        dz_schliessen();
    }
}

TEST(Browser, TheRecordLimitStopsPaging) {
    ascii_layout();
    Lauf l(artikel(25), keys({PGDN, FOTO, PGDN, FOTO}), 15);
    EXPECT_EQ(von_bis(11, 15), nummern(l.foto(0)));
    EXPECT_EQ(von_bis(11, 15), nummern(l.foto(1)));
    EXPECT_EQ(15, l.zmax);
}

TEST(Browser, WideFieldsAreCutAtTheNextColumn) {
    // Article number and price of 12 characters each, quantity of 2.
    datenlage.bas = datenlage.basis = 0;
    datenlage.sl = 28;
    datenlage.nrpos = 0, datenlage.preispos = 12, datenlage.mengepos = 24;
    datenlage.dbflaenge[0] = 12, datenlage.dbflaenge[1] = 12, datenlage.dbflaenge[2] = 2;
    datenlage.wal[0] = 1, datenlage.wal[1] = 2, datenlage.wal[2] = 3;
    Lauf l("ABCDEFGHIJKLpqrstuvwxyzQ 3\r\n", keys({FOTO}));
    const auto& b = l.foto(0);
    std::string reihe;
    for (int xx = 21; xx <= 60; ++xx) reihe += static_cast<char>(b.zellen[5][xx - 1].zeichen);
    // number at 23, article at 32, quantity at 41, price at 50, mark at 58, frame at 60
    EXPECT_EQ("  1" + std::string(8, ' ') + "ABCDEFGHI" + " 3" + std::string(7, ' ') + "pqrstuvw\xfb \xb3", reihe);
}

TEST(Browser, ADeletedRecordOfATableIsShownLikeAnyOther) {
    Verzeichnis d;
    std::string t = shapelib_tabelle(d / "t.dbf", artikelfelder, {{"11", "1.00", "1"}, {"22", "2.00", "2"}});
    // The header takes 32 + 3 * 32 + 1 = 129 bytes and a record 1 + 6 + 6 + 4 = 17, so this flag
    // is byte 146. Only the string changes here; Lauf writes it to a file of its own.
    t[129 + 17] = '*';  // the deletion flag of the second record
    datenlage.bas = datenlage.basis = 129;
    datenlage.sl = 17;
    datenlage.nrpos = 1, datenlage.preispos = 7, datenlage.mengepos = 13;
    datenlage.dbflaenge[0] = 6, datenlage.dbflaenge[1] = 6, datenlage.dbflaenge[2] = 4;
    datenlage.wal[0] = 1, datenlage.wal[1] = 2, datenlage.wal[2] = 3;
    Lauf l(t, keys({FOTO}));
    EXPECT_EQ(von_bis(1, 2), nummern(l.foto(0)));
    EXPECT_EQ("22", zeile_von(l.foto(0), 1).artnr);
    EXPECT_EQ(129, datenlage.basis);
}

TEST(Browser, TheWindowIsRemoved) {
    ascii_layout();
    for (int y = 4; y <= 17; ++y)
        for (int xx = 1; xx <= 80; ++xx) scr_zelle(xx, y).zeichen = static_cast<std::uint8_t>('a' + y);
    Lauf l(artikel(3), keys({}));
    for (int y = 4; y <= 17; ++y)
        for (int xx = 20; xx <= 61; ++xx) ASSERT_EQ('a' + y, scr_zelle(xx, y).zeichen) << xx << "," << y;
}
