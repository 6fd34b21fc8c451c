// The test of a chosen data file before it is deleted, printed from or sorted.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "frame/frame.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "settings/settings.h"
#include "tests/harness.h"

using namespace test;

TEST(Ueberpruef, MissingReadOnlyAndUsableNames) {
    Verzeichnis d;
    schreibe(d / "da.dbf", "x");
    schreibe(d / "nur_lesen.dbf", "x");
    std::filesystem::permissions(d / "nur_lesen.dbf",
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    std::filesystem::create_directory(d / "ordner");
    struct Fall {
        std::string name;
        bool bleibt;
        int pausen;
    } faelle[] = {
        {d / "da.dbf", true, 0},
        {d / "DA.DBF", true, 0},  // names are found without regard to case
        {d / "ordner", false, 1},  // only a regular file is a data file
        {d / "fehlt.dbf", false, 1},
        {"", false, 1},
        {d / "nur_lesen.dbf", false, 1},  // read-only also for root
    };
    for (const auto& f : faelle) {
        std::strcpy(einstellungen.dateiname, f.name.c_str());
        skript::pausen = 0;
        zeile(1, 25, "alte Meldung", farben.bhg);
        ueberpruef();
        EXPECT_EQ(f.bleibt ? f.name : "", std::string(einstellungen.dateiname)) << f.name;
        EXPECT_EQ(f.pausen, skript::pausen) << f.name;
        for (int xx = 1; xx <= 80; ++xx) ASSERT_EQ(' ', scr_zelle(xx, 25).zeichen) << f.name;
    }
}

