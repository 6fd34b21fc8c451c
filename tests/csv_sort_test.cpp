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

// How the sort in memory reads the keys: in parts at once from where the
// open's pass found each record, or record after record by the reader.
enum class Lesen { in_teilen, der_reihe_nach };

// The file `bytes` after the CSV sort by `wahl` with `speicher` bytes of
// sort memory (0: the system's); the reason when it is not sorted. The
// characters the keys replaced into `ersetzt`.
std::string sortiert(const std::string& bytes, int32 speicher, int aufsteigend,
                     const std::vector<std::uint16_t>& wahl = nr_name_name, Lesen lesen = Lesen::in_teilen,
                     int32* ersetzt = nullptr) {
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
    if (lesen == Lesen::der_reihe_nach) {
        free(csvdatei.anfaenge);
        csvdatei.anfaenge = nullptr;
    }
    ersetzte_zeichen_vergessen();
    Sortergebnis e;
    csv_sortieren(name.c_str(), &a, &e);
    if (ersetzt) *ersetzt = datenlage.ersetzte_zeichen;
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

namespace {

// Files with what a reader of the keys could get wrong: many records with
// one of almost the reader's limit among them, records with fewer fields
// than the first line, quotes that do not open a field, CR and NUL bytes
// inside fields, code page 850 and UTF-8 text with characters that code page
// 437 lacks, doubled quotes and separators inside quotes, an end-of-file
// byte, a last line that ends in a quote.
// Preis, then Nr, then Name.
const std::vector<std::uint16_t> preis_nr_name = keys({AB, AB, RET, AUF, AUF, RET, AB, RET});

std::vector<std::string> knifflige_dateien() {
    std::string viele = "Nr;Name;Preis\n";
    for (int k = 0; k < 20000; ++k) {
        viele += std::to_string(k * 7919 % 20000);
        if (k % 500 == 0)  // a window holds two of them, and the file is not read whole first
            viele += ";" + std::string(60000, 'x') + ";" + std::to_string(k);
        else if (k % 5)
            viele += k % 3 ? ";ab\"c\";1" : ";\"q\"x;y";
        viele += k % 4 ? "\n" : "\r\n";
    }
    std::string cp850 = "Nr;Name;Preis\r\n", utf8 = "Nr;Name;Preis\n";
    for (int k = 0; k < 40; ++k) {
        cp850 += std::to_string(k % 7) + ";M\x81ller\x9E" + std::string(1, static_cast<char>(0xB5 + k % 9)) + ";\xE1\r\n";
        utf8 += std::to_string(k % 7) + ";\xE2\x82\xAC" + std::to_string(k) + "a\rb\xE2\x80\x94" + std::string(1, '\0') +
                "z;\"\xC3\xA4\"\"\"\n";
    }
    return {gemischt(300), viele, cp850, utf8 + "3;\"zu\"\n\x1A" + "0;danach\n",
            "Nr;Name;Preis\n5;\"b\"\n\n\n2;\"a;\"\"\"\n9;\"c\";\"d\""};
}

}  // namespace

// The bytes of each record, from where the open's pass found it begins to
// where the next one does, give the fields and the replaced characters that
// the reader gives record after record.
TEST(CsvSort, ARecordsBytesGiveTheFieldsTheReaderGives) {
    for (const std::string& d : knifflige_dateien()) {
        for (const auto& wahl : {nr_name_name, preis_nr_name}) {
            Verzeichnis v;
            const std::string name = v / "t.csv";
            schreibe(name, d);
            dz_auf(name);
            tasten_setzen(wahl);
            ASSERT_TRUE(csv_kopflesen(zweck_sortieren));
            ASSERT_NE(nullptr, csvdatei.anfaenge);
            const int16 nummer[3] = {static_cast<int16>(datenlage.wal[0] - 1), static_cast<int16>(datenlage.wal[1] - 1),
                                     static_cast<int16>(datenlage.wal[2] - 1)};
            dateipos stelle = csvdatei.erster;
            for (int k = 0; k < csvdatei.satzzahl; ++k) {
                char gelesen[3][feldraum], geteilt[3][feldraum];
                char* const ziel[3] = {geteilt[0], geteilt[1], geteilt[2]};
                int passt;
                ASSERT_EQ(stelle, static_cast<dateipos>(csvdatei.anfaenge[k])) << k;
                ersetzte_zeichen_vergessen();
                const dateipos naechste = csv_weiter(stelle, gelesen[0], gelesen[1], gelesen[2], &passt);
                const int32 ersetzt = csv_satz_teilen(reinterpret_cast<const unsigned char*>(d.data()) + stelle,
                                                      static_cast<size_t>(naechste - stelle), csvdatei.trenner, nummer, ziel);
                for (int i = 0; i < 3; ++i) EXPECT_STREQ(gelesen[i], geteilt[i]) << "record " << k << ", key " << i;
                EXPECT_EQ(datenlage.ersetzte_zeichen, ersetzt) << k;
                stelle = naechste;
            }
            EXPECT_EQ(csvdatei.ende, stelle);
            EXPECT_EQ(csvdatei.ende, static_cast<dateipos>(csvdatei.anfaenge[csvdatei.satzzahl]));
            dz_schliessen();
            datenlage.csv = 0;
        }
    }
}

// The sort that reads its keys in parts at once gives the bytes of the one
// that reads them record after record, in either direction and by other keys.
TEST(CsvSort, TheKeysReadInPartsSortAsTheReaderSorts) {
    for (const std::string& d : knifflige_dateien()) {
        for (int aufsteigend : {1, 0}) {
            const auto& wahl = aufsteigend ? nr_name_name : preis_nr_name;
            int32 in_teilen = -1, der_reihe_nach = -2;
            const std::string a = sortiert(d, 0, aufsteigend, wahl, Lesen::in_teilen, &in_teilen);
            const std::string b = sortiert(d, 0, aufsteigend, wahl, Lesen::der_reihe_nach, &der_reihe_nach);
            EXPECT_NE(d, a) << d.substr(0, 40);
            EXPECT_EQ(b, a) << d.substr(0, 40);
            EXPECT_EQ(der_reihe_nach, in_teilen) << d.substr(0, 40);
        }
    }
}

// The records put together in blocks, several of them, one record alone
// larger than a block (the empty lines after it), the record that ended the
// file without a line end in the middle: the bytes the copy record after
// record gives from the index in a file.
TEST(CsvSort, TheRecordsCopiedInBlocksAreThoseCopiedOneByOne) {
    std::string d = "Nr;Name\n";
    for (int k = 0; k < 200000; ++k) {
        d += std::to_string(k * 7919 % 200000) + ";abcdefghij";
        if (k + 1 < 200000) d += k == 1000 ? std::string(5 << 20, '\n') : k % 3 ? "\n" : "\r\n";
    }
    const std::vector<std::uint16_t> nur_nr = keys({RET, RET, RET});
    const std::string in_bloecken = sortiert(d, 0, 1, nur_nr);
    EXPECT_NE(d, in_bloecken);
    EXPECT_EQ(d.size() + 1, in_bloecken.size());
    EXPECT_TRUE(in_bloecken == sortiert(d, 4 << 20, 1, nur_nr));
}
