// "sortieren": the user names a data file, chooses three keys and a direction,
// and the file is sorted by the joined key (see sort_kern.h for how).
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/data.h"
#include "data/satz.h"
#include "data/sort_kern.h"
#include "frame/frame.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "settings/settings.h"

// The file query and the existence and access test; false when the command ends.
static bool datei_waehlen() {
    dateiname[0] = '\0';
    zeile(19, 25, "Bitte geben Sie den Dateinamen oder Suffix an !", bhg);
    abfrage(5, 8, 1);
    if (s_gewaehlt == 2) {
        lz();
        return false;
    }
    ueberpruef();
    return dateiname[0] != '\0';
}

// The length of chosen key field k: the entry of the lengths table that `wal`
// names; a number outside the table names no field.
static int16 schluessellaenge(int k) {
    int nummer = wal[k];
    return nummer >= 1 && nummer <= feldzahl_max ? dbflaenge[nummer - 1] : int16{0};
}

// The direction box; gives 0 (descending), 1 (ascending), or -1 for Esc
// (which gives the sort up) and for anything else.
static int16 richtung_fragen() {
    static const char* const zeilen[4] = {"Sortierfolgen:     ", "(0) absteigend     ", "(1) aufsteigend    ",
                                          "Eingabe:    000000 "};
    box(30, 7, 50, 12, bhg, 1);
    for (int16 i = 0; i < 4; ++i) zeile(31, static_cast<int16>(8 + i), zeilen[i], bhg);
    eingabe(47, 11, 43, 6);  // the cursor starts on column 48, the last cell of the number
    char sfst[7];
    feld_lesen(43, 11, 6, sfst);
    // The box and its shadow go under the plain work area to their right.
    scr_kopiere(55, 7, 76, 13, 30, 7);
    if (keya == static_cast<int16>(TASTE_ESC)) return -1;
    // Only 0 and 1 choose a direction; 65536 is no 0, as 16 bits would make it.
    const int32 sf = zahl(sfst);
    return sf == 0 || sf == 1 ? static_cast<int16>(sf) : int16{-1};
}

// The step of the sort and its per cent on the status line.
static void fortschritt_zeigen(sortierung::Schritt schritt, int prozent) {
    static const char* const texte[] = {"Sortieren: Lesen %d %%", "Sortieren: Ordnen %d %%",
                                        "Sortieren: Schreiben %d %%"};
    char text[81];
    std::snprintf(text, sizeof text, texte[static_cast<int>(schritt)], prozent);
    fortschritt(text);
}

static void sortieren_mit(const std::string& name, sortierung::Auftrag& a) {
    a.fortschritt = fortschritt_zeigen;
    auto e = sortierung::sortiere(name, a);
    lz();
    if (e.ausgang == sortierung::Ausgang::fehler)
        meldung(static_cast<int16>((80 - static_cast<int>(e.grund.size())) / 2 + 1), e.grund.c_str());
}

void sortieren() {
    if (!datei_waehlen()) return;
    const long long laenge = datei_laenge(dateiname);
    sz = static_cast<int32>(std::clamp<long long>(laenge, 0, INT32_MAX));
    // Only read through `dz`: the sorted records go into a new file.
    dz = datei_oeffnen(dateiname, "rb");
    if (!dz) {
        meldung(25, "Datei kann nicht geöffnet werden !"_cp);
        return;
    }
    // The whole name is the file, blanks and all; the field list empties `dateiname`.
    const std::string name = dateiname;
    const bool dbase = ist_dbase(name.c_str());
    if (dbase)
        headerlesen(0);
    else
        ascii(1);
    if (s_gewaehlt != 2 && !dbase) ascii_laenge_pruefen();
    sortierung::Auftrag a;
    a.bas = bas;
    a.sl = sl;
    a.anzahl = sortierung::satzzahl(dbase ? kopfzahl() : sz, bas, sl, laenge);
    std::fclose(dz);
    dz = nullptr;
    if (s_gewaehlt == 2 || a.anzahl == 0) return;
    sz = static_cast<int32>(std::min<std::int64_t>(a.anzahl, INT32_MAX));

    const int16 sf = richtung_fragen();
    if (sf != 0 && sf != 1) return;
    a.aufsteigend = sf == 1;
    // The key offsets are the low 16 bits of the field offsets.
    const int32 anfang[3] = {nrpos, preispos, mengepos};
    for (int k = 0; k < 3; ++k) a.teile[k] = {static_cast<int16>(anfang[k]), schluessellaenge(k)};
    sortieren_mit(name, a);
}

