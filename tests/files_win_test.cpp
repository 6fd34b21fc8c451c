// The Windows forms of the file and device services (built on Windows only).
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "platform/devices.h"
#include "platform/files_system.h"
#include "tests/harness.h"

using namespace test;

TEST(FilesWindows, NamesComeBackSpeltAsOnDiskWithTheSeparatorsAsTyped) {
    Verzeichnis d;
    std::filesystem::create_directory(d / "Daten");
    schreibe(d / "Daten/DRUCK.OPT", "x");
    std::string basis = std::filesystem::absolute(d.pfad).string();
    // Both existing parts take their spelling from the disk: daten becomes Daten, druck.opt
    // becomes DRUCK.OPT.
    EXPECT_EQ(dateien::aufloesen(basis + "\\daten\\druck.opt"), basis + "\\Daten\\DRUCK.OPT");
    // Correction reaches only as far as the path exists. Daten is found and respelt; from fehlt on
    // the typed text must come back unchanged instead of an error or an empty result.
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
    // The upper-case pattern must also match the lower-case name, so an empty list would fail just
    // as a listed hidden file would.
    EXPECT_EQ(dateien::suchen(d.pfad, "*.DRV"), (std::vector<std::string>{"sichtbar.drv"}));

    schreibe(d / "ziel", "alt");
    ::SetFileAttributesA((d / "ziel").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(dateien::les_und_schreibbar(d / "ziel"));
    EXPECT_TRUE(dateien::sicher_schreiben(d / "ziel", [](std::FILE* f) { return std::fputs("neu", f) >= 0; }));
    EXPECT_EQ(lies(d / "ziel"), "neu");
    // The new content and the attribute must both hold: the write gets past the read-only mark,
    // yet the mark is there again afterwards.
    EXPECT_TRUE(::GetFileAttributesA((d / "ziel").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(dateien::entfernen(d / "ziel"));  // as the old system refused
    ::SetFileAttributesA((d / "ziel").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FilesWindows, OnlyRegularFilesAreReadDeletedOrReplaced) {
    Verzeichnis d;
    schreibe(d / "a.txt", "alt");
    std::filesystem::create_directory(d / "ordner");
    // NUL and CON are device names that Windows resolves in whatever folder they are used; the
    // third entry is a folder.
    for (const std::string& n : {std::string("NUL"), std::string("CON"), d / "ordner"}) {
        EXPECT_EQ(dateien::datei_oeffnen(n, "rb"), nullptr) << n;
        EXPECT_FALSE(dateien::entfernen(n)) << n;
    }
    std::FILE* f = dateien::datei_oeffnen(d / "a.txt", "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // A second name: the file is not replaced, both keep their bytes.
    ASSERT_TRUE(::CreateHardLinkA((d / "b.txt").c_str(), (d / "a.txt").c_str(), nullptr));
    EXPECT_TRUE(dateien::hat_weitere_namen(d / "a.txt"));
    EXPECT_FALSE(dateien::sicher_schreiben(d / "a.txt", [](std::FILE* g) { return std::fputs("neu", g) >= 0; }));
    // Reading through the other name shows that the refused write did not alter the shared bytes
    // in place either.
    EXPECT_EQ(lies(d / "b.txt"), "alt");
}

TEST(FilesWindows, LeftoversGoWhenOldAndNotHeldOpen) {
    Verzeichnis d;
    // The first three names differ only in the last number, so age and the open handle decide
    // about them. The fourth has letters after the prefix and must survive although it is made
    // old.
    const std::string alt = d / ".balkomat-12-34-1", frisch = d / ".balkomat-12-34-2", offen = d / ".balkomat-12-34-3",
                      fremd = d / ".balkomat-abc";
    for (const std::string& n : {alt, frisch, offen, fremd}) schreibe(n, "halb");
    FILETIME vor_einer_stunde;
    ::GetSystemTimeAsFileTime(&vor_einer_stunde);
    ULARGE_INTEGER t{{vor_einer_stunde.dwLowDateTime, vor_einer_stunde.dwHighDateTime}};
    // FILETIME counts steps of 100 ns, so an hour is 3600 * 10,000,000 = 36,000,000,000 steps.
    // That exceeds 32 bits, hence the ull and the detour through the 64-bit QuadPart.
    t.QuadPart -= 3600ull * 10000000;
    vor_einer_stunde = {t.LowPart, t.HighPart};
    // frisch is left out and keeps the time of its creation.
    for (const std::string& n : {alt, offen, fremd}) {
        HANDLE h = ::CreateFileA(n.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        ::SetFileTime(h, nullptr, nullptr, &vor_einer_stunde);
        ::CloseHandle(h);
    }
    // A writer holds its file open without sharing it.
    HANDLE schreiber = ::CreateFileA(offen.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Only alt counts: frisch is too new, offen is held by the handle above, and fremd does not
    // fit the name pattern.
    EXPECT_EQ(dateien::reste_entfernen(d.pfad), 1);
    ::CloseHandle(schreiber);
    EXPECT_FALSE(gibt_es(alt));
    EXPECT_TRUE(gibt_es(frisch));
    EXPECT_TRUE(gibt_es(offen));
    EXPECT_TRUE(gibt_es(fremd));
}

TEST(DevicesWindows, TheOutputsKeepTheirOldNamesAndThePrinterCountsAsReady) {
    const char* namen[] = {"PRN", "LPT1", "LPT2", "COM1", "COM2", "druck.dat"};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(geraet_name(i), namen[i]);
    EXPECT_EQ(geraet_druckerstatus(1), 0x90);
}
#endif
