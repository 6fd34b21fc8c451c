// Files and directories the way the old system matched them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/devices.h"
#include "platform/files_system.h"
#include "tests/harness.h"

using namespace test;

// Checks the file services in dateien (mask matching, name lookup, listing, the write check,
// whole-file replacement) and then the status bytes and output names of the devices. The file
// tests that touch the disk each fill their own Verzeichnis with schreibe and compare the answers
// with what lies there afterwards. The mask and device tests need no files.
TEST(Files, MasksMatchWithoutRegardToCase) {
    struct Fall {
        const char* maske;
        const char* name;
        bool passt;
    } faelle[] = {
        {"*.drv", "LASER.DRV", true},  {"*.drv", "laser.drv.bak", false}, {"*.*  ", "ARTIKEL.DBF", true},
        {"*.*", "README", true},       {"?.txt", "ab.txt", false},        {"??.txt", "AB.TXT", true},
        {"art*.d?f", "Artikel.DBF", true}, {"*", "x", true},             {"x*y", "xay", true},
        {"x*y", "xa", false},
    };
    // Blanks at the end of a mask do not count, and "*.*" takes README although it has no dot.
    for (const auto& f : faelle) EXPECT_EQ(dateien::passt(f.maske, f.name), f.passt) << f.maske << " " << f.name;
}

TEST(Files, NamesResolveWithoutRegardToCase) {
    Verzeichnis d;
    std::filesystem::create_directory(d / "Daten");
    schreibe(d / "Daten/DRUCK.OPT", "x");
    EXPECT_EQ(dateien::aufloesen(d / "daten/druck.opt"), d / "Daten/DRUCK.OPT");
    EXPECT_TRUE(dateien::existiert(d / "DATEN/Druck.Opt"));
    EXPECT_TRUE(dateien::ist_verzeichnis(d / "daten"));
    EXPECT_FALSE(dateien::existiert(d / "daten/fehlt"));
    // With nothing on disk to match, the path comes back exactly as typed.
    EXPECT_EQ(dateien::aufloesen(d / "fehlt/auch"), d / "fehlt/auch");
}

TEST(Files, SearchListsRegularVisibleFilesSortedByName) {
    Verzeichnis d;
    for (const char* n : {"b.drv", "A.DRV", "c.txt", ".versteckt.drv"}) schreibe(d / n, "");
    std::filesystem::create_directory(d / "ordner.drv");
    // The dot file and the directory both fit the mask and still drop out.
    EXPECT_EQ(dateien::suchen(d.pfad, "*.drv"), (std::vector<std::string>{"A.DRV", "b.drv"}));
    EXPECT_EQ(dateien::suchen(d.pfad, "*.*  ").size(), 3u);
}

TEST(Files, ReadOnlyFilesAreNotWritableForAnybody) {
    Verzeichnis d;
    schreibe(d / "nur-lesen", "x");
    EXPECT_TRUE(dateien::les_und_schreibbar(d / "nur-lesen"));
    ::chmod((d / "nur-lesen").c_str(), 0444);
    // The answer has to follow the permission bits: on POSIX root could write a 0444 file all the
    // same.
    EXPECT_FALSE(dateien::les_und_schreibbar(d / "nur-lesen"));
}

TEST(Files, SafeWriteReplacesWholeOrNotAtAll) {
    Verzeichnis d;
    schreibe(d / "ziel", "alt");
    ::chmod((d / "ziel").c_str(), 0640);
    // The writer has already put out "halb" when it reports failure, so the target must not be
    // touched before the writer succeeds.
    EXPECT_FALSE(dateien::sicher_schreiben(d / "ziel", [](std::FILE* f) {
        std::fputs("halb", f);
        return false;  // a failing writer, as on a full disk
    }));
    EXPECT_EQ(lies(d / "ziel"), "alt");
    EXPECT_TRUE(dateien::sicher_schreiben(d / "ziel", [](std::FILE* f) { return std::fputs("neu", f) >= 0; }));
    EXPECT_EQ(lies(d / "ziel"), "neu");
#ifndef _WIN32  // the permission bits; the Windows attributes: files_win_test.cpp
    struct stat st;
    ::stat((d / "ziel").c_str(), &st);
    // The replacement takes over the mode of the file it replaces.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
#endif
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.pfad), {}), 1);  // no temporary file left
}

TEST(Devices, PrinterStatusInTheFormOfTheBios) {
    // A ready parallel port reads 0xD8 (busy line high, selected, no error);
    // a ready USB printer reports selected and no error.
    EXPECT_EQ(geraet_bios_von_parallel(0xD8), 0x90);
    EXPECT_EQ(geraet_bios_von_parallel(0xDF), 0x90);  // the undefined low bits are cleared
    // Bits 6 and 3 come out inverted: 0x70 ^ 0x48 = 0x38, just as 0xD8 ^ 0x48 = 0x90.
    EXPECT_EQ(geraet_bios_von_parallel(0x70), 0x38);  // paper out, error line low, acknowledge idle
    // For USB bit 3 is inverted and bit 7 set: 0x18 gives 0x10, then 0x90.
    EXPECT_EQ(geraet_bios_von_usb(0x18), 0x90);
    EXPECT_EQ(geraet_bios_von_usb(0x38), 0xB0);
    EXPECT_EQ(geraet_bios_von_usb(0x10), 0x98);
    EXPECT_STREQ(geraet_name(5), "druck.dat");
#ifndef _WIN32
    EXPECT_STREQ(geraet_name(0), "/dev/usb/lp0");
#endif
    // Outside 0 to 5 the name is an empty string, not a null pointer.
    EXPECT_STREQ(geraet_name(6), "");
    EXPECT_STREQ(geraet_name(-1), "");
}
