// The Windows forms of the file and device services (built on Windows only).
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "platform/devices.h"
#include "platform/files.h"
#include "tests/harness.h"

using namespace balko;
using namespace balko::test;

TEST(FilesWindows, NamesComeBackSpeltAsOnDiskWithTheSeparatorsAsTyped) {
    Verzeichnis d;
    std::filesystem::create_directory(d / "Daten");
    schreibe(d / "Daten/DRUCK.OPT", "x");
    std::string basis = std::filesystem::absolute(d.pfad).string();
    EXPECT_EQ(dateien::aufloesen(basis + "\\daten\\druck.opt"), basis + "\\Daten\\DRUCK.OPT");
    EXPECT_EQ(dateien::aufloesen(basis + "\\daten\\fehlt\\auch"), basis + "\\Daten\\fehlt\\auch");
    EXPECT_TRUE(dateien::ist_datei(basis + "\\DATEN\\druck.opt"));
}

TEST(FilesWindows, TheWorkingDirectoryHasItsDriveAndBackslashes) {
    std::string w = dateien::arbeitsverzeichnis();
    ASSERT_GE(w.size(), 3u);
    EXPECT_EQ(w[1], ':');
    EXPECT_EQ(w[2], '\\');
    EXPECT_EQ(w.find('/'), std::string::npos);
}

TEST(FilesWindows, HiddenFilesAreNotListedAndAReadOnlyTargetStaysReadOnly) {
    Verzeichnis d;
    schreibe(d / "sichtbar.drv", "");
    schreibe(d / "versteckt.drv", "");
    ::SetFileAttributesA((d / "versteckt.drv").c_str(), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(dateien::suchen(d.pfad, "*.DRV"), (std::vector<std::string>{"sichtbar.drv"}));

    schreibe(d / "ziel", "alt");
    ::SetFileAttributesA((d / "ziel").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(dateien::les_und_schreibbar(d / "ziel"));
    EXPECT_TRUE(dateien::sicher_schreiben(d / "ziel", [](std::FILE* f) { return std::fputs("neu", f) >= 0; }));
    EXPECT_EQ(lies(d / "ziel"), "neu");
    EXPECT_TRUE(::GetFileAttributesA((d / "ziel").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(dateien::entfernen(d / "ziel"));  // as the old system refused
    ::SetFileAttributesA((d / "ziel").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(DevicesWindows, TheOutputsKeepTheirOldNamesAndThePrinterCountsAsReady) {
    const char* namen[] = {"PRN", "LPT1", "LPT2", "COM1", "COM2", "druck.dat"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(geraete::ausgabe(i), namen[i]);
    EXPECT_EQ(geraete::druckerstatus(), 0x90);
}
#endif
