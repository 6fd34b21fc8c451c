// The driver tool rebuilds the committed sample drivers byte for byte from
// their descriptions, and refuses descriptions it cannot write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "barcode/barcode.h"
#include "tests/druckprobe.h"
#include "tests/harness.h"
#include "tools/drv/drvtext.h"

using namespace test;

namespace {

#ifdef _WIN32
const std::string werkzeug = std::string(BALKO_BAU) + "/tools/drv/drvbau.exe";
const char* const ohne_fehlertext = " 2>NUL";
#else
const std::string werkzeug = std::string(BALKO_BAU) + "/tools/drv/drvbau";
const char* const ohne_fehlertext = " 2>/dev/null";
#endif
const std::string quellen = std::string(BALKO_QUELLEN) + "/beispiel";
// Each description and the driver file made of it.
const std::pair<const char*, const char*> beispiele[] = {
    {"escp24", "escp24.drv"}, {"escp9", "escp9.drv"}, {"pcl5", "pcl5.drv"}, {"bogen", "bogen/pcl5.drv"},
    {"zpl203", "zpl203.drv"}, {"zpl300", "zpl300.drv"}};

// Both paths are quoted, so that blanks in them don't split the arguments. Gives the tool's exit
// code, 0 for success.
int werkzeug_laufen(const std::string& beschreibung, const std::string& ziel) {
    std::string befehl = "\"" + werkzeug + "\" \"" + beschreibung + "\" \"" + ziel + "\"" + ohne_fehlertext;
    int r = std::system(befehl.c_str());
#ifdef _WIN32
    return r;
#else
    // POSIX system() gives a wait status, not the exit code: an exit with 1 usually arrives as
    // 256. A tool ended by a signal gives -1, which can't pass for an exit code.
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
#endif
}

}  // namespace

// The tool itself, as a user runs it.
TEST(Drvbau, RebuildsTheSampleDrivers) {
#ifdef _WIN32
    GTEST_SKIP() << "runs the tool through the shell";
#endif
    ASSERT_TRUE(gibt_es(werkzeug)) << "build the tool first: " << werkzeug;
    for (auto [name, datei] : beispiele) {
        Verzeichnis d;
        ASSERT_EQ(0, werkzeug_laufen(quellen + "/quellen/" + name + ".txt", d / "neu.drv")) << name;
        std::string gebaut = lies(d / "neu.drv");
        EXPECT_LE(530u, gebaut.size()) << name;
        EXPECT_TRUE(gebaut == lies(quellen + "/" + datei)) << name << " differs from the committed file";
    }
}

namespace {

// The description language, in this process. -1 when it is refused.
std::string bauen(const std::string& text, int* ergebnis) {
    std::istringstream ein(text);
    // Only drvbau::Fehler counts as a refusal and turns the result to 1; any other exception
    // passes through and fails the test.
    try {
        *ergebnis = 0;
        return drvbau::bauen(ein);
    } catch (const drvbau::Fehler&) {
        *ergebnis = 1;
        return {};
    }
}

}  // namespace

TEST(Drvbau, TheDescriptionsGiveTheCommittedDrivers) {
    for (auto [name, datei] : beispiele) {
        int ergebnis = -1;
        std::string gebaut = bauen(lies(quellen + "/quellen/" + name + ".txt"), &ergebnis);
        EXPECT_EQ(0, ergebnis) << name;
        EXPECT_TRUE(gebaut == lies(quellen + "/" + datei)) << name << " differs from the committed file";
    }
}

TEST(Drvbau, SlotsBlocksAndTheirLimits) {
    struct Fall {
        const char* text;
        int ergebnis;
    } faelle[] = {
        {"slot 225 ESC \"*\" 39 0x05 NUL\n", 0},
        {"slot 225 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25\n", 1},  // 25 bytes
        {"slot 75 1\n", 1},               // never read: not a slot
        {"slot 350 256\n", 1},            // not a byte
        {"slot 350 \"ab\n", 1},          // text not closed
        {"block 4 hoehe=1\n", 1},         // label sizes 0-3
        {"block 0 hoehe=1 hmax=2\n", 1},  // all ten values
        {"block 0 hoehe=1 hmax=2 breitedruck=3 ab=4 zv=5 druckmax=6 zvor=7 zeiv=8 tab0=9 dm=10 textteilung=256\n", 1},
        {"block 0 hoehe=1 hmax=2 breitedruck=3 ab=4 zv=5 druckmax=6 zvor=7 zeiv=8 tab0=9 dm=10 breite=7\n", 1},  // no such value
        {"druck 1\n", 1},
        {"stelle einfach\nzeilenbreite 203\nseitenlaenge 32767\nseitenende ESC \"E\"\n", 0},
        {"stelle einmal\n", 1},
        {"stelle einfach doppelt\n", 1},
        {"zeilenbreite 0\n", 1},        // 0 is the default, not a width
        {"seitenlaenge 32768\n", 1},     // 15 bits
        {"seitenlaenge 297 mm\n", 1},
        {"seitenende\n", 1},             // an empty eject would be the default
        {"art etikett\naufloesung 300\nslot 225 \"^FO\" Z1 \",\" Z2\n", 0},
        {"art thermo\n", 1},
        {"art seite nadel\n", 1},
        {"aufloesung 0\n", 1},
        {"maske \"_\" \"^~\"\nmaske_ab 128\n", 0},
        {"maske\n", 1},               // no escape byte
        {"maske NUL \"^\"\n", 1},      // 0 is no escape
        {"maske \"_^~|\"\n", 1},       // two bytes more at most
        {"maske_ab 0\n", 1},
    };
    for (auto& f : faelle) {
        int ergebnis = -1;
        bauen(f.text, &ergebnis);
        EXPECT_EQ(f.ergebnis, ergebnis) << f.text;
    }
    int ergebnis = -1;
    std::string b = bauen("titel Probe\nslot 225 ESC \"*\" 39  # graphics\nblock 3 hoehe=1 hmax=2 breitedruck=3 ab=4 "
                          "zv=5 druckmax=6 zvor=7 zeiv=8 tab0=9 dm=10\n",
                          &ergebnis);
    ASSERT_EQ(0, ergebnis);
    EXPECT_EQ(530u, b.size());
    EXPECT_EQ("Probe", b.substr(0, 5));
    EXPECT_EQ(std::string("\x03\x1b*\x27", 4), b.substr(225, 4));
    EXPECT_EQ(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a"), b.substr(520, 10));

    // The header text pitch of label size 3 lies past the ten bytes: the file grows by one.
    b = bauen("block 3 hoehe=1 hmax=2 breitedruck=3 ab=4 zv=5 druckmax=6 zvor=7 zeiv=8 tab0=9 dm=10 textteilung=85\n",
              &ergebnis);
    ASSERT_EQ(0, ergebnis);
    EXPECT_EQ(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x55"), b.substr(520));

    // The escape fields: the escape byte, the byte from which on all are escaped, two more.
    b = bauen("maske \"_\" 94\nmaske_ab 128\n", &ergebnis);
    ASSERT_EQ(0, ergebnis);
    EXPECT_EQ(std::string("_\x80^\0", 4), b.substr(feld_maske, maske_felder));

    // A label printer's pattern: Z1 to Z4 are the bytes 1 to 4 that the program fills in.
    b = bauen("slot 300 \"^FO\" Z1 \",\" Z2 \"^A0N,\" Z3 \",\" Z4\n", &ergebnis);
    ASSERT_EQ(0, ergebnis);
    EXPECT_EQ(std::string("\x0e^FO\x01,\x02^A0N,\x03,\x04", 15), b.substr(300, 15));
}

// The fields of the free room as drvbau writes them and the program reads
// them: a description without them leaves the room 0, and the program reads
// the defaults; "stelle doppelt" takes back an earlier "stelle einfach".
TEST(Drvbau, TheFieldsOfTheFreeRoom) {
    struct Fall {
        const char* text;
        int merkmale, zeilenbreite, seitenlaenge;
        std::string seitenende;
        int art = 0, aufloesung = aufloesung_sonst;
    } faelle[] = {
        {"", 0, 345, 297, ""},
        {"stelle einfach\nzeilenbreite 203\nseitenlaenge 297\nseitenende ESC \"E\"\n", 1, 203, 297, "\x1b" "E"},
        {"stelle einfach\nstelle doppelt\nseitenlaenge 600\n", 0, 345, 600, ""},
        {"art nadel\n", 0, 345, 297, "", druckerart_nadel},
        {"art etikett\naufloesung 300\nart seite\n", 0, 345, 297, "", druckerart_seite, 300},
    };
    for (auto& f : faelle) {
        int ergebnis = -1;
        std::string d = bauen(f.text, &ergebnis);
        ASSERT_EQ(0, ergebnis) << f.text;
        Druckprobe p(d);
        EXPECT_EQ(f.merkmale, treiberfeld(feld_merkmale, 0) & merkmal_eine_stelle) << f.text;
        EXPECT_EQ(f.zeilenbreite, treiberfeld(feld_zeilenbreite, zeilenbreite_sonst)) << f.text;
        EXPECT_EQ(f.seitenlaenge, treiberfeld(feld_seitenlaenge, seitenlaenge_sonst)) << f.text;
        EXPECT_EQ(f.art, treiberfeld(feld_druckerart, 0)) << f.text;
        EXPECT_EQ(f.aufloesung, treiberfeld(feld_aufloesung, aufloesung_sonst)) << f.text;
        unsigned char ende[folge_max];
        EXPECT_EQ(f.seitenende, std::string(reinterpret_cast<char*>(ende), folge(slot_seitenende, ende))) << f.text;
    }
}
