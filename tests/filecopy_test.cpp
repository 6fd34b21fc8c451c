// "kopieren" in the Datei menu, end to end: names as the query checked them,
// a directory as target, overwriting, and the copies that must not happen.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/hilfen.h"
#include "frame/state.h"
#include "platform/cp437.h"
#include "platform/files_system.h"
#include "platform/script.h"
#include "settings/settings.h"
#include "tests/dateigrenze.h"
#include "tests/harness.h"

using namespace test;

namespace {

// Bytes that a text-mode copy or a string copy would spoil.
const std::string quelle_bytes = std::string("Zeile 1\r\n\0\x1a\xff", 12) + "Ende";

// A working directory with a short absolute name, so that absolute names fit
// the 24 cells of the name query.
struct Kurz {
    std::string pfad;
    Kurz() {
        char vorlage[] = "/tmp/bkXXXXXX";
        if (!::mkdtemp(vorlage)) throw std::runtime_error("mkdtemp");
        pfad = std::filesystem::absolute(vorlage).string();
    }
    ~Kurz() {
        std::error_code f;
        for (auto& e : std::filesystem::recursive_directory_iterator(pfad, f))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, f);
        std::filesystem::remove_all(pfad, f);
    }
    std::string operator/(const std::string& name) const { return pfad + dateien::trenner + name; }
};

struct Arbeit {
    Kurz d;
    Arbeit() {
        schreibe(d / "druck.opt", Optionen{}.bytes());
        schreibe(d / "a.txt", quelle_bytes);
        schreibe(d / "b.txt", "der alte, laengere Inhalt von b");
        schreibe(d / "leer.dat", "");
        std::filesystem::create_directory(d / "sub");
    }
    // Datei, kopieren (the first item), both names typed.
    Ergebnis kopiere(std::string quelle, std::string ziel, const std::vector<std::uint16_t>& davor = {}) {
        // "@" stands for the working directory; names are typed with the
        // system's separator.
        for (auto* n : {&quelle, &ziel}) {
            if ((*n)[0] == '@') *n = d.pfad + n->substr(1);
            std::replace(n->begin(), n->end(), '/', dateien::trenner);
        }
        EXPECT_LE(quelle.size(), 24u);
        EXPECT_LE(ziel.size(), 24u);
        return lauf(d.pfad, davor + keys({RET}) + tippe(quelle + "\r") + tippe(ziel + "\r") + keys({FOTO}));
    }
    // What is left of the copy's temporary files.
    int reste() const {
        int n = 0;
        for (auto& e : std::filesystem::recursive_directory_iterator(d.pfad))
            if (e.path().filename().string().rfind(".balkomat-", 0) == 0) ++n;
        return n;
    }
};

}  // namespace

TEST(Kopieren, CopiesIntoADirectoryOrOverAFile) {
    struct Fall {
        const char* name;
        std::string quelle, ziel;  // as typed
        std::string datei;         // where the copy must be
        std::string inhalt;
    };
    const Fall faelle[] = {
        {"into a subdirectory under its own name", "a.txt", "sub", "sub/a.txt", quelle_bytes},
        {"over an existing, longer file", "a.txt", "b.txt", "b.txt", quelle_bytes},
        {"an empty file over a file", "leer.dat", "b.txt", "b.txt", ""},
        {"an empty file into a directory", "leer.dat", "sub", "sub/leer.dat", ""},
        {"absolute names, target with its separator", "@/a.txt", "@/sub/", "sub/a.txt", quelle_bytes},
        {"typed in other case: the name on disk", "A.TXT", "SUB", "sub/a.txt", quelle_bytes},
        {"a new name", "a.txt", "neu.txt", "neu.txt", quelle_bytes},
        {"a new name in a subdirectory", "a.txt", "sub/neu.txt", "sub/neu.txt", quelle_bytes},
        {"a new absolute name", "@/a.txt", "@/sub/neu", "sub/neu", quelle_bytes},
        {"an empty file to a new name", "leer.dat", "neu.dat", "neu.dat", ""},
    };
    for (const auto& f : faelle) {
        Arbeit a;
        auto e = a.kopiere(f.quelle, f.ziel);
        ASSERT_TRUE(gibt_es(a.d / f.datei)) << f.name;
        EXPECT_EQ(lies(a.d / f.datei), f.inhalt) << f.name;
        EXPECT_EQ(lies(a.d / "a.txt"), quelle_bytes) << f.name;
        EXPECT_EQ(e.pausen, 0) << f.name;
        EXPECT_EQ(a.reste(), 0) << f.name;
        ASSERT_EQ(e.fotos.size(), 1u) << f.name;
        EXPECT_EQ(e.fotos[0].zeile(25), std::string(80, ' ')) << f.name;
        // The data path is the one from before.
        EXPECT_EQ(e.fotos[0].text(9, 20, static_cast<int>(a.d.pfad.size())), a.d.pfad) << f.name;
    }
}

TEST(Kopieren, TakesTheNamesAsTheQueryCheckedThemWhateverTheDataPath) {
    Arbeit a;
    std::filesystem::create_directory(a.d / "andere");
    schreibe(a.d / "andere/a.txt", "die Datei im Datenpfad");
    // Neuer Pfad "andere" first: the names stay relative to the working directory.
    auto e = a.kopiere("a.txt", "sub", keys({AB, AB, AB, RET}) + tippe("andere\r"));
    EXPECT_EQ(lies(a.d / "sub/a.txt"), quelle_bytes);
    EXPECT_FALSE(gibt_es(a.d / "andere/sub"));
    EXPECT_EQ(lies(a.d / "andere/a.txt"), "die Datei im Datenpfad");
    EXPECT_EQ(e.pausen, 0);
}

TEST(Kopieren, EscAtTheTargetPromptCopiesNothingAndKeepsTheDataPath) {
    Arbeit a;
    // Esc at the target prompt, then OptSave: the stored path is the data path.
    auto e = lauf(a.d.pfad, keys({RET}) + tippe("a.txt\r") + keys({FOTO, ESC, FOTO, LI, AB, AB, AB, AB, RET}));
    ASSERT_EQ(e.fotos.size(), 2u);
    EXPECT_EQ(e.fotos[0].text(19, 25, 40), "Bitte geben Sie den Zieldateinamen an  !");
    EXPECT_EQ(e.fotos[1].zeile(25), std::string(80, ' '));
    ASSERT_EQ(e.meldungen.size(), 1u);  // only OptSave's report
    EXPECT_NE(e.meldungen[0].find("Optionen gespeichert"), std::string::npos);
    EXPECT_EQ(lies(a.d / "druck.opt").substr(64, a.d.pfad.size() + 1), a.d.pfad + std::string(1, '\0'));
    EXPECT_FALSE(gibt_es(a.d / "sub/a.txt"));
    EXPECT_EQ(lies(a.d / "b.txt"), "der alte, laengere Inhalt von b");

    // Esc at the source prompt, and a source that does not exist: the same.
    for (const auto& tasten : {keys({RET, ESC, FOTO}), keys({RET}) + tippe("fehlt\r") + keys({FOTO})}) {
        auto f = lauf(a.d.pfad, tasten);
        ASSERT_EQ(f.fotos.size(), 1u);
        EXPECT_EQ(f.fotos[0].text(9, 20, static_cast<int>(a.d.pfad.size())), a.d.pfad);
        EXPECT_EQ(f.fotos[0].zeile(25), std::string(80, ' '));
    }
    EXPECT_EQ(a.reste(), 0);
}

TEST(Kopieren, RefusesOrFailsWithAMessageAndLeavesTheTargetAsItWas) {
    struct Fall {
        const char* name;
        std::string quelle, ziel;
        std::string unberuehrt;  // the file that must keep its bytes
        const char* meldung;
    };
    const char* dieselbe = "Quelle und Ziel sind dieselbe Datei - nichts kopiert !";
    const Fall faelle[] = {
        {"onto itself", "a.txt", "a.txt", "a.txt", dieselbe},
        {"onto itself through its directory", "a.txt", ".", "a.txt", dieselbe},
        {"onto itself by another spelling", "a.txt", "@/A.TXT", "a.txt", dieselbe},
        {"into its own directory", "@/a.txt", "@/", "a.txt", dieselbe},
#ifndef _WIN32  // a file whose every read fails
        {"a source that cannot be read", "/proc/self/mem", "b.txt", "b.txt",
         "Fehler beim Lesen der Quelldatei - das Ziel bleibt, wie es war !"},
#endif
        {"a read-only target", "a.txt", "ro.txt", "ro.txt", "Die Zieldatei ist schreibgeschützt - nichts kopiert !"},
        {"a directory as source", "sub", "b.txt", "b.txt", "Die Quelle ist keine Datei - nichts kopiert !"},
        {"a new name in a folder that does not exist", "a.txt", "fehlt/neu.txt", "b.txt", "Kann ich nicht finden !"},
    };
    for (const auto& f : faelle) {
        Arbeit a;
        schreibe(a.d / "ro.txt", "schreibgeschuetzt");
        ::chmod((a.d / "ro.txt").c_str(), 0444);
        std::string vorher = lies(a.d / f.unberuehrt);
        auto e = a.kopiere(f.quelle, f.ziel);
        EXPECT_EQ(lies(a.d / f.unberuehrt), vorher) << f.name;
        EXPECT_EQ(e.pausen, 1) << f.name << ": one message of two seconds";
        ASSERT_EQ(e.meldungen.size(), 1u) << f.name;
        EXPECT_NE(e.meldungen[0].find(cp(f.meldung)), std::string::npos) << f.name << ": " << utf8(e.meldungen[0]);
        EXPECT_EQ(a.reste(), 0) << f.name;
        ASSERT_EQ(e.fotos.size(), 1u) << f.name;
        EXPECT_EQ(e.fotos[0].zeile(25), std::string(80, ' ')) << f.name;
        EXPECT_EQ(e.fotos[0].text(9, 20, static_cast<int>(a.d.pfad.size())), a.d.pfad) << f.name;
    }
}

TEST(Kopieren, ATargetThatCannotBeWrittenKeepsItsBytes) {
    Arbeit a;
    schreibe(a.d / "sub/b.txt", "alt");
    std::filesystem::permissions(a.d / "sub", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::access((a.d / "sub").c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write into read-only folders";
    for (const char* ziel : {"sub/b.txt", "sub"}) {
        auto e = a.kopiere("a.txt", ziel);
        EXPECT_EQ(lies(a.d / "sub/b.txt"), "alt") << ziel;
        EXPECT_FALSE(gibt_es(a.d / "sub/a.txt")) << ziel;
        EXPECT_EQ(e.pausen, 1) << ziel;
        ASSERT_EQ(e.meldungen.size(), 1u) << ziel;
        EXPECT_NE(e.meldungen[0].find("Nicht kopiert: keine Schreibberechtigung im Verzeichnis !"), std::string::npos)
            << ziel;
    }
    std::filesystem::permissions(a.d / "sub", std::filesystem::perms::owner_all);
}

#ifndef _WIN32
// A copy that runs out of room names that reason, whether the last buffer
// or a write in the middle of the copy fails, and leaves the old target.
// It runs in the test's process, which the limit on file sizes binds.
TEST(Kopieren, ACopyThatRunsOutOfRoomSaysSo) {
    for (std::size_t laenge : {std::size_t{2000}, std::size_t{1} << 20}) {
        Arbeit a;
        schreibe(a.d / "gross.txt", std::string(laenge, 'x'));
        const std::string vorher = dateien::arbeitsverzeichnis();
        ASSERT_EQ(0, ::chdir(a.d.pfad.c_str()));
        kopiere_text(einstellungen.path, a.d.pfad.c_str(), PFADRAUM - 1);
        skript::tasten = tippe("gross.txt\r") + tippe("b.txt\r");
        skript::naechste = 0;
        skript::meldungen.clear();
        {
            Dateigrenze grenze(1000);
            filecopy();
        }
        ASSERT_EQ(0, ::chdir(vorher.c_str()));
        EXPECT_EQ(lies(a.d / "b.txt"), "der alte, laengere Inhalt von b") << laenge;
        EXPECT_EQ(a.reste(), 0) << laenge;
        ASSERT_EQ(skript::meldungen.size(), 1u) << laenge;
        EXPECT_NE(skript::meldungen[0].find(cp("Nicht kopiert: die Datei wird zu groß !")), std::string::npos)
            << laenge << ": " << utf8(skript::meldungen[0]);
    }
}
#endif

// A new target gets the permission bits of any new file of the user.
TEST(Kopieren, ANewTargetHasTheModeOfANewFile) {
#ifdef _WIN32
    GTEST_SKIP() << "permission bits";
#endif
    Arbeit a;
    ::chmod((a.d / "a.txt").c_str(), 0600);
    const mode_t maske = ::umask(022);
    a.kopiere("a.txt", "neu.txt");
    ::umask(maske);
    struct stat st;
    ASSERT_EQ(0, ::stat((a.d / "neu.txt").c_str(), &st));
    EXPECT_EQ(0644u, st.st_mode & 0777);
}

// A copy of some megabytes shows the per cent of its bytes on the status
// line; Esc ends it, and the target stays as it was.
TEST(Kopieren, ALongCopyShowsItsProgressAndEscEndsIt) {
    std::string gross(8u << 20, '\0');
    for (std::size_t i = 0; i < gross.size(); ++i) gross[i] = static_cast<char>(i * 7 % 251);
    const std::vector<std::uint16_t> namen = keys({RET}) + tippe("gross.dat\r") + tippe("b.txt\r");
    {
        Arbeit a;
        schreibe(a.d / "gross.dat", gross);
        auto e = lauf(a.d.pfad, namen + keys({FOTO}));
        EXPECT_TRUE(lies(a.d / "b.txt") == gross);
        std::vector<int> stand;
        for (const auto& z : e.zwischenstaende)
            if (auto ab = z.find("Kopieren: "); ab != std::string::npos) stand.push_back(std::atoi(z.c_str() + ab + 10));
        ASSERT_GT(stand.size(), 2u);
        EXPECT_EQ(0, stand.front());
        EXPECT_EQ(100, stand.back());
        EXPECT_TRUE(std::is_sorted(stand.begin(), stand.end()));
        EXPECT_EQ(e.fotos.at(0).zeile(25), std::string(80, ' '));
    }
    {
        Arbeit a;
        schreibe(a.d / "gross.dat", gross);
        // Esc waits while the copy runs.
        auto e = lauf(a.d.pfad, namen + keys({ESC, FOTO}));
        EXPECT_EQ(lies(a.d / "b.txt"), "der alte, laengere Inhalt von b");
        EXPECT_EQ(a.reste(), 0);
        ASSERT_EQ(e.meldungen.size(), 1u);
        EXPECT_NE(e.meldungen[0].find("Kopieren abgebrochen - das Ziel bleibt, wie es war !"), std::string::npos)
            << utf8(e.meldungen[0]);
    }
}
