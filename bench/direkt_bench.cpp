// The direct entry end to end: 30,000 labels of one article on three lanes
// with the 24-pin sample driver into "druck.dat", through the menu by
// scripted keys, in a copy of the sample working directory. Timed from the
// last PgDn to the menu's return: the same keys once with Esc in place of
// that PgDn (the same screens, no print) are timed too and taken off.
// Beside it one write of the same bytes to a new file in the same folder.
//
//   direkt_bench [labels]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/messen.h"
#include "haupt/haupt.h"
#include "platform/keys.h"
#include "platform/script.h"
#include "settings/settings.h"
#include "print/print.h"
#include "data/satz.h"

using namespace messen;
namespace fs = std::filesystem;

namespace {

// Thrown when the menu asks for a key after the last one.
struct MenueZurueck {};

// The program from its start to the menu's return after `letzte`; its time.
double durchlauf(int etiketten, std::uint16_t letzte) {
    auswahl.s_gewaehlt = 0;
    if (!init()) std::exit(2);
    // The settings of the job, as the options file would give them.
    std::strcpy(einstellungen.druckerdatei, "escp24.drv");
    einstellungen.drucker = 0;
    einstellungen.etikett = 0;
    einstellungen.schnittstelle = 5;
    std::snprintf(auftrag.eanst, sizeof auftrag.eanst, "%06d", 4);
    std::snprintf(auftrag.eananfangst, sizeof auftrag.eananfangst, "%06d", 12345);
    std::snprintf(auftrag.etizahlst, sizeof auftrag.etizahlst, "%06d", 3);
    std::snprintf(auftrag.mengest, sizeof auftrag.mengest, "%06d", etiketten);
    bildschirm();
    menuleiste.menu = 0;
    auswahl.markiert = 1;
    // "Drucken", "Direkteingabe", both screens accepted.
    skript::tasten = {TASTE_RECHTS, TASTE_RUNTER, TASTE_ENTER, TASTE_BILD_AB, letzte};
    skript::naechste = 0;
    auto t0 = uhr::now();
    skript::keine_tasten_mehr = [] { throw MenueZurueck{}; };
    try {
        menue();
    } catch (const MenueZurueck&) {
    }
    return sekunden_seit(t0);
}

}  // namespace

int main(int argc, char** argv) {
    const int etiketten = argc > 1 ? std::atoi(argv[1]) : 30000;
    char vorlage[] = "/tmp/balkodirekt-XXXXXX";
    if (!::mkdtemp(vorlage)) return 2;
    const fs::path d = vorlage;
    for (const char* n : {"druck.opt", "escp24.drv"}) fs::copy_file(fs::path(BALKO_QUELLEN) / "beispiel" / n, d / n);
    if (::chdir(d.c_str()) != 0) return 2;

    double ohne = 1e30, mit = 1e30, schreiben = 1e30;
    long long bytes = 0;
    for (int i = 0; i < proben; ++i) {
        ohne = std::min(ohne, durchlauf(etiketten, TASTE_ESC));
        mit = std::min(mit, durchlauf(etiketten, TASTE_BILD_AB));
        bytes = static_cast<long long>(fs::file_size(d / "druck.dat"));
        fs::remove(d / "druck.dat");  // as the file of the one write is, before it reaches the disk
        schreiben = std::min(schreiben, ein_schreiben((d / "einmal.dat").string(), bytes));
    }
    const double druck = mit - ohne;
    std::printf("direct entry:         %d labels, 3 lanes, escp24.drv, fastest of %d samples\n", etiketten, proben);
    std::printf("bytes in druck.dat:   %lld\n", bytes);
    std::printf("whole run:            %.3f s (%.3f s without the print)\n", mit, ohne);
    std::printf("last PgDn to menu:    %.3f s\n", druck);
    std::printf("one large write:      %.3f s (%.0f MB/s)\n", schreiben, static_cast<double>(bytes) / schreiben / 1e6);
    std::printf("print / plain write:  %.2f x\n", druck / schreiben);
    fs::remove_all(d);
    return 0;
}
