// The data files that other programs wrote (tests/fremddateien) through the
// menu: every file prints the spreadsheet's codes, quantities and prices, and
// a price is never cut, however the writer stored it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/harness.h"

using namespace test;

namespace {

std::string fremd(const std::string& name) {
    return lies(std::string(BALKO_QUELLEN) + "/tests/fremddateien/" + name);
}

// The spreadsheet's article numbers and quantities, in its order.
const std::vector<std::pair<std::string, int>> artikel = {
    {"00042", 2}, {"10001", 1}, {"01234", 3}, {"10004", 1}, {"10005", 2}, {"10006", 1},
    {"10007", 1}, {"10008", 1}, {"00009", 4}, {"10010", 1}, {"10011", 2}, {"10012", 1}};

// The prices as each kind of writer stores them.
const std::vector<std::string> mit_komma = {"4,50", "3,95", "7,25", "19,90", "12,00", "5,49",
                                            "8,99", "1.249,00", "0,99", "2,20", "1,50", "34,95"};
const std::vector<std::string> mit_punkt = {"4.50", "3.95", "7.25", "19.90", "12.00", "5.49",
                                            "8.99", "1249.00", "0.99", "2.20", "1.50", "34.95"};
const std::vector<std::string> als_wert = {"4.5", "3.95", "7.25", "19.9", "12", "5.49",
                                           "8.99", "1249", "0.99", "2.2", "1.5", "34.95"};
const std::vector<std::string> gruppiert = {"4.50", "3.95", "7.25", "19.90", "12.00", "5.49",
                                            "8.99", "1,249.00", "0.99", "2.20", "1.50", "34.95"};

// A file of this folder and the prices its writer stored.
struct Fall {
    const char* datei;
    const std::vector<std::string>* preise;
};

// The header texts of the labels in the stream of the sample driver
// escp9.drv: after the text and the currency up to the switch that ends it
// (slot 100: NUL ESC "!").
std::vector<std::string> preise(const std::string& strom) {
    const std::string vorn = "Muster EUR ", ende("\0\x1b!", 3);
    std::vector<std::string> p;
    for (auto i = strom.find(vorn); i != std::string::npos; i = strom.find(vorn, i + 1)) {
        auto a = i + vorn.size();
        p.push_back(strom.substr(a, strom.find(ende, a) - a));
    }
    return p;
}

// The codes of the labels: country 4 and company 012345 of the sample
// options, the article number; the check digit left aside.
std::vector<std::string> codes(const std::string& strom) {
    std::vector<std::string> c;
    for (auto i = strom.find("4012345"); i != std::string::npos; i = strom.find("4012345", i + 1))
        if (i + 13 <= strom.size()) c.push_back(strom.substr(i + 7, 5));
    return c;
}

}  // namespace

TEST(Fremddateien, EveryFilePrintsTheCodesQuantitiesAndWholePrices) {
    const Fall faelle[] = {
        {"calc1252.csv", &mit_komma}, {"calcutf8.csv", &mit_komma}, {"calc850.csv", &mit_komma},
        {"calc437.csv", &mit_komma},  {"calc1252.dbf", &mit_punkt}, {"calcutf8.dbf", &mit_punkt},
        {"calc850.dbf", &mit_punkt},  {"gnumeric.csv", &als_wert},  {"gnum1252.csv", &gruppiert},
        {"pycsv.csv", &mit_punkt},    {"pydbf.dbf", &mit_punkt},    {"shapelib.dbf", &mit_punkt},
        {"sqlite.csv", &mit_komma},
    };
    for (const auto& f : faelle) {
        Verzeichnis d;
        for (const char* n : {"druck.opt", "escp9.drv"}) schreibe(d / n, beispiel(n));
        schreibe(d / f.datei, fremd(f.datei));
        // Datei drucken: Artikelnummer, Preis and Menge (fields 1, 3, 4), every record.
        auto e = test::lauf(d.pfad, keys({RE, AB, AB, RET}) + tippe(std::string(f.datei) + "\r") +
                                        keys({RET, AB, AB, RET, AB, RET, ESC, PGDN}));
        const std::string strom = lies(d / "druck.dat");
        std::vector<std::string> soll_codes, soll_preise;
        for (std::size_t k = 0; k < artikel.size(); ++k) {
            const std::string& p = (*f.preise)[k];
            for (int n = 0; n < artikel[k].second; ++n) {
                soll_codes.push_back(artikel[k].first);
                soll_preise.push_back(p.size() < 6 ? std::string(6 - p.size(), ' ') + p : p);
            }
        }
        EXPECT_EQ(soll_codes, codes(strom)) << f.datei;
        EXPECT_EQ(soll_preise, preise(strom)) << f.datei;
        for (const auto& m : e.meldungen) ADD_FAILURE() << f.datei << ": " << utf8(m);
    }
}

namespace {

// The first line of a CSV file (with a byte order mark before it) and its
// records, each with its line end; a line end inside quotes is part of the
// record.
std::pair<std::string, std::vector<std::string>> zeilen(const std::string& datei) {
    std::vector<std::string> z(1);
    bool zitat = false;
    for (char c : datei) {
        z.back() += c;
        if (c == '"') zitat = !zitat;
        if (c == '\n' && !zitat) z.emplace_back();
    }
    if (z.back().empty()) z.pop_back();
    return {z[0], std::vector<std::string>(z.begin() + 1, z.end())};
}

}  // namespace

// Sorted by Preis, then Artikelnummer: the first line stays, every record
// keeps its bytes, and the order is that of the prices left-aligned in the
// widest price's length, padded with blanks.
TEST(Fremddateien, TheSortOfEveryCsvFileKeepsItsRecordsByteForByte) {
    const Fall faelle[] = {
        {"calc1252.csv", &mit_komma}, {"calcutf8.csv", &mit_komma}, {"calc850.csv", &mit_komma},
        {"calc437.csv", &mit_komma},  {"gnumeric.csv", &als_wert},  {"gnum1252.csv", &gruppiert},
        {"pycsv.csv", &mit_punkt},    {"sqlite.csv", &mit_komma},
    };
    for (const auto& f : faelle) {
        Verzeichnis d;
        for (const char* n : {"druck.opt", "escp9.drv"}) schreibe(d / n, beispiel(n));
        const std::string vorher = fremd(f.datei);
        schreibe(d / f.datei, vorher);
        test::lauf(d.pfad, keys({AB, AB, RET}) + tippe(std::string(f.datei) + "\r") +
                               keys({AB, AB, RET, AUF, AUF, RET, RET}) + tippe("1\r"));
        const auto [kopf, saetze] = zeilen(vorher);
        const std::vector<std::string>& p = *f.preise;
        std::size_t breite = 0;
        for (const auto& s : p) breite = std::max(breite, s.size());
        std::vector<std::size_t> folge(p.size());
        for (std::size_t k = 0; k < folge.size(); ++k) folge[k] = k;
        std::stable_sort(folge.begin(), folge.end(), [&](std::size_t a, std::size_t b) {
            return p[a] + std::string(breite - p[a].size(), ' ') < p[b] + std::string(breite - p[b].size(), ' ');
        });
        std::string soll = kopf;
        for (std::size_t k : folge) soll += saetze[k];
        ASSERT_EQ(artikel.size(), saetze.size()) << f.datei;
        EXPECT_EQ(utf8(soll), utf8(lies(d / f.datei))) << f.datei;
    }
}
