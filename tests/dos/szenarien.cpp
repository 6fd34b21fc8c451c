// The end-to-end scenarios that run alike on DOS and on Linux
// (tests/dos/szenarien.sh): each a folder with its input files and one key
// file a run (T1.BIN, T2.BIN, ...: the runs one after the other in the same
// folder), in the format of platform/skript_datei.c.
//   balkoszenarien QUELLEN ORDNER [gross]
// QUELLEN is the project (its beispiel/ folder is the input); ORDNER/LISTE.TXT
// names the scenarios, a line "FOLDER RUNS NAME" each. With "gross" only the
// scenarios of the largest inputs (29,999 records), otherwise all others.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace fs = std::filesystem;
using Tasten = std::vector<std::uint16_t>;

namespace {

constexpr std::uint16_t RET = TASTE_ENTER, ESC = TASTE_ESC, AB = TASTE_RUNTER, AUF = TASTE_HOCH, LI = TASTE_LINKS,
                        RE = TASTE_RECHTS, PGDN = TASTE_BILD_AB, PGUP = TASTE_BILD_AUF, FOTO = 0xFFFF;

Tasten operator+(Tasten a, const Tasten& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Typed text: ASCII only, every byte the key the PC gives for it.
Tasten tippe(const std::string& text) {
    Tasten k;
    for (unsigned char c : text) k.push_back(taste_von_zeichen(c));
    return k;
}

std::string lies(const fs::path& datei) {
    std::ifstream f(datei, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void schreibe(const fs::path& datei, const std::string& bytes) {
    std::ofstream f(datei, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

fs::path quellen;

std::string beispiel(const std::string& name) { return lies(quellen / "beispiel" / name); }

// The sample options with another driver, printer kind and label size.
std::string optionen(const std::string& treiber, int drucker, int etikett) {
    std::string o = beispiel("druck.opt");
    o.replace(0, 64, std::string(64, '\0'));
    o.replace(0, treiber.size(), treiber);
    o[128] = static_cast<char>(drucker);
    o[129] = static_cast<char>(etikett);
    return o;
}

// The sample folder: the drivers, the two article files, the options.
void beispiel_ordner(const fs::path& d) {
    for (const char* n : {"escp24.drv", "escp9.drv", "pcl5.drv", "artikel.dbf", "artikel.txt", "druck.opt"})
        schreibe(d / n, beispiel(n));
}

// The sample articles again and again up to `anzahl` records, numbered anew
// (five digits, the first record 10001 as in the sample), the quantity 1:
// the dBASE table with the sample's header and the ASCII file in its layout.
std::string grosse_tabelle(int anzahl) {
    std::string t = beispiel("artikel.dbf");
    int kopf = static_cast<unsigned char>(t[8]) | static_cast<unsigned char>(t[9]) << 8;
    int laenge = static_cast<unsigned char>(t[10]) | static_cast<unsigned char>(t[11]) << 8;
    int muster = (static_cast<int>(t.size()) - kopf) / laenge;
    std::string b = t.substr(0, static_cast<std::size_t>(kopf));
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<char>((anzahl >> (8 * i)) & 0xFF);
    for (int i = 0; i < anzahl; ++i) {
        std::string s = t.substr(static_cast<std::size_t>(kopf + (i % muster) * laenge), static_cast<std::size_t>(laenge));
        char nr[8];
        std::snprintf(nr, sizeof nr, "%05d", (i * 7919) % 90000 + 10000);
        s.replace(1, 5, nr);
        s.replace(static_cast<std::size_t>(laenge - 3), 3, "  1");
        b += s;
    }
    return b + '\x1a';
}

std::string grosser_text(int anzahl) {
    std::string t = beispiel("artikel.txt");
    std::vector<std::string> zeilen;
    for (std::size_t a = 0, e; (e = t.find("\r\n", a)) != std::string::npos; a = e + 2) zeilen.push_back(t.substr(a, e - a));
    std::string b;
    for (int i = 0; i < anzahl; ++i) {
        std::string z = zeilen[static_cast<std::size_t>(i) % zeilen.size()];
        char nr[8];
        std::snprintf(nr, sizeof nr, "%05d", (i * 7919) % 90000 + 10000);
        z.replace(0, 5, nr);
        z.replace(z.size() - 3, 3, "  1");
        b += z + "\r\n";
    }
    return b + '\x1a';
}

// The lines of artikel.csv again and again up to `anzahl` records, numbered
// as above, the quantity 1, behind its first line.
std::string grosse_csv(int anzahl) {
    std::string t = beispiel("artikel.csv");
    std::vector<std::string> zeilen;
    for (std::size_t a = 0, e; (e = t.find("\r\n", a)) != std::string::npos; a = e + 2) zeilen.push_back(t.substr(a, e - a));
    std::string b = zeilen[0] + "\r\n";
    for (int i = 0; i < anzahl; ++i) {
        std::string z = zeilen[1 + static_cast<std::size_t>(i) % (zeilen.size() - 1)];
        char nr[8];
        std::snprintf(nr, sizeof nr, "%05d", (i * 7919) % 90000 + 10000);
        z.replace(0, 5, nr);
        z.replace(z.rfind(';') + 1, std::string::npos, "1");
        b += z + "\r\n";
    }
    return b;
}

// The sample folder and artikel.csv.
void mit_csv(const fs::path& d) {
    beispiel_ordner(d);
    schreibe(d / "artikel.csv", beispiel("artikel.csv"));
}

struct Szenario {
    std::string name;
    std::function<void(const fs::path&)> einrichten;
    std::vector<Tasten> laeufe;
};

// The menu's ways, as the other end-to-end tests go them.
const Tasten probedruck = {RE, RET, PGDN};
const Tasten direkteingabe = {RE, AB, RET, PGDN, PGDN};
// From the "Drucken" menu, where a job leaves it.
const Tasten speichern = {RE, AB, AB, AB, AB, RET};
const Tasten ende = {LI, AUF, RET};
Tasten datei_drucken(const std::string& name, const Tasten& auswahl, const Tasten& blaettern = {}) {
    return Tasten{RE, AB, AB, RET} + tippe(name + "\r") + auswahl + Tasten{FOTO} + blaettern + Tasten{ESC, PGDN, FOTO};
}
Tasten sortieren(const std::string& name, const Tasten& dialog) {
    return Tasten{AB, AB, RET} + tippe(name + "\r") + dialog + Tasten{FOTO};
}
const Tasten ascii_felder = {PGDN};
const Tasten dbase_felder = {RET, AB, AB, RET, AB, RET};

std::vector<Szenario> alle() {
    std::vector<Szenario> s;
    struct Treiber {
        const char* name;
        int drucker;
    };
    for (Treiber t : {Treiber{"escp24.drv", 0}, Treiber{"escp9.drv", 1}, Treiber{"pcl5.drv", 2}})
        for (int etikett = 0; etikett < 4; ++etikett) {
            auto einrichten = [t, etikett](const fs::path& d) {
                beispiel_ordner(d);
                schreibe(d / "druck.opt", optionen(t.name, t.drucker, etikett));
            };
            std::string was = std::string(t.name) + " size " + std::to_string(etikett + 1);
            s.push_back({"test print, " + was, einrichten, {Tasten{FOTO} + probedruck + Tasten{FOTO}}});
            s.push_back({"direct entry, " + was, einrichten, {direkteingabe + Tasten{FOTO}}});
        }
    s.push_back({"file print of artikel.dbf, browser paged", beispiel_ordner,
                 {datei_drucken("artikel.dbf", dbase_felder, {PGDN, FOTO, PGUP, FOTO})}});
    s.push_back({"file print of artikel.txt, browser paged", beispiel_ordner,
                 {datei_drucken("artikel.txt", ascii_felder, {PGDN, FOTO, PGUP, FOTO})}});
    s.push_back({"sort of artikel.dbf, descending", beispiel_ordner, {sortieren("artikel.dbf", Tasten{RET, RET, RET, RET})}});
    s.push_back({"sort of artikel.txt, descending", beispiel_ordner, {sortieren("artikel.txt", Tasten{PGDN, RET})}});
    s.push_back({"file print of artikel.csv, browser paged", mit_csv,
                 {datei_drucken("artikel.csv", dbase_felder, {PGDN, FOTO, PGUP, FOTO})}});
    s.push_back({"sort of artikel.csv by the text, descending", mit_csv, {sortieren("artikel.csv", Tasten{AB, RET, RET, RET, RET})}});
    s.push_back({"copy of artikel.dbf", beispiel_ordner, {Tasten{RET} + tippe("artikel.dbf\rkopie.dbf\r") + Tasten{FOTO}}});
    s.push_back({"copy over an existing file", beispiel_ordner,
                 {Tasten{RET} + tippe("artikel.txt\rartikel.dbf\r") + Tasten{FOTO, RET, FOTO}}});
    s.push_back({"delete of artikel.txt", beispiel_ordner, {Tasten{AB, RET} + tippe("artikel.txt\r") + Tasten{FOTO} + tippe("j") + Tasten{FOTO}}});
    s.push_back({"OptSave after a direct entry, a start that reads it back, a test print, Ende", beispiel_ordner,
                 {Tasten{RE, AB, RET, AB, AB, RET} + tippe("Probe\r") + Tasten{PGDN, PGDN, FOTO} + speichern + Tasten{FOTO},
                  Tasten{FOTO} + probedruck + Tasten{FOTO} + ende}});
    s.push_back({"a start without an options file", [](const fs::path&) {}, {Tasten{FOTO}}});
    return s;
}

std::vector<Szenario> gross() {
    enum { saetze = 29999 };
    auto einrichten = [](const fs::path& d) {
        beispiel_ordner(d);
        schreibe(d / "gross.dbf", grosse_tabelle(saetze));
        schreibe(d / "gross.txt", grosser_text(saetze));
        schreibe(d / "gross.csv", grosse_csv(saetze));
    };
    // The browser's last page: PgDn far enough, and the Ende key.
    Tasten blaettern = {PGDN, PGDN, FOTO, TASTE_ENDE, FOTO};
    return {
        {"file print of 29,999 dBASE records, browser paged", einrichten, {datei_drucken("gross.dbf", dbase_felder, blaettern)}},
        {"file print of 29,999 ASCII records, browser paged", einrichten, {datei_drucken("gross.txt", ascii_felder, blaettern)}},
        {"sort of 29,999 dBASE records", einrichten, {sortieren("gross.dbf", Tasten{RET, RET, RET} + tippe("1\r"))}},
        {"sort of 29,999 ASCII records", einrichten, {sortieren("gross.txt", Tasten{PGDN} + tippe("1\r"))}},
        {"file print of 29,999 CSV records, browser paged", einrichten, {datei_drucken("gross.csv", dbase_felder, blaettern)}},
        {"sort of 29,999 CSV records", einrichten, {sortieren("gross.csv", Tasten{RET, RET, RET} + tippe("1\r"))}},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    quellen = argv[1];
    fs::path ordner = argv[2];
    bool nur_gross = argc > 3 && std::string(argv[3]) == "gross";
    std::vector<Szenario> liste = nur_gross ? gross() : alle();
    fs::create_directories(ordner);
    std::ofstream namen(ordner / "LISTE.TXT", std::ios::binary);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        std::string kurz = (i < 9 ? "S0" : "S") + std::to_string(i + 1);
        fs::path d = ordner / kurz;
        fs::create_directories(d);
        liste[i].einrichten(d);
        for (std::size_t l = 0; l < liste[i].laeufe.size(); ++l) {
            const Tasten& t = liste[i].laeufe[l];
            std::string b;
            for (std::uint16_t k : t) b += {static_cast<char>(k & 0xFF), static_cast<char>(k >> 8)};
            schreibe(d / ("T" + std::to_string(l + 1) + ".BIN"), b);
        }
        namen << kurz << ' ' << liste[i].laeufe.size() << ' ' << liste[i].name << '\n';
    }
    return 0;
}
