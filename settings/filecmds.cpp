// The file command "kopieren": one file copied to another name or into a
// directory.
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/frame.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "settings/settings.h"

void letzter_teil(const char* name, char* ziel, int raum) {
    char voll[PFADRAUM];
    const char* schnitt;
    datei_aufloesen(name, voll, PFADRAUM);
    schnitt = std::strrchr(voll, DATEI_TRENNER);
    kopiere_text(ziel, schnitt ? schnitt + 1 : voll, raum - 1);
}

// A message in the middle of the status line, for two seconds.
static void melden(const char* text) {
    meldung(static_cast<int16>((80 - static_cast<int>(std::strlen(text))) / 2 + 1), text);
}

// One name through the plain name query. The query checks the name as typed
// (relative to the working directory, or absolute) and leaves it in `path`:
// the copy takes exactly that name, so that the check and the copy mean the
// same file whatever the data path is.
static bool name_fragen(const char* aufforderung, int16 merk, std::string& name) {
    lz();
    zeile(19, 25, aufforderung, bhg);
    abfrage(4, 6, merk);
    if (s_gewaehlt == 2) return false;
    name = path;
    return true;
}

// A directory as target takes the copy under the source's name.
static std::string ziel_von(const std::string& d1, const std::string& d2) {
    if (!datei_ist_verzeichnis(d2.c_str())) return d2;
    char voll[PFADRAUM], teil[PFADRAUM];
    letzter_teil(d1.c_str(), teil, PFADRAUM);
    pfad_verbinden(voll, PFADRAUM, d2.c_str(), teil);
    return voll;
}

// Why a copy must not start, or nullptr when it may.
static const char* hindernis(const std::string& d1, const std::string& ziel) {
    if (!datei_ist_datei(d1.c_str())) return "Die Quelle ist keine Datei - nichts kopiert !";
    if (!datei_existiert(ziel.c_str())) return nullptr;
    if (datei_gleich(d1.c_str(), ziel.c_str())) return "Quelle und Ziel sind dieselbe Datei - nichts kopiert !";
    // A device or a directory must not be replaced by a file.
    if (!datei_ist_datei(ziel.c_str())) return "Das Ziel ist keine Datei - nichts kopiert !";
    // The old system could not write over a read-only file; the rename below
    // could, so it is refused here.
    if (!datei_les_und_schreibbar(ziel.c_str())) return "Die Zieldatei ist schreibgeschützt - nichts kopiert !"_cp;
    // A new file in place of one with other names would leave them the old bytes.
    if (datei_hat_weitere_namen(ziel.c_str())) return "Die Zieldatei hat harte Links - nichts kopiert !";
    return nullptr;
}

// A copy under way.
struct Kopie {
    FILE* quelle;
    int lesefehler, abgebrochen;
    Prozent p;
};

// The per cent of the bytes on the status line; Esc ends the copy.
static int kopie_weiter(dateipos erreicht, dateipos laenge, void* kontext) {
    Kopie* k = static_cast<Kopie*>(kontext);
    if (!prozent_geaendert(&k->p, erreicht, laenge)) return 1;
    char text[81];
    std::snprintf(text, sizeof text, "Kopieren: %d %% - Abbruch mit Esc", k->p.zuletzt);
    k->abgebrochen = fortschritt(text);
    return !k->abgebrochen;
}

static int kopie_schreiben(FILE* aus, void* kontext) {
    Kopie* k = static_cast<Kopie*>(kontext);
    return datei_inhalt_kopieren(k->quelle, aus, &k->lesefehler, kopie_weiter, k);
}

// The bytes of `d1` into `ziel`, whole or not at all: the target is written
// as a temporary file beside it and renamed over it only when every byte is
// there, so a failing copy leaves the old target as it was.
static void bytes_kopieren(const std::string& d1, const std::string& ziel) {
    Kopie k;
    k.quelle = datei_oeffnen(d1.c_str(), "rb");
    if (!k.quelle) {
        melden("Die Quelldatei kann nicht gelesen werden - nichts kopiert !");
        return;
    }
    k.lesefehler = k.abgebrochen = 0;
    prozent_anfangen(&k.p);
    bool gut = datei_sicher_schreiben(ziel.c_str(), kopie_schreiben, &k, NULL);
    bool abgebrochen = k.abgebrochen, lesefehler = k.lesefehler;
    std::fclose(k.quelle);
    lz();
    if (abgebrochen)
        melden("Kopieren abgebrochen - das Ziel bleibt, wie es war !");
    else if (lesefehler)
        melden("Fehler beim Lesen der Quelldatei - das Ziel bleibt, wie es war !");
    else if (!gut)
        melden("Fehler beim Schreiben der Zieldatei - das Ziel bleibt, wie es war !");
}

static void kopieren() {
    std::string d1, d2;
    if (!name_fragen("Bitte geben Sie den Quelldateinamen an !", 0, d1)) return;
    // The target may be a new file.
    if (!name_fragen("Bitte geben Sie den Zieldateinamen an  !", 2, d2)) return;
    std::string ziel = ziel_von(d1, d2);
    if (const char* grund = hindernis(d1, ziel))
        melden(grund);
    else
        bytes_kopieren(d1, ziel);
}

void filecopy() {
    // The name queries leave their answers in `path`; the data path comes back
    // on every way out.
    const std::string pathbak = path;
    kopieren();
    kopiere_text(path, pathbak.c_str(), PFADRAUM - 1);
    // No prompt stays behind, also after Esc.
    lz();
}

