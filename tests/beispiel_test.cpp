// The sample working directory: a new user prints from it at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/harness.h"

using namespace test;

namespace {

struct Beispiel {
    Verzeichnis d;
    // File by file: a copy of a whole folder into an existing one is not
    // done alike by every system's library.
    Beispiel() {
        namespace fs = std::filesystem;
        fs::path quelle = fs::path(BALKO_QUELLEN) / "beispiel";
        for (const auto& e : fs::recursive_directory_iterator(quelle)) {
            fs::path ziel = fs::path(d.pfad) / fs::relative(e.path(), quelle);
            if (e.is_directory())
                fs::create_directories(ziel);
            else
                fs::copy_file(e.path(), ziel, fs::copy_options::overwrite_existing);
        }
    }
};

// Drucken, Datei drucken, the name typed, the layout or field choice accepted,
// the browser left, the settings screen accepted.
std::vector<std::uint16_t> datei_drucken(const std::string& name, const std::vector<std::uint16_t>& auswahl) {
    return keys({RE, AB, AB, RET}) + tippe(name + "\r") + auswahl + keys({ESC, PGDN, FOTO});
}

}  // namespace

TEST(Beispiel, TestPrintAndFilePrintWorkFromTheSampleSettings) {
    Beispiel b;
    auto probe = test::lauf(b.d.pfad, keys({RE, RET, PGDN, FOTO}));
    EXPECT_GT(lies(b.d / "druck.dat").size(), 1000u);
    EXPECT_EQ(probe.fotos[0].text(17, 21, 10), "escp9.drv ");

    auto ascii = test::lauf(b.d.pfad, datei_drucken("artikel.txt", keys({PGDN})));
    std::string aus_ascii = lies(b.d / "druck.dat");
    auto dbase = test::lauf(b.d.pfad, datei_drucken("artikel.dbf", keys({RET, AB, AB, RET, AB, RET})));
    std::string aus_dbase = lies(b.d / "druck.dat");
    EXPECT_GT(aus_ascii.size(), 10000u);
    EXPECT_TRUE(aus_ascii == aus_dbase) << "the same articles give the same labels";
    auto csv = test::lauf(b.d.pfad, datei_drucken("artikel.csv", keys({RET, AB, AB, RET, AB, RET})));
    EXPECT_TRUE(lies(b.d / "druck.dat") == aus_dbase) << "the CSV file gives the table's labels";
    EXPECT_EQ(csv.fotos[0].zeile(25), std::string(80, ' '));
    // The information field shows the last article whole, nothing of an older value.
    EXPECT_EQ(ascii.fotos[0].text(60, 20, 20), "10012" + std::string(15, ' '));
    EXPECT_EQ(ascii.fotos[0].zeile(25), std::string(80, ' '));
}
