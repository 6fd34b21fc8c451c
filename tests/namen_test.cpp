// File names between the system's form (UTF-8 here) and code page 437, the
// form the program shows and keeps them in: the conversion itself, and names
// with umlauts and foreign letters listed, typed, printed from and written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/namen.h"
#include "tests/harness.h"

using namespace test;

TEST(Namen, ANameHasAnExactFormOnlyWhenItLeadsBackToItsBytes) {
    struct Fall {
        const char* name;
        std::string system;
        bool genau;
        std::string cp;  // as the list shows it
    } faelle[] = {
        {"ASCII", "artikel.dbf", true, "artikel.dbf"},
        {"umlauts and sharp s", "Müll-Größe.dbf", true, "M\x81ll-Gr\x94\xE1" "e.dbf"},
        {"a letter code page 437 lacks", "Złoty.dbf", false, "Z?oty.dbf"},
        {"the euro sign", "Preis€.txt", false, "Preis?.txt"},
        {"code page 437 bytes, no UTF-8", "M\x81ll.opt", false, "M?ll.opt"},
        {"an overlong form of A", "\xC1\x81.txt", false, "?.txt"},
        // Beta is typed as the sharp s, but the sharp s would come back.
        {"beta", "\xCE\xB2.txt", false, "?.txt"},
        {"a decomposed umlaut", "Mu\xCC\x88ll.dbf", false, "Mu?ll.dbf"},
        {"a question mark of its own", "wer?.txt", true, "wer?.txt"},
    };
    for (const auto& f : faelle) {
        std::string cp;
        EXPECT_EQ(namen::genau(f.system, cp), f.genau) << f.name;
        EXPECT_EQ(namen::formen({f.system}), std::vector<std::string>{f.cp}) << f.name;
        if (f.genau) {
            EXPECT_EQ(namen::system_von(cp), f.system) << f.name;
        }
    }
}

TEST(Namen, FormsOfOneDirectoryAreAllDifferent) {
    // "M?ll.txt" is taken by a name of its own; the others are numbered in
    // the order of their bytes (ł before €), past "m?ll~2.txt", which
    // differs from "M?ll~2.txt" only in case.
    const std::vector<std::string> eintraege = {"M€ll.txt", "M?ll.txt", "Młll.txt", "m?ll~2.txt", "Müll.txt"};
    EXPECT_EQ(namen::formen(eintraege),
              (std::vector<std::string>{"M?ll~4.txt", "M?ll.txt", "M?ll~3.txt", "m?ll~2.txt", "M\x81ll.txt"}));
    EXPECT_EQ(namen::gezeigt_als(eintraege, "M?ll~4.txt"), 0u);
    EXPECT_EQ(namen::gezeigt_als(eintraege, "m?ll~3.TXT"), 2u);
    EXPECT_EQ(namen::gezeigt_als(eintraege, "M?ll~5.txt"), eintraege.size());
}

namespace {

// A name of the test in UTF-8 as the system's path: on Windows the wide one.
std::filesystem::path im_system(const std::string& verzeichnis, const std::string& utf8) {
    return std::filesystem::path(verzeichnis) / std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

struct Ort {
    Verzeichnis d;
    Ort() {
        for (const char* n : {"druck.opt", "escp9.drv", "artikel.dbf"}) schreibe(d / n, beispiel(n));
    }
    void kopie(const std::string& von, const std::string& utf8) {
        std::filesystem::copy_file(d / von, im_system(d.pfad, utf8));
    }
    // Datei drucken with the answer to the query, the fields ARTNR, PREIS,
    // MENGE, the browser and the settings accepted.
    std::string drucke(const std::vector<std::uint16_t>& antwort, Ergebnis* e = nullptr) {
        std::filesystem::remove(d / "druck.dat");
        Ergebnis r = test::lauf(d.pfad, keys({RE, AB, AB, RET}) + antwort +
                                            keys({RET, AB, AB, RET, AB, RET, ESC, PGDN}));
        if (e) *e = r;
        return gibt_es(d / "druck.dat") ? lies(d / "druck.dat") : "";
    }
};

}  // namespace

TEST(Namen, UmlautsAndForeignLettersAreListedTypedAndPrintedFrom) {
    Ort o;
    const std::string soll = o.drucke(tippe("artikel.dbf\r"));
    ASSERT_NE(soll.find("4012345100"), std::string::npos);
    o.kopie("artikel.dbf", "Müll.dbf");
    o.kopie("artikel.dbf", "Złoty.dbf");

    Ergebnis e;
    EXPECT_TRUE(o.drucke(tippe("*.dbf\r") + keys({FOTO, AB, RET}), &e) == soll) << "Müll.dbf chosen from the list";
    ASSERT_EQ(e.fotos.size(), 1u);
    EXPECT_EQ(utf8(e.fotos[0].text(33, 5, 12)), "artikel.dbf ");
    EXPECT_EQ(utf8(e.fotos[0].text(33, 6, 12)), "Müll.dbf    ");
    EXPECT_TRUE(o.drucke(tippe("*.dbf\r") + keys({AB, AB, RET})) == soll) << "Złoty.dbf chosen from the list";
    EXPECT_TRUE(o.drucke(tippe("Müll.dbf\r")) == soll) << "Müll.dbf typed";
    EXPECT_TRUE(o.drucke(tippe("MüLL.DBF\r")) == soll) << "Müll.dbf typed in other case";
#ifndef _WIN32
    // (Windows offers such a name by its short name.)
    EXPECT_EQ(utf8(e.fotos[0].text(33, 7, 12)), "Z?oty.dbf   ");
    EXPECT_TRUE(o.drucke(tippe("z?oty.dbf\r")) == soll) << "Złoty.dbf typed as the list shows it";
#endif
}

TEST(Namen, ACopyGetsItsNameInTheSystemsForm) {
    Ort o;
    auto e = test::lauf(o.d.pfad, keys({RET}) + tippe("druck.opt\r") + tippe("Sicherung-Müll.opt\r"));
    EXPECT_TRUE(e.meldungen.empty()) << utf8(e.meldungen.empty() ? "" : e.meldungen[0]);
    ASSERT_TRUE(std::filesystem::exists(im_system(o.d.pfad, "Sicherung-Müll.opt")));
    EXPECT_EQ(std::filesystem::file_size(im_system(o.d.pfad, "Sicherung-Müll.opt")), beispiel("druck.opt").size());
#ifndef _WIN32
    EXPECT_EQ(lies(o.d / "Sicherung-Müll.opt"), beispiel("druck.opt"));
    EXPECT_FALSE(gibt_es(o.d / "Sicherung-M\x81ll.opt"));
#endif
}

#ifndef _WIN32
// The working directory's own name passes through the same turns: the
// information field shows it, the printer stream and a sort's temporary files
// are written beside the files in it.
TEST(Namen, AWorkingDirectoryWithForeignLettersWorksAsAnyOther) {
    Verzeichnis oben;
    const std::string ort = oben / "Złoty-Müll";
    std::filesystem::create_directory(ort);
    for (const char* n : {"druck.opt", "escp9.drv", "artikel.dbf"}) schreibe(ort + "/" + n, beispiel(n));
    Ort ascii;
    const std::vector<std::uint16_t> druck =
        keys({RE, AB, AB, RET}) + tippe("artikel.dbf\r") + keys({RET, AB, AB, RET, AB, RET, ESC, PGDN});
    // Datei, sortieren, by BEZEICH three times, ascending.
    const std::vector<std::uint16_t> sort = keys({AB, AB, RET}) + tippe("artikel.dbf\r") +
                                            keys({AB, RET, RET, RET}) + tippe("0\r");

    auto e = test::lauf(ort, druck + keys({FOTO}));
    test::lauf(ascii.d.pfad, druck);
    EXPECT_TRUE(lies(ort + "/druck.dat") == lies(ascii.d / "druck.dat"));
    ASSERT_EQ(e.fotos.size(), 1u);
    EXPECT_EQ(utf8(e.fotos[0].text(9, 20, static_cast<int>(oben.pfad.size()) + 11)), oben.pfad + "/Z?oty-Müll");

    test::lauf(ort, sort);
    test::lauf(ascii.d.pfad, sort);
    EXPECT_NE(lies(ascii.d / "artikel.dbf"), beispiel("artikel.dbf")) << "the sort changed nothing";
    EXPECT_EQ(lies(ort + "/artikel.dbf"), lies(ascii.d / "artikel.dbf"));
    std::vector<std::string> da;
    for (auto& f : std::filesystem::directory_iterator(ort)) da.push_back(f.path().filename().string());
    std::sort(da.begin(), da.end());
    EXPECT_EQ(da, (std::vector<std::string>{"artikel.dbf", "druck.dat", "druck.opt", "escp9.drv"}));
}
#endif
