// The sort against its limits, each beside its reference in the same run:
// - the CSV sort against the dBASE sort of the same records (29,999 and
//   10^6), both through the menu by scripted keys;
// - the sort of 10^6 and of a big count of records (10^7) against GNU sort
//   with its threads (`LC_ALL=C sort -s` on the same keys) and against one
//   read of the file and one write of it;
// - the peak memory of each sort against the size of its file.
// Every sort runs in a child process of its own, so that its peak memory is
// its own; each is timed from its start to its end (the menu's from the last
// key), the fastest of a few samples.
//
//   sortgrenzen_bench [folder [records of the big sort]]
//
// The folder (default $TMPDIR, else /var/tmp) needs some 3 GB for 10^7
// records; what the benchmark writes there is removed at its end.
#ifndef _WIN32  // GNU sort and the children are POSIX processes
#include <fcntl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/messen.h"
#include "bench/sortdaten.h"
#include "frame/state.h"
#include "haupt/haupt.h"
#include "platform/keys.h"
#include "platform/script.h"

using namespace messen;
using namespace sortdaten;
namespace fs = std::filesystem;

namespace {

// The time and the peak memory of one child.
struct Messung {
    double s = 1e30;
    double mib = 0;
    bool gut = true;
};

// Runs `arbeit` in a child: its time as the child measures it (what it
// returns, seconds), its peak resident memory as the system counts it.
template <class Arbeit>
Messung im_kind(Arbeit arbeit) {
    int rohr[2];
    Messung m;
    if (::pipe(rohr) != 0) std::exit(2);
    std::fflush(stdout);
#ifdef __GLIBC__
    ::malloc_trim(0);  // the child starts with what this process still holds
#endif
    pid_t kind = ::fork();
    if (kind == 0) {
        ::close(rohr[0]);
        double s = arbeit();
        ssize_t n = ::write(rohr[1], &s, sizeof s);
        ::_exit(n == sizeof s && s >= 0 ? 0 : 1);
    }
    ::close(rohr[1]);
    double s = -1;
    if (::read(rohr[0], &s, sizeof s) != sizeof s) s = -1;
    ::close(rohr[0]);
    int status = 0;
    struct rusage r;
    ::wait4(kind, &status, 0, &r);
    m.gut = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    m.s = s;
    m.mib = static_cast<double>(r.ru_maxrss) / 1024.0;
    return m;
}

// The faster of the samples, the higher peak.
Messung beste(int proben_zahl, const std::function<Messung()>& probe) {
    Messung b;
    b.s = 1e30;
    for (int i = 0; i < proben_zahl; ++i) {
        Messung m = probe();
        b.gut = b.gut && m.gut;
        b.s = std::min(b.s, m.s);
        b.mib = std::max(b.mib, m.mib);
    }
    return b;
}

double mib_von(const std::string& name) { return static_cast<double>(fs::file_size(name)) / (1024.0 * 1024.0); }

// Our sort of `name` as `a` says, in a child.
Messung unsere(const std::string& name, const std::string& vorlage, const sortierung::Auftrag& a) {
    fs::copy_file(vorlage, name, fs::copy_options::overwrite_existing);
    return im_kind([&] {
        auto t0 = uhr::now();
        auto e = sortierung::sortiere(name, a);
        if (e.ausgang != sortierung::Ausgang::sortiert) std::fprintf(stderr, "not sorted: %s\n", e.grund.c_str());
        return e.ausgang == sortierung::Ausgang::sortiert ? sekunden_seit(t0) : -1.0;
    });
}

// GNU sort with its threads, in a child.
Messung gnu(const std::string& ein, const std::string& aus) {
    return im_kind([&] { return gnu_sortieren(ein, aus, false); });
}

// One read of the whole file and one write of it into a new one.
Messung lesen_und_schreiben(const std::string& ein, const std::string& aus) {
    return im_kind([&] {
        auto t0 = uhr::now();
        std::size_t n = static_cast<std::size_t>(fs::file_size(ein));
        std::vector<char> b(n);
        int f = ::open(ein.c_str(), O_RDONLY);
        bool gut = f >= 0 && ::read(f, b.data(), n) == static_cast<ssize_t>(n);
        if (f >= 0) ::close(f);
        int g = ::open(aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        gut = gut && g >= 0 && ::write(g, b.data(), n) == static_cast<ssize_t>(n);
        if (g >= 0) ::close(g);
        return gut ? sekunden_seit(t0) : -1.0;
    });
}

// Thrown when the menu asks for a key after the last one.
struct MenueZurueck {};

// "Sortieren" of `name` in the folder `d` through the menu: the first three
// fields, ascending; timed from the start of the menu to its return.
Messung im_menue(const fs::path& d, const std::string& name, const std::string& vorlage) {
    fs::copy_file(vorlage, d / name, fs::copy_options::overwrite_existing);
    return im_kind([&] {
        if (::chdir(d.c_str()) != 0 || !init()) return -1.0;
        bildschirm();
        menuleiste.menu = 0;
        auswahl.markiert = 1;
        skript::tasten = {TASTE_RUNTER, TASTE_RUNTER, TASTE_ENTER};
        for (char c : name + "\r") skript::tasten.push_back(taste_von_zeichen(static_cast<unsigned char>(c)));
        for (char c : std::string("\r\r\r1\r")) skript::tasten.push_back(taste_von_zeichen(static_cast<unsigned char>(c)));
        skript::naechste = 0;
        skript::keine_tasten_mehr = [] { throw MenueZurueck{}; };
        auto t0 = uhr::now();
        try {
            menue();
        } catch (const MenueZurueck&) {
        }
        return sekunden_seit(t0);
    });
}

// The article numbers, prices and quantities of the lines of a CSV file, and
// of the records of a table, in their order: the same when both sorts agree.
std::string csv_folge(const std::string& csv) {
    std::string f;
    std::size_t z = csv.find('\n') + 1;
    for (; z < csv.size(); z = csv.find('\n', z) + 1) f += csv.substr(z, 8 + 1 + 6 + 1 + 4);
    return f;
}

std::string dbase_folge(const std::string& t) {
    std::string f;
    for (std::size_t r = dbase_kopf; r + dbase_satz <= t.size(); r += dbase_satz)
        f += t.substr(r + 1, 8) + ";" + t.substr(r + 9, 6) + ";" + t.substr(r + 15, 4);
    return f;
}

void zeile(const char* was, const Messung& m, double bezug, const char* bezugsname, double datei_mib) {
    std::printf("%-28s %8.3f s %8.1f MiB  %5.2fx %-22s %5.2fx the file%s\n", was, m.s, m.mib, m.s / bezug, bezugsname,
                m.mib / datei_mib, m.gut ? "" : "  FAILED");
}

bool csv_gegen_dbase(const fs::path& d, int n, int proben_zahl) {
    const std::string csv = (d / "vorlage.csv").string(), dbf = (d / "vorlage.dbf").string();
    schreibe(csv, csv_datei(n, true));
    schreibe(dbf, dbase_datei(n, true));
    Messung t = beste(proben_zahl, [&] { return im_menue(d, "t.dbf", dbf); });
    Messung c = beste(proben_zahl, [&] { return im_menue(d, "t.csv", csv); });
    std::printf("\n%d records, random order; CSV file %.1f MiB, table %.1f MiB\n", n, mib_von(csv), mib_von(dbf));
    zeile("dBASE sort (menu)", t, t.s, "", mib_von(dbf));
    zeile("CSV sort (menu)", c, t.s, "the dBASE sort", mib_von(csv));
    bool gleich = csv_folge(lies((d / "t.csv").string())) == dbase_folge(lies((d / "t.dbf").string()));
    if (!gleich) std::printf("THE CSV FILE AND THE TABLE ARE NOT IN THE SAME ORDER\n");
    for (const char* n : {"vorlage.csv", "vorlage.dbf", "t.csv", "t.dbf"}) fs::remove(d / n);
    return gleich && t.gut && c.gut;
}

bool gegen_gnu(const fs::path& d, int n, int proben_zahl) {
    const std::string vorlage = (d / "vorlage.txt").string(), datei = (d / "daten.txt").string(),
                      aus = (d / "aus.txt").string();
    schreibe(vorlage, ascii_datei(n, true));
    Messung g = beste(proben_zahl, [&] { return gnu(vorlage, aus); });
    Messung rw = beste(proben_zahl, [&] { return lesen_und_schreiben(vorlage, datei); });
    Messung w = beste(proben_zahl, [&] { return unsere(datei, vorlage, ascii_auftrag(n)); });
    const double m = mib_von(vorlage);
    std::printf("\n%d records, random order, ASCII file of %.1f MiB\n", n, m);
    zeile("GNU sort -s, its threads", g, g.s, "", m);
    zeile("one read + one write", rw, rw.s, "", m);
    zeile("our sort", w, g.s, "GNU sort", m);
    std::printf("%-28s %31.2fx one read + one write\n", "", w.s / rw.s);
    bool gleich = lies(datei) == lies(aus);
    if (!gleich) std::printf("OUR ORDER DIFFERS FROM GNU SORT'S\n");
    for (const auto& n : {vorlage, datei, aus}) fs::remove(n);
    return gleich && g.gut && w.gut;
}

std::string ordner_von(int argc, char** argv) {
    if (argc > 1) return argv[1];
    const char* t = std::getenv("TMPDIR");
    return t && *t ? t : "/var/tmp";
}

}  // namespace

int main(int argc, char** argv) {
    const int gross = argc > 2 ? std::atoi(argv[2]) : 10000000;
    std::string vorlage = ordner_von(argc, argv) + "/sortgrenzen-XXXXXX";
    if (!::mkdtemp(vorlage.data())) return 2;
    const fs::path d = vorlage;
    for (const char* n : {"druck.opt", "escp9.drv"}) fs::copy_file(fs::path(BALKO_QUELLEN) / "beispiel" / n, d / n);
    std::printf("fastest of the samples; peak memory as the system counts it; %ld processors\n",
                ::sysconf(_SC_NPROCESSORS_ONLN));
    bool gut = csv_gegen_dbase(d, 29999, proben) && csv_gegen_dbase(d, 1000000, 3);
    gut = gegen_gnu(d, 1000000, 3) && gut;
    gut = gegen_gnu(d, gross, 1) && gut;
    fs::remove_all(d);
    return gut ? 0 : 1;
}

#else
#include <cstdio>
int main() {
    std::puts("sortgrenzen_bench compares with GNU sort and runs on POSIX systems only");
    return 0;
}
#endif
