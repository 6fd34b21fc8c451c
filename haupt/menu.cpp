// The main menu: three pull-downs and the actions behind their items.
#include "haupt/haupt.h"

#include "barcode/barcode.h"
#include "data/data.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "print/print.h"
#include "settings/settings.h"

typedef struct Pulldown {
    int16 titel_x;
    const char* titel;
    int16 x1, y1, x2, y2;  // frame, drawn with shadow
    int16 spalte;          // column of the items, from row 4 on
    int16 anzahl;
    const char* eintrag[5];
} Pulldown;

static const Pulldown pulldowns[3] = {
    {2, " Datei ", 2, 3, 15, 9, 3, 5,
     {" kopieren   ", " löschen    ", " sortieren  ", " Neuer Pfad ", " Ende       "}},
    {10, " Drucken ", 10, 3, 26, 7, 11, 3, {" Probedruck    ", " Direkteingabe ", " Datei drucken "}},
    {20, " Setup ", 20, 3, 31, 9, 21, 5,
     {" Drucker  ", " Output   ", " EtiGröße ", " Farben   ", " OptSave  "}},
};

Menuleiste menuleiste = {0, 0};

// The pull-down `m` with item `eintrag` (from 1) marked; its frame only
// when it is new (`neu`).
static void pulldown_zeichnen(const Pulldown* m, int eintrag) {
    int16 i;
    if (menuleiste.neu == 1) {
        zeile(m->titel_x, 2, m->titel, farbwerte()->bk);
        box(m->x1, m->y1, m->x2, m->y2, farbwerte()->bhg, 1);
    }
    for (i = 0; i < m->anzahl; ++i) zeile(m->spalte, (int16)(4 + i), m->eintrag[i], farbwerte()->bhg);
    zeile(m->spalte, (int16)(3 + eintrag), m->eintrag[eintrag - 1], farbwerte()->bk);
    menuleiste.neu = 0;
}

// --- Datei ---------------------------------------------------------------------

// The most of a name that the question leaves room for on the line.
enum { frage_name = 49 };

// "Datei NAME wirklich löschen ? (J/N)" on the status line, NAME in code
// page 437 and, where it is longer than the line's room, cut in its middle
// with the list's mark, so that its end still tells it from its neighbours;
// only J or j says yes.
static int loeschen_bestaetigt(void) {
    char frage[81], teil[PFADRAUM];
    int antwort;
    letzter_teil(einstellung()->dateiname, teil, PFADRAUM);
#if LANGE_NAMEN
    if ((int)strlen(teil) > frage_name) {
        char ganz[PFADRAUM];
        strcpy(ganz, teil);
        name_gekuerzt(teil, ganz, frage_name, frage_name / 2, "");
    }
#else
    teil[frage_name] = '\0';  // PFADRAUM is above 49 everywhere
#endif
    text_einsetzen(frage, sizeof frage, "Datei %s wirklich löschen ? (J/N)", teil);
    status_mittig(frage);
    scr_gehe_zu(mitte(frage) + (int)strlen(frage) + 1, 25);
    antwort = anzeige_taste_lesen() & 0xFF;
    lz();
    return antwort == 'J' || antwort == 'j';
}

static void datei_loeschen(void) {
    int genommen;
    dateiname_leeren();
    zeile(19, 25, "Bitte geben Sie den Dateinamen oder Suffix an !", farbwerte()->bhg);
    genommen = abfrage(10, 8, frage_mit_liste);
    // The query's box (or the list) went under the background beside it and
    // took part of the pull-down along: what follows shows it whole.
    menuleiste.neu = 1;
    loeschen();
    pulldown_zeichnen(&pulldowns[0], 2);
    switch (genommen) {
        case abfrage_liste: ueberpruef(); break;
        case abfrage_getippt: ueberpruef_datei(); break;
        default: lz(); break;
    }
    if (einstellung()->dateiname[0] == '\0' || !datei_existiert(einstellung()->dateiname)) return;
    // A file that may not be written is read-only, also when its name was
    // typed (which the test above lets pass): it is never deleted.
    if (!datei_les_und_schreibbar(einstellung()->dateiname)) {
        meldung(14, "Datei ist schreibgeschützt und wird nicht gelöscht !");
        return;
    }
    if (!loeschen_bestaetigt()) return;
    if (!datei_entfernen(einstellung()->dateiname)) meldung(20, "Datei kann nicht gelöscht werden !");
}

static void neuer_pfad(void) {
    if (!abfrage(5, 9, frage_vorhanden)) return;
    zeile(9, 20, "                                   ", farbwerte()->hg2);
    info_pfad(einstellung()->path);
    datei_reste_entfernen(einstellung()->path);  // as at the start for the working directory
}

// --- Drucken -------------------------------------------------------------------

// `was` names the print in the print service's job list.
static void drucken_mit(void (*job)(void), const char* was) {
    auftragsname(was);
    if (!openprinter(einstellung()->schnittstelle)) return;
    job();
    closeprinter();
}

static void datei_drucken(void) {
    int genommen;
    zeile(19, 25, "Bitte geben Sie den Dateinamen oder Suffix an !", farbwerte()->bhg);
    genommen = abfrage(13, 8, frage_mit_liste);
    if (!genommen)
        lz();
    else
        ueberpruef_lesbar();
    if (genommen && einstellung()->druckerdatei[0] && einstellung()->dateiname[0] && einstellung()->etikett >= 0) {
        char teil[PFADRAUM];
        letzter_teil(einstellung()->dateiname, teil, PFADRAUM);
        drucken_mit(barcode, teil);
    }
}

// --- Setup ---------------------------------------------------------------------

// The name under which the options file keeps a chosen driver: its path, or
// its name alone when the path is longer than the 63 characters there and
// the driver lies in the working directory. False when neither fits.
static int treibername(const char* gewaehlt, char* ziel) {
    const char *name = gewaehlt, *c;
    for (c = gewaehlt; *c; ++c)
        if (*c == '/' || *c == DATEI_TRENNER) name = c + 1;
    if (strlen(gewaehlt) < sizeof einstellung()->druckerdatei) {
        strcpy(ziel, gewaehlt);
        return 1;
    }
    if (strlen(name) >= sizeof einstellung()->druckerdatei || !datei_gleich(gewaehlt, name)) return 0;
    strcpy(ziel, name);
    return 1;
}

// Whether the chosen file can serve as a driver (it is only read here);
// a message when it cannot.
static int treiber_lesbar(const char* name) {
    FILE* f = datei_oeffnen_wie(name, "rb");
    int gut = treiber_pruefen(f);
    if (f) fclose(f);
    return gut;
}

static void treiber_waehlen(void) {
    zeile(12, 25, "Mit Cursor-Tasten und mit RETURN-Taste auswählen !", farbwerte()->bhg);
    // A blank row of the list names no driver: the old one stays, as after Esc.
    if (treibersuchen() && datei_ist_datei(einstellung()->dateiname)) {
        char name[sizeof einstellung()->druckerdatei];
        if (!treibername(einstellung()->dateiname, name)) {
            // The options file keeps 63 characters; a longer path would come back cut.
            meldung(8, "Pfad der Druckerdatei zu lang (mehr als 63 Zeichen) !");
        } else if (treiber_lesbar(einstellung()->dateiname)) {
            treiber_nehmen(name);
            zeile(17, 21, "                           ", farbwerte()->hg2);
            zeile(17, 21, listeneintrag(einstellung()->drucker), farbwerte()->hg2);
        }
    }
    lz();
}

static void ausgabe_waehlen(void) {
    zeile(15, 25, "Mit Cursor-Tasten und RETURN-Taste auswählen !", farbwerte()->bhg);
    schstsuchen();
    lz();
}

static void etikett_waehlen(void) {
    zeile(15, 25, "Mit Cursor-Tasten und RETURN-Taste auswählen !", farbwerte()->bhg);
    etisuchen();
    if (auswahlwerte()->s_gewaehlt != wahl_esc && etikett_gueltig(einstellung()->etikett)) {
        if (ddateioeffnen() && treiber_pruefen(ddatei_werte()->ds)) format();
        ddatei_schliessen();
    }
    lz();
}

static void farben_waehlen(void) {
    farbenein();
    lz();
    hauptbild();
}

void hauptbild(void) {
    bildschirm();
    einstellungen_zeigen();
    copywrite();
}

static void programm_ende(void) { menuleiste.menu = -1; }

static void probedruck(void) { drucken_mit(probe, "Probedruck"); }
static void direkteingabe(void) { drucken_mit(direkt, "Direkteingabe"); }

typedef void (*Aktion)(void);
static const Aktion aktionen[3][5] = {
    {filecopy, datei_loeschen, sortieren, neuer_pfad, programm_ende},
    {probedruck, direkteingabe, datei_drucken, NULL, NULL},
    {treiber_waehlen, ausgabe_waehlen, etikett_waehlen, farben_waehlen, optsave},
};

// Left and Right open the pull-down beside the open one; only the menu bar
// takes them, so that in a dialog they move a cursor and nothing else.
static void menue_wechseln(void) {
    uint16 k = (uint16)auswahlwerte()->keyab;
    if (k == TASTE_RECHTS) menuleiste.menu = (int16)(menuleiste.menu + 1 > 2 ? 0 : menuleiste.menu + 1);
    if (k == TASTE_LINKS) menuleiste.menu = (int16)(menuleiste.menu - 1 < 0 ? 2 : menuleiste.menu - 1);
    if (k == TASTE_RECHTS || k == TASTE_LINKS) menuleiste.neu = 1;
}

void menue(void) {
    menuleiste.neu = 1;
    loeschen();
    while (menuleiste.menu >= 0) {
        const Pulldown* m = &pulldowns[menuleiste.menu];
        if (menuleiste.menu == 1 && auswahlwerte()->markiert > 3) markieren(3);
        pulldown_zeichnen(m, auswahlwerte()->markiert);
        if (auswahlwerte()->s_gewaehlt == wahl_return) {
            aktionen[menuleiste.menu][auswahlwerte()->markiert - 1]();
            if (menuleiste.menu < 0) break;
            wahl_vergessen();
            markieren(1);
            menuleiste.neu = 1;
            loeschen();
            continue;
        }
        tastatur();
        menue_wechseln();
        markierung_einpassen(m->anzahl);
        if (menuleiste.neu == 1) loeschen();
    }
    scr_hintergrund(farbwerte()->hg2);
    scr_loesche_bild();
}

