// The CSV sort called as the menu calls it, with the sort's memory as a test
// sets it: an index that the memory holds is ordered there, a larger one goes
// into an index file that the kernel sorts (in runs, merged, when its memory
// is small). Both give the same bytes.
#include <gtest/gtest.h>

#include "data/csv.h"
#include "data/data.h"
#include "data/satz.h"
#include "data/sort_kern.h"
#include "tests/datenprobe.h"

using namespace test;

namespace {

// Nr, then Name, then Name again, as the menu test of the CSV sort chooses.
const std::vector<std::uint16_t> nr_name_name = keys({RET, AB, RET, RET});

// The file `bytes` after the CSV sort by `wahl` with `speicher` bytes of
// sort memory (0: the system's); the reason when it is not sorted.
std::string sortiert(const std::string& bytes, int32 speicher, int aufsteigend,
                     const std::vector<std::uint16_t>& wahl = nr_name_name) {
    static int32* const anfaenge[3] = {&datenlage.nrpos, &datenlage.preispos, &datenlage.mengepos};
    Verzeichnis d;
    const std::string name = d / "t.csv";
    schreibe(name, bytes);
    dz_auf(name);
    tasten_setzen(wahl);
    const bool gelesen = csv_kopflesen(zweck_sortieren);
    dz_schliessen();
    if (!gelesen) return "not read";
    Sortauftrag a;
    sortauftrag_anfangen(&a);
    if (speicher) a.speicher = speicher;
    a.aufsteigend = aufsteigend;
    for (int k = 0; k < 3; ++k) {
        a.teile[k].pos = static_cast<int16>(*anfaenge[k]);
        a.teile[k].laenge = datenlage.dbflaenge[datenlage.wal[k] - 1];
    }
    Sortergebnis e;
    csv_sortieren(name.c_str(), &a, &e);
    datenlage.csv = 0;
    return e.ausgang == sortausgang_fehler ? e.grund : lies(name);
}

// Records in a scrambled order, with what the reader must get right on both
// paths: quoted separators and doubled quotes, a line break inside a key (it
// ends the key part), CR LF and LF, empty lines, the last record without a
// line end and keys that are equal (they keep their order).
std::string gemischt(int n) {
    static const char* const namen[] = {"Birne", "\"Apfel;gr\xC3\xBCn\"", "\"sag \"\"ja\"\"\"", "\"a\nz\"", "\"a\nb\"", "Kiwi"};
    std::string d = "\xEF\xBB\xBFNr;Name;Preis\r\n";
    for (int k = 0; k < n; ++k) {
        d += std::to_string(k * 37 % 50) + ";" + namen[k * 7 % 6] + ";" + std::to_string(k);
        if (k + 1 < n) d += k % 3 ? "\n" : "\r\n";
        if (k % 17 == 5) d += "\r\n\n";
    }
    return d;
}

}  // namespace

// With 2 KiB of sort memory the index of a few hundred records does not fit
// it, nor do its keys: it goes into a file, sorted in merged runs.
TEST(CsvSort, TheIndexInAFileGivesTheBytesOfTheIndexInMemory) {
    enum { klein = 2048 };
    std::string zahlen = "Nr\n", zahlen_sortiert = "Nr\n";
    for (int k = 0; k < 400; ++k) {
        char z[8];
        std::snprintf(z, sizeof z, "%03d\n", k * 263 % 400);
        zahlen += z;
        std::snprintf(z, sizeof z, "%03d\n", k);
        zahlen_sortiert += z;
    }
    const std::vector<std::uint16_t> nur_nr = keys({RET, RET, RET});
    EXPECT_EQ(zahlen_sortiert, sortiert(zahlen, klein, 1, nur_nr));
    EXPECT_EQ(zahlen_sortiert, sortiert(zahlen, 0, 1, nur_nr));
    for (int aufsteigend : {1, 0}) {
        const std::string d = gemischt(300), im_speicher = sortiert(d, 0, aufsteigend);
        EXPECT_NE(d, im_speicher);
        EXPECT_EQ(im_speicher, sortiert(d, klein, aufsteigend)) << (aufsteigend ? "ascending" : "descending");
    }
}
