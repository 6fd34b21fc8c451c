// The list window and the tables it shows: files, label sizes, outputs.
#include <cstring>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "settings/settings.h"

static constexpr const char* zwoelf_blanks = "            ";
static constexpr int16 fenster = 11;  // rows of the window

// The whole names of the file list: `tab` shows them cut to 12 characters.
static std::vector<std::string> ganze_namen;

// Brings a start row that does not fit the window onto its entry, or onto the first.
static void startzeile_einpassen() {
    if (x >= 0 && x < fenster) return;
    if (x >= 0 && x < p) {
        wahl = static_cast<int16>(x < p - fenster ? x : p - fenster);
        x = static_cast<int16>(x - wahl);
    } else {
        x = 0;
    }
}

static void fenster_zeichnen() {
    for (int16 i = 0; i < fenster; ++i) {
        zeile(32, static_cast<int16>(5 + i), "                   ", bhg);
        zeile(33, static_cast<int16>(5 + i), tab[wahl + i], bhg);
    }
    zeile(33, static_cast<int16>(5 + x), tab[wahl + x], bk);
}

static void taste_anwenden() {
    tastatur();
    if (keyab == static_cast<int16>(TASTE_BILD_AB)) wahl = static_cast<int16>(wahl + 10);
    if (keyab == static_cast<int16>(TASTE_BILD_AUF)) wahl = static_cast<int16>(wahl - 10);
}

static void wahl_speichern(int16 ursprung, int16 nummer) {
    switch (ursprung) {
        case 0: {
            std::string name = nummer < static_cast<int16>(ganze_namen.size()) ? ganze_namen[nummer]
                                                                                        : std::string(tab[nummer]);
            pfad_verbinden(dateiname, PFADRAUM, pathsik, name.c_str());
            break;
        }
        case 1:
            etikett = nummer;
            zeile(19, 22, "             ", hg2);
            zeile(19, 22, tab[nummer], hg2);
            break;
        case 3: schnittstelle = nummer; break;
        default: break;
    }
}

void pfad_verbinden(char* ziel, int raum, const char* verzeichnis, const char* name) {
    std::string voll = verzeichnis;
    if (!voll.empty() && voll.back() != DATEI_TRENNER) voll += DATEI_TRENNER;
    voll += name;
    kopiere_text(ziel, voll.c_str(), raum - 1);
}

void auflisten(int16 ursprung) {
    dateiname[0] = '\0';
    box(31, 4, 51, 16, bhg, 1);
    const int16 eintraege = p;  // the real entries; the rest pads the window
    for (int16 i = p; i < fenster; ++i) std::strcpy(tab[i], zwoelf_blanks);
    if (p < fenster) p = fenster;
    s_gewaehlt = 0;
    wahl = 0;
    startzeile_einpassen();
    while (s_gewaehlt != 1 && s_gewaehlt != 2) {
        if (wahl < 0) {
            wahl = 0;
            if (x > 0) --x;
        }
        if (wahl > p - fenster) {
            wahl = static_cast<int16>(p - fenster);
            if (x < fenster - 1) ++x;
        }
        fenster_zeichnen();
        taste_anwenden();
        // A padding row stands for no label size, output or field.
        if (s_gewaehlt == 1 && ursprung != 0 && wahl + x >= eintraege) s_gewaehlt = 0;
    }
    if (s_gewaehlt == 1) wahl_speichern(ursprung, static_cast<int16>(wahl + x));
    scr_kopiere(53, 4, 74, 18, 31, 4);
}

// The files of the data path that match `ext` into the table.
static void dateien_laden() {
    kopiere_text(pathsik, path, PFADRAUM - 1);
    static char namen[100][NAMENRAUM];
    int n = datei_suchen(path, ext, namen, 100);
    ganze_namen.assign(namen, namen + n);
    p = static_cast<int16>(ganze_namen.size());
    for (int16 i = 0; i < p; ++i) kopiere_text(tab[i], ganze_namen[i].c_str(), 12);
}

// The entry that names the same file as `name`, or the first. The position
// stored with the options may name another file once the folder changed.
static int16 eintrag_von(const char* name) {
    char voll[PFADRAUM];
    for (int16 i = 0; i < p; ++i) {
        pfad_verbinden(voll, PFADRAUM, pathsik, ganze_namen[i].c_str());
        if (datei_gleich(voll, name)) return i;
    }
    return 0;
}

void dateisuchen() {
    dateien_laden();
    // A list opens on its first entry, never on a row another list left.
    x = 0;
    auflisten(0);
}

void treibersuchen() {
    dateien_laden();
    if (p == 0) {
        meldung(26, "Keine Druckerdateien im Pfad !");
        s_gewaehlt = 2;
        return;
    }
    x = eintrag_von(druckerdatei);
    auflisten(0);
}

void etisuchen() {
    for (int16 i = 0; i < 4; ++i) std::strcpy(tab[i], eti[i]);
    p = 4;
    x = etikett;
    auflisten(1);
}

void schstsuchen() {
    for (int16 i = 0; i < 6; ++i) std::strcpy(tab[i], schnittstellen[i]);
    p = 6;
    x = schnittstelle;
    auflisten(3);
}

