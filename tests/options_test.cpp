// The options file: what a save writes, what a start reads back.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "data/satz.h"
#include "frame/frame.h"
#include "haupt/haupt.h"
#include "platform/cp437.h"
#include "platform/files_system.h"
#include "platform/script.h"
#include "print/print.h"
#include "settings/settings.h"
#include "tests/dateigrenze.h"
#include "tests/harness.h"

using namespace test;

namespace {
const std::vector<std::uint16_t> speichern = keys({LI, AB, AB, AB, AB, RET});
}

TEST(Options, SaveAndRestartKeepTheValuesAndTheLayout) {
    struct Fall {
        const char* name;
        int tc, drucker;
        std::size_t laenge;
    } faelle[] = {
        {"text colour 10 is stored as 13 10", 10, 0, 228},
        {"text colour 13 stays one byte", 13, 0, 227},
        {"driver position 26", 15, 26, 227},
    };
    for (const auto& f : faelle) {
        Verzeichnis d;
        Optionen o;
        o.tc = f.tc;
        o.drucker = f.drucker;
        o.treiber = std::string(59, 'd') + ".drv";  // 63 characters
        o.werte[2] = "Kaese ";
        o.werte[14] = "EU";
        schreibe(d / "druck.opt", o.bytes());
        auto e = test::lauf(d.pfad, speichern);
        std::string gespeichert = lies(d / "druck.opt");
        Optionen erwartet = o;
        erwartet.pfad = d.pfad;
        EXPECT_EQ(gespeichert, erwartet.bytes()) << f.name;
        EXPECT_EQ(gespeichert.size(), f.laenge) << f.name;
        auto neu = test::lauf(d.pfad, keys({FOTO}));
        EXPECT_EQ(neu.fotos[0].vorder(3, 20), f.tc) << f.name;
        EXPECT_EQ(neu.fotos[0].text(17, 21, 27), "..." + o.treiber.substr(63 - 24)) << f.name;
        EXPECT_EQ(lies(d / "druck.opt"), gespeichert) << f.name;
    }
}

// Every value of the file reaches the field of the folder that keeps it, and
// what those folders hold is what a save writes back at the same place.
TEST(Options, EachValueReachesTheFolderThatKeepsItAndComesBack) {
    Verzeichnis d;
    Optionen o;
    o.drucker = 4, o.etikett = 2, o.schnittstelle = 1;
    o.hg1 = 2, o.hg2 = 4, o.bhg = 6, o.bk = 1, o.bm = 0, o.tc = 14;
    for (int i = 0; i < 15; ++i) o.werte[i] = "w" + std::to_string(10 + i) + "   ";
    o.werte[3] = "     3";
    schreibe(d / "druck.opt", o.bytes());
    const std::string vorher = dateien::arbeitsverzeichnis();
    ASSERT_EQ(0, ::chdir(d.pfad.c_str()));
    ASSERT_TRUE(init());
    const char* const texte[15] = {auftrag.eanst, auftrag.eananfangst, auftrag.firma, auftrag.etizahlst, auftrag.mengest,
                                   auftrag.artpreis, auftrag.artnummer, datenlage.ascii[0], datenlage.ascii[1],
                                   datenlage.ascii[2], datenlage.ascii[3], datenlage.ascii[4], datenlage.ascii[5],
                                   datenlage.ascii[6], auftrag.waest};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(texte[i], o.werte[i]) << "value " << i;
    const int16 werte[9] = {einstellungen.drucker, einstellungen.etikett, einstellungen.schnittstelle, farben.hg1,
                            farben.hg2, farben.bhg, farben.bk, farben.bm, farben.tc};
    const int erwartet[9] = {o.drucker, o.etikett, o.schnittstelle, o.hg1, o.hg2, o.bhg, o.bk, o.bm, o.tc};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(werte[i], erwartet[i]) << "byte " << i;
    EXPECT_EQ(auftrag.etizahl, 3);

    // One field of each owner changed where it is kept.
    strcpy(auftrag.artnummer, "A1");
    strcpy(datenlage.ascii[6], "80");
    strcpy(auftrag.waest, "EUR");
    farben.bm = 3;
    o.werte[6] = "A1    ", o.werte[13] = "80    ", o.werte[14] = "EUR   ", o.bm = 3;
    o.pfad = d.pfad;
    skript::naechste = skript::tasten.size();
    optsave();
    ASSERT_EQ(0, ::chdir(vorher.c_str()));
    EXPECT_EQ(lies(d / "druck.opt"), o.bytes());
}

TEST(Options, ShortValuesArePaddedToSixBytes) {
    Verzeichnis d;
    Optionen o;
    o.werte[14] = "EU";
    schreibe(d / "druck.opt", o.bytes());
    test::lauf(d.pfad, speichern);
    std::string b = lies(d / "druck.opt");
    ASSERT_EQ(b.size(), 227u);
    EXPECT_EQ(b.substr(221, 6), "EU    ");
}

TEST(Options, FileEndingAfterOffset130GivesMinusOneColours) {
    Verzeichnis d;
    Optionen o;
    o.etikett = 2;
    o.schnittstelle = 4;
    schreibe(d / "druck.opt", o.bytes().substr(0, 131));
    auto e = test::lauf(d.pfad, keys({FOTO}) + speichern);
    // -1 draws as colour 15 on background 7, as the PC's colour calls took it.
    EXPECT_EQ(e.fotos[0].text(19, 22, 12), " 89,0 * 35,5");
    EXPECT_EQ(e.fotos[0].vorder(3, 20), 15);
    EXPECT_EQ(e.fotos[0].hinter(40, 10), 7);
    std::string b = lies(d / "druck.opt");
    ASSERT_GE(b.size(), 137u);
    EXPECT_EQ(b[129], 2);
    EXPECT_EQ(b[130], 4);
    // The bar and its highlight, both -1, would be one colour: they take
    // their start values 7 and 3.
    for (int i : {131, 132, 135, 136}) EXPECT_EQ(static_cast<unsigned char>(b[i]), 0xFF) << i;
    EXPECT_EQ(b[133], 7);
    EXPECT_EQ(b[134], 3);
    // The texts keep their start values.
    EXPECT_EQ(b.substr(137 + 6 * 4, 6), "000000");
    EXPECT_EQ(b.substr(137 + 6 * 6, 6), "XXXXXX");
}

// A damaged options file still starts the program, which says so once; a
// driver path with control bytes is shown empty, and a menu bar or highlight
// of one colour is drawn in the start colours.
TEST(Options, ADamagedFileStartsAndSaysSo) {
    std::string zufall(227, '\0');
    std::mt19937 z(13);
    for (char& c : zufall) c = static_cast<char>(z() & 0xFF);
    auto mit = [](auto aendern) {
        Optionen o;
        o.treiber = "escp24.drv";
        aendern(o);
        return o.bytes();
    };
    struct Fall {
        const char* name;
        std::string datei;
        bool gemeldet;
        const char* treiber;  // as the information field shows it
    } faelle[] = {
        {"whole", mit([](Optionen&) {}), false, "escp24.drv"},
        {"0 bytes", "", true, ""},
        {"100 bytes", mit([](Optionen&) {}).substr(0, 100), true, "escp24.drv"},
        {"random bytes", zufall, true, ""},
        {"a driver path with a control byte", mit([](Optionen& o) { o.treiber = "esc\x01p24.drv"; }), true, ""},
        {"a driver field without its zero byte", std::string(64, 'd') + mit([](Optionen&) {}).substr(64), true, ""},
        {"label size 4", mit([](Optionen& o) { o.etikett = 4; }), true, "escp24.drv"},
        {"output 6", mit([](Optionen& o) { o.schnittstelle = 6; }), true, "escp24.drv"},
        {"a background of 8", mit([](Optionen& o) { o.hg1 = 8; }), true, "escp24.drv"},
        {"text colour 7 on the bar's 7", mit([](Optionen& o) { o.tc = 7; }), true, "escp24.drv"},
        {"text colour 3 on the highlight's 3", mit([](Optionen& o) { o.tc = 3; }), true, "escp24.drv"},
        {"the highlight as the bar", mit([](Optionen& o) { o.bk = 7; }), true, "escp24.drv"},
    };
    for (const auto& f : faelle) {
        Verzeichnis d;
        schreibe(d / "druck.opt", f.datei);
        auto e = test::lauf(d.pfad, keys({FOTO, LI, FOTO}));
        ASSERT_TRUE(e.sauber()) << f.name;
        ASSERT_EQ(e.fotos.size(), 2u) << f.name;
        const std::vector<std::string> meldungen =
            f.gemeldet ? std::vector<std::string>{cp("Option-Datei unvollständig oder beschädigt !")}
                       : std::vector<std::string>{};
        ASSERT_EQ(e.meldungen.size(), meldungen.size()) << f.name;
        for (std::size_t i = 0; i < meldungen.size(); ++i)
            EXPECT_EQ(e.meldungen[i].substr(12, meldungen[i].size()), meldungen[i]) << f.name;
        EXPECT_EQ(e.fotos[0].zeile(25), std::string(80, ' ')) << f.name;
        EXPECT_EQ(e.fotos[0].text(17, 21, 12), (f.treiber + std::string(12, ' ')).substr(0, 12)) << f.name;
        // Menu bar and highlighted item readable and told apart, in "Datei"
        // and in "Setup".
        for (int i : {0, 1}) {
            const Schirm& s = e.fotos[i];
            const int spalte = i == 0 ? 3 : 21;
            EXPECT_NE(s.vorder(1, 2), s.hinter(1, 2)) << f.name;
            EXPECT_NE(s.vorder(spalte, 4), s.hinter(spalte, 4)) << f.name;
            EXPECT_NE(s.hinter(1, 2), s.hinter(spalte, 4)) << f.name;
        }
    }
}

TEST(Options, ValuesOutOfRangeNeverIndexOutsideTheTables) {
    Verzeichnis d;
    Optionen o;
    o.etikett = 200;
    o.schnittstelle = 99;
    o.drucker = 255;
    schreibe(d / "druck.opt", o.bytes());
    // Label size list, output list, driver list: each opens on an entry that exists.
    auto e = test::lauf(d.pfad, keys({FOTO, LI, AB, AB, RET, FOTO, ESC, AB, RET, FOTO, ESC, AUF, AUF, RET, ESC}));
    EXPECT_EQ(e.fotos[0].text(19, 22, 12), std::string(12, ' '));
    EXPECT_EQ(e.fotos[1].hinter(33, 5), 3);
    EXPECT_EQ(e.fotos[2].hinter(33, 5), 3);
}

TEST(Options, AFailingSaveLeavesTheOldFileAndSaysSo) {
    Verzeichnis d;
    Optionen o;
    schreibe(d / "druck.opt", o.bytes());
    std::filesystem::permissions(d.pfad, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::access(d.pfad.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write into read-only folders";
    auto e = test::lauf(d.pfad, speichern + keys({FOTO}));
    EXPECT_EQ(e.pausen, 1);
    EXPECT_EQ(lies(d / "druck.opt"), o.bytes());
}

#ifndef _WIN32
// A disk that fills up during the save, made with a file-size limit: the old
// file stays whole, the message shows, and no temporary file is left.
TEST(Options, ASaveThatRunsOutOfRoomLeavesTheOldFile) {
    Verzeichnis d;
    Optionen o;
    schreibe(d / "druck.opt", o.bytes());
    std::string vorher = std::filesystem::current_path().string();
    std::filesystem::current_path(d.pfad);
    optload();
    kopiere_text(einstellungen.druckerdatei, "ein-neuer-treiber.drv", 63);
    int pausen_vorher = skript::pausen;
    {
        Dateigrenze grenze(100);  // less than the 227 bytes of the file
        optsave();
    }
    std::filesystem::current_path(vorher);
    EXPECT_EQ(lies(d / "druck.opt"), o.bytes());
    EXPECT_EQ(skript::pausen, pausen_vorher + 1);
    ASSERT_FALSE(skript::meldungen.empty());
    // The reason in the words of every other write (a sort, a copy).
    EXPECT_EQ(skript::meldungen.back().substr(12, 43), cp("Nicht gespeichert: die Datei wird zu groß !"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.pfad), {}), 1);
}
#endif

// OptSave reports its end; onto a write-protected file it is refused, and
// the file keeps its bytes and its mode.
TEST(Options, ASaveSaysSoAndAWriteProtectedFileIsNotReplaced) {
    struct Fall {
        const char* name;
        unsigned modus;
        bool gespeichert;
        const char* meldung;
    } faelle[] = {
        {"a writable file", 0644, true, "Optionen gespeichert"},
        {"a write-protected file", 0444, false, "Die Option-Datei ist schreibgeschützt - nichts gespeichert !"},
    };
    for (const auto& f : faelle) {
        Verzeichnis d;
        Optionen o;
        o.werte[14] = "DM";  // padded to six bytes by the save
        schreibe(d / "druck.opt", o.bytes());
        ::chmod((d / "druck.opt").c_str(), f.modus);
        auto e = test::lauf(d.pfad, speichern + keys({FOTO}));
        std::string b = lies(d / "druck.opt");
        EXPECT_EQ(b != o.bytes(), f.gespeichert) << f.name;
        ASSERT_EQ(e.meldungen.size(), 1u) << f.name;
        EXPECT_NE(e.meldungen[0].find(cp(f.meldung)), std::string::npos) << f.name << ": " << utf8(e.meldungen[0]);
        ASSERT_EQ(e.fotos.size(), 1u) << f.name;
        EXPECT_EQ(e.fotos[0].zeile(25), std::string(80, ' ')) << f.name;
#ifndef _WIN32
        struct stat st;
        ASSERT_EQ(0, ::stat((d / "druck.opt").c_str(), &st)) << f.name;
        EXPECT_EQ(f.modus, st.st_mode & 0777) << f.name;
#endif
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.pfad), {}), 1) << f.name;
    }
}
