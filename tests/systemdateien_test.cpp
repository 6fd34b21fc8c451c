// Files as this system has them, through the menu: FIFOs, devices, folders
// and links in place of a data, options or driver file; names with blanks;
// rewrites that keep the owner, the group, the mode and the links; the
// leftovers of rewrites that were killed.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <functional>

#include "platform/cp437.h"
#include "platform/files_system.h"
#include "tests/harness.h"

using namespace test;

namespace {

// The sample folder's settings (driver escp9.drv, output druck.dat, the
// layout of artikel.txt), its driver and its articles.
struct Ort {
    Verzeichnis d;
    Ort() {
        for (const char* n : {"druck.opt", "escp9.drv", "artikel.txt"}) schreibe(d / n, beispiel(n));
        schreibe(d / "ziel.txt", "alt");
    }
    // The settings with another driver.
    void treiber(const std::string& name) {
        std::string o = beispiel("druck.opt");
        o.replace(0, 64, name + std::string(64 - name.size(), '\0'));
        schreibe(d / "druck.opt", o);
    }
    std::vector<std::string> reste() const {
        std::vector<std::string> r;
        for (auto& e : std::filesystem::directory_iterator(d.pfad))
            if (e.path().filename().string().rfind(dateien::rest_vorsilbe, 0) == 0) r.push_back(e.path());
        return r;
    }
};

bool gesehen(const Ergebnis& e, const std::string& meldung_utf8) {
    const std::string m = cp(meldung_utf8);
    bool ja = e.ende.zeile(25).find(m) != std::string::npos;
    for (const auto& t : e.meldungen) ja = ja || t.find(m) != std::string::npos;
    return ja;
}

mode_t art(const std::string& name) {
    struct stat st;
    return ::lstat(name.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

const auto drucken_datei = keys({RE, AB, AB, RET});
const auto sortieren = keys({AB, AB, RET});
const auto loeschen = keys({AB, RET});
const auto kopieren = keys({RET});
const auto probedruck = keys({RE, RET, PGDN});
const auto speichern = keys({LI, AB, AB, AB, AB, RET});

}  // namespace

// Each kind of file that is not a regular one, in the place of each file a
// command reads: refused with a message, left as it is, and nothing waits.
TEST(Sonderdateien, EveryCommandRefusesWhatIsNoRegularFile) {
    const bool root = ::geteuid() == 0;
    struct Art {
        const char* name;
        std::function<void(const std::string&)> machen;
        bool ordner;
    } arten[] = {
        {"a FIFO", [](const std::string& n) { ::mkfifo(n.c_str(), 0666); }, false},
        {"a device node", [](const std::string& n) { ::mknod(n.c_str(), S_IFCHR | 0666, makedev(1, 3)); }, false},
        {"a folder", [](const std::string& n) { std::filesystem::create_directory(n); }, true},
    };
    const char* keine_datei = "Keine normale Datei (Gerät, Pipe oder Verzeichnis) !";
    struct Befehl {
        const char* name;
        const char* datei;  // where the special file stands
        std::vector<std::uint16_t> tasten;
        const char* meldung;
        bool auch_ordner;  // a folder as a copy's target takes the copy
    } befehle[] = {
        {"Datei drucken", "x.txt", drucken_datei + tippe("x.txt\r"), keine_datei, true},
        {"Datei drucken, typed with a path", "sub/x.txt", drucken_datei + tippe("sub/x.txt\r"), keine_datei, true},
        {"sortieren", "x.txt", sortieren + tippe("x.txt\r"), keine_datei, true},
        {"löschen", "x.txt", loeschen + tippe("x.txt\r"), keine_datei, true},
        {"löschen, typed with a path", "sub/x.txt", loeschen + tippe("sub/x.txt\r"), keine_datei, true},
        {"kopieren from it", "x.txt", kopieren + tippe("x.txt\rziel.txt\r"),
         "Die Quelle ist keine Datei - nichts kopiert !", true},
        {"kopieren onto it", "x.txt", kopieren + tippe("artikel.txt\rx.txt\r"),
         "Das Ziel ist keine Datei - nichts kopiert !", false},
        {"the driver of a test print", "x.drv", probedruck, "Die Druckerdatei ist keine normale Datei !", true},
        {"the options file at the start", "druck.opt", {}, "Die Option-Datei ist keine normale Datei !", true},
    };
    for (const Art& a : arten) {
        if (std::string(a.name) == "a device node" && !root) continue;  // mknod needs root
        for (bool verweis : {false, true}) {
            for (const Befehl& b : befehle) {
                if (a.ordner && !b.auch_ordner) continue;
                const std::string fall = std::string(b.name) + ", " + a.name + (verweis ? " behind a link" : "");
                Ort o;
                std::filesystem::create_directory(o.d / "sub");
                std::filesystem::remove(o.d / b.datei);
                if (std::string(b.datei) == "x.drv") o.treiber("x.drv");
                const std::string ort = o.d / b.datei;
                a.machen(verweis ? o.d / "anderswo" : ort);
                if (verweis) std::filesystem::create_symlink(o.d / "anderswo", ort);
                const mode_t vorher = art(ort);
                auto e = lauf(o.d.pfad, b.tasten + keys({FOTO}));
                EXPECT_NE(e.status, -1) << fall << ": the program hung";
                EXPECT_TRUE(gesehen(e, b.meldung)) << fall << ": no \"" << b.meldung << "\"";
                EXPECT_EQ(art(ort), vorher) << fall << ": not left as it was";
                EXPECT_EQ(lies(o.d / "ziel.txt"), "alt") << fall;
                EXPECT_FALSE(gibt_es(o.d / "druck.dat") && !lies(o.d / "druck.dat").empty()) << fall;
                EXPECT_TRUE(o.reste().empty()) << fall;
                if (std::string(b.datei) == "druck.opt") {
                    EXPECT_TRUE(e.programm_beendet && e.fotos.empty()) << fall << ": the menu ran";
                }
            }
        }
    }
}

// "a b.txt" beside "a": every command means the whole name, typed or chosen
// from the list (a, a b.txt, artikel.txt, ... in this order).
TEST(Sonderdateien, ANameWithBlanksIsTheWholeNameInEveryCommand) {
    const std::string artikel = beispiel("artikel.txt");
    const std::string nur_a = artikel.substr(0, 36);  // one article of its own
    const auto aus_liste = keys({RET, AB, RET});
    std::string gedruckt;
    {
        Ort o;
        lauf(o.d.pfad, drucken_datei + tippe("artikel.txt\r") + keys({PGDN, ESC, PGDN}));
        gedruckt = lies(o.d / "druck.dat");
    }
    ASSERT_FALSE(gedruckt.empty());
    // Sorted descending by the article number: the last article (before the
    // end-of-file byte) comes first.
    const std::string absteigend_beginnt = artikel.substr(artikel.size() - 37, 36);
    struct Fall {
        const char* name;
        std::vector<std::uint16_t> tasten;
        std::function<void(const Ort&, const std::string&)> pruefen;
    } faelle[] = {
        {"Datei drucken, typed", drucken_datei + tippe("a b.txt\r") + keys({PGDN, ESC, PGDN}),
         [&](const Ort& o, const std::string& f) { EXPECT_EQ(lies(o.d / "druck.dat"), gedruckt) << f; }},
        {"Datei drucken, from the list", drucken_datei + aus_liste + keys({PGDN, ESC, PGDN}),
         [&](const Ort& o, const std::string& f) { EXPECT_EQ(lies(o.d / "druck.dat"), gedruckt) << f; }},
        {"sortieren, typed", sortieren + tippe("a b.txt\r") + keys({PGDN, RET}),
         [&](const Ort& o, const std::string& f) {
             EXPECT_EQ(lies(o.d / "a b.txt").substr(0, 36), absteigend_beginnt) << f;
         }},
        {"sortieren, from the list", sortieren + aus_liste + keys({PGDN, RET}),
         [&](const Ort& o, const std::string& f) {
             EXPECT_EQ(lies(o.d / "a b.txt").substr(0, 36), absteigend_beginnt) << f;
         }},
        {"kopieren, typed", kopieren + tippe("a b.txt\rc d.txt\r"),
         [&](const Ort& o, const std::string& f) { EXPECT_EQ(lies(o.d / "c d.txt"), artikel) << f; }},
        {"löschen, typed", loeschen + tippe("a b.txt\rj"),
         [&](const Ort& o, const std::string& f) { EXPECT_FALSE(gibt_es(o.d / "a b.txt")) << f; }},
        {"löschen, from the list", loeschen + aus_liste + tippe("j"),
         [&](const Ort& o, const std::string& f) { EXPECT_FALSE(gibt_es(o.d / "a b.txt")) << f; }},
    };
    for (const Fall& f : faelle) {
        Ort o;
        schreibe(o.d / "a b.txt", artikel);
        schreibe(o.d / "a", nur_a);
        schreibe(o.d / "c d.txt", "alt");
        auto e = lauf(o.d.pfad, f.tasten + keys({FOTO}));
        EXPECT_TRUE(e.meldungen.empty()) << f.name << ": " << utf8(e.meldungen.empty() ? "" : e.meldungen[0]);
        EXPECT_EQ(lies(o.d / "a"), nur_a) << f.name;
        f.pruefen(o, f.name);
    }
}

// Sort, copy and OptSave replace their file by a new one: it keeps the old
// one's owner, group and mode, a link is followed (the file it names is
// replaced, the link stays), and a file with a second hard link is refused,
// both names keeping their bytes.
TEST(Sonderdateien, ARewriteKeepsOwnerGroupModeAndLinks) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    constexpr uid_t benutzer = 12345;
    constexpr gid_t gruppe = 12346;
    struct Umschrift {
        const char* name;
        const char* datei;
        std::string alt;
        std::vector<std::uint16_t> tasten;
        const char* links_meldung;
        const char* erfolg;  // what a rewrite says, if anything
    } umschriften[] = {
        {"sortieren", "s.txt", beispiel("artikel.txt"), sortieren + tippe("s.txt\r") + keys({PGDN, RET}),
         "Nicht sortiert: die Datei hat harte Links !", nullptr},
        {"kopieren", "s.txt", "alt", kopieren + tippe("artikel.txt\rs.txt\r"),
         "Die Zieldatei hat harte Links - nichts kopiert !", nullptr},
        {"OptSave", "druck.opt", beispiel("druck.opt"), speichern,
         "Die Option-Datei hat harte Links - nicht gespeichert !", "Optionen gespeichert"},
    };
    enum Form { allein, verweis, zweiter_name };
    const char* formen[] = {"the file itself", "through a symbolic link", "with a second hard link"};
    for (const Umschrift& u : umschriften) {
        for (Form form : {allein, verweis, zweiter_name}) {
            const std::string fall = std::string(u.name) + ", " + formen[form];
            Ort o;
            std::filesystem::create_directory(o.d / "echt");
            const std::string name = o.d / u.datei;
            const std::string echt = form == verweis ? o.d / ("echt/" + std::string(u.datei)) : name;
            std::filesystem::remove(name);
            schreibe(echt, u.alt);
            ASSERT_EQ(::chown(echt.c_str(), benutzer, gruppe), 0);
            ASSERT_EQ(::chmod(echt.c_str(), 0640), 0);
            if (form == verweis) std::filesystem::create_symlink(echt, name);
            if (form == zweiter_name) std::filesystem::create_hard_link(echt, o.d / "echt/zweit");

            auto e = lauf(o.d.pfad, u.tasten + keys({FOTO}));
            struct stat st;
            ASSERT_EQ(::stat(echt.c_str(), &st), 0) << fall;
            EXPECT_EQ(st.st_uid, benutzer) << fall;
            EXPECT_EQ(st.st_gid, gruppe) << fall;
            EXPECT_EQ(st.st_mode & 07777, 0640u) << fall;
            EXPECT_EQ(art(name), form == verweis ? S_IFLNK : S_IFREG) << fall;
            if (form == zweiter_name) {
                EXPECT_TRUE(gesehen(e, u.links_meldung)) << fall;
                EXPECT_EQ(lies(echt), u.alt) << fall;
                EXPECT_EQ(lies(o.d / "echt/zweit"), u.alt) << fall;
                EXPECT_EQ(st.st_nlink, 2u) << fall;
            } else {
                EXPECT_EQ(e.meldungen.size(), u.erfolg ? 1u : 0u) << fall;
                if (u.erfolg) {
                    EXPECT_TRUE(gesehen(e, u.erfolg)) << fall;
                }
                EXPECT_NE(lies(echt), u.alt) << fall << ": not rewritten";
            }
            EXPECT_TRUE(o.reste().empty()) << fall;
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(o.d / "echt"), {}),
                      form == allein ? 0 : 1)
                << fall << ": a temporary file beside the real one";
        }
    }
}

// The temporary files of a killed rewrite go at the next start from the
// working directory, and from a new data path when it is chosen: only this
// program's own, by their name and their age, and none that a running
// writer holds. None is ever listed.
TEST(Sonderdateien, LeftoversOfKilledRewritesAreRemovedAtTheStart) {
    Ort o;
    std::filesystem::create_directory(o.d / "sub");
    auto alt_machen = [](const std::string& n) {
        struct utimbuf t{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
        ::utime(n.c_str(), &t);
    };
    struct Fall {
        const char* name;
        bool ist_ordner, alt, gehalten, bleibt;
    } faelle[] = {
        {".balkomat-a1B2c3", false, true, false, false},   // a leftover
        {"sub/.balkomat-Z9y8X7", false, true, false, false},  // one in the new data path
        {".balkomat-d4E5f6", false, false, false, true},   // a writer at work a moment ago
        {".balkomat-g7H8i9", false, true, true, true},     // a writer at work, holding it
        {".balkomat-kurz", false, true, false, true},      // not a name the program gives
        {".balkomat-j1K2l3.txt", false, true, false, true},
        {"balkomat-m4N5o6", false, true, false, true},
        {".balkomat-p7Q8r9", true, true, false, true},     // a folder
    };
    std::vector<int> gehalten;
    for (const Fall& f : faelle) {
        const std::string n = o.d / f.name;
        if (f.ist_ordner)
            std::filesystem::create_directory(n);
        else
            schreibe(n, "halb geschrieben");
        if (f.alt) alt_machen(n);
        if (f.gehalten) {
            int fd = ::open(n.c_str(), O_RDONLY);
            ASSERT_EQ(::flock(fd, LOCK_EX), 0);
            gehalten.push_back(fd);
        }
    }
    // The start, the file list of "Datei drucken", Esc, then "Neuer Pfad" sub.
    auto e = lauf(o.d.pfad, drucken_datei + keys({RET, FOTO, ESC}) + keys({LI, AB, AB, AB, RET}) + tippe("sub\r"));
    for (int fd : gehalten) ::close(fd);
    for (const Fall& f : faelle) EXPECT_EQ(gibt_es(o.d / f.name), f.bleibt) << f.name;
    ASSERT_EQ(e.fotos.size(), 1u);
    for (int y = 5; y <= 15; ++y) EXPECT_EQ(e.fotos[0].text(33, y).find(".balkomat"), std::string::npos) << y;
    EXPECT_EQ(e.fotos[0].text(33, 5, 11), "artikel.txt");  // the list is there
}

// A sparse file copies as a sparse file: its holes take no room in the copy,
// its bytes and its length are the same.
TEST(Sonderdateien, ASparseFileStaysSparseWhenCopied) {
    Ort o;
    const std::string quelle = o.d / "loch.dat";
    constexpr off_t laenge = 256 << 20;
    {
        int fd = ::open(quelle.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "anfang", 6, 0), 6);
        ASSERT_EQ(::pwrite(fd, "mitte", 5, laenge / 2), 5);
        ASSERT_EQ(::ftruncate(fd, laenge), 0);  // a hole at the end too
        ::close(fd);
    }
    struct stat st;
    ::stat(quelle.c_str(), &st);
    if (st.st_blocks * 512 > laenge / 4) GTEST_SKIP() << "this file system keeps no holes";
    auto e = lauf(o.d.pfad, kopieren + tippe("loch.dat\rziel.txt\r"));
    const std::string kopie = o.d / "ziel.txt";
    ASSERT_EQ(::stat(kopie.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, laenge);
    EXPECT_LT(st.st_blocks * 512, laenge / 4) << "the holes were written out";
    int fd = ::open(kopie.c_str(), O_RDONLY);
    char anfang[7] = {}, mitte[6] = {}, ende = 'x';
    EXPECT_EQ(::pread(fd, anfang, 6, 0), 6);
    EXPECT_EQ(::pread(fd, mitte, 5, laenge / 2), 5);
    EXPECT_EQ(::pread(fd, &ende, 1, laenge - 1), 1);
    ::close(fd);
    EXPECT_STREQ(anfang, "anfang");
    EXPECT_STREQ(mitte, "mitte");
    EXPECT_EQ(ende, '\0');
    EXPECT_TRUE(e.meldungen.empty());
}

#endif
