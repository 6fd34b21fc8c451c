// The file command "kopieren": one file copied to another name or into a
// directory.
#include "frame/dateifehler.h"
#include "frame/frame.h"
#include "platform/files.h"
#include "settings/settings.h"

void letzter_teil(const char* name, char* ziel, int raum) {
    char voll[PFADRAUM];
    const char* schnitt;
    datei_aufloesen(name, voll, PFADRAUM);
    schnitt = letztes_zeichen(voll, DATEI_TRENNER);
    kopiere_text(ziel, schnitt ? schnitt + 1 : voll, raum - 1);
}

// One name through the plain name query. The query checks the name as typed
// (relative to the working directory, or absolute) and leaves it in `path`:
// the copy takes exactly that name, so that the check and the copy mean the
// same file whatever the data path is.
static int name_fragen(const char* aufforderung, enum Namensfrage art, char* name) {
    lz();
    zeile(19, 25, aufforderung, farbwerte()->bhg);
    if (!abfrage(4, 6, art)) return 0;
    kopiere_text(name, einstellungen.path, PFADRAUM - 1);
    return 1;
}

// A directory as target takes the copy under the source's name.
static void ziel_von(const char* d1, const char* d2, char* ziel) {
    char teil[PFADRAUM];
    if (!datei_ist_verzeichnis(d2)) {
        kopiere_text(ziel, d2, PFADRAUM - 1);
        return;
    }
    letzter_teil(d1, teil, PFADRAUM);
    pfad_verbinden(ziel, PFADRAUM, d2, teil);
}

// Why a copy must not start, or NULL when it may.
static const char* hindernis(const char* d1, const char* ziel) {
    if (!datei_ist_datei(d1)) return "Die Quelle ist keine Datei - nichts kopiert !";
    if (!datei_existiert(ziel)) return NULL;
    if (datei_gleich(d1, ziel)) return "Quelle und Ziel sind dieselbe Datei - nichts kopiert !";
    // A device or a directory must not be replaced by a file.
    if (!datei_ist_datei(ziel)) return "Das Ziel ist keine Datei - nichts kopiert !";
    // The old system could not write over a read-only file; the rename below
    // could, so it is refused here.
    if (!datei_les_und_schreibbar(ziel)) return "Die Zieldatei ist schreibgeschützt - nichts kopiert !";
    // A new file in place of one with other names would leave them the old bytes.
    if (datei_hat_weitere_namen(ziel)) return "Die Zieldatei hat harte Links - nichts kopiert !";
    return NULL;
}

// A copy under way.
typedef struct Kopie {
    FILE* quelle;
    int lesefehler, abgebrochen;
    Prozent p;
} Kopie;

// The per cent of the bytes on the status line; Esc ends the copy.
static int kopie_weiter(dateipos erreicht, dateipos laenge, void* kontext) {
    Kopie* k = (Kopie*)kontext;
    char text[81], ziffern[12];
    if (!prozent_geaendert(&k->p, erreicht, laenge)) return 1;
    zahl_text(ziffern, (int32)k->p.zuletzt);
    text_einsetzen(text, sizeof text, "Kopieren: %s % - Abbruch mit Esc", ziffern);
    k->abgebrochen = fortschritt(text);
    return !k->abgebrochen;
}

static int kopie_schreiben(FILE* aus, void* kontext) {
    Kopie* k = (Kopie*)kontext;
    return datei_inhalt_kopieren(k->quelle, aus, &k->lesefehler, kopie_weiter, k);
}

// The bytes of `d1` into `ziel`, whole or not at all: the target is written
// as a temporary file beside it and renamed over it only when every byte is
// there, so a failing copy leaves the old target as it was.
static void bytes_kopieren(const char* d1, const char* ziel) {
    Kopie k;
    char text[81];
    int gut, fehler = dateifehler_keiner;
    k.quelle = datei_oeffnen(d1, "rb");
    if (!k.quelle) {
        meldung_mittig("Die Quelldatei kann nicht gelesen werden - nichts kopiert !");
        return;
    }
    k.lesefehler = k.abgebrochen = 0;
    prozent_anfangen(&k.p);
    gut = datei_sicher_schreiben(ziel, kopie_schreiben, &k, &fehler);
    fclose(k.quelle);
    lz();
    if (k.abgebrochen)
        meldung_mittig("Kopieren abgebrochen - das Ziel bleibt, wie es war !");
    else if (k.lesefehler)
        meldung_mittig("Fehler beim Lesen der Quelldatei - das Ziel bleibt, wie es war !");
    else if (!gut) {
        fehlschlag_text(text, (int)sizeof text, "Nicht kopiert: ", dateifehler_grund(fehler));
        meldung_mittig(text);
    }
}

// The names of a copy: kept static, since three paths are much for the
// stack of a small machine.
static char quellname[PFADRAUM], zielname[PFADRAUM], kopieziel[PFADRAUM];

static void kopieren(void) {
    const char* grund;
    if (!name_fragen("Bitte geben Sie den Quelldateinamen an !", frage_vorhanden, quellname)) return;
    // The target may be a new file.
    if (!name_fragen("Bitte geben Sie den Zieldateinamen an  !", frage_neu, zielname)) return;
    ziel_von(quellname, zielname, kopieziel);
    grund = hindernis(quellname, kopieziel);
    if (grund)
        meldung_mittig(grund);
    else
        bytes_kopieren(quellname, kopieziel);
}

void filecopy(void) {
    // The name queries leave their answers in `path`; the data path comes back
    // on every way out.
    static char pathbak[PFADRAUM];
    kopiere_text(pathbak, einstellungen.path, PFADRAUM - 1);
    kopieren();
    kopiere_text(einstellungen.path, pathbak, PFADRAUM - 1);
    // No prompt stays behind, also after Esc.
    lz();
}
