// The list window and the tables it shows: files, label sizes, outputs.
#include "frame/frame.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "settings/settings.h"

static const char zwoelf_blanks[] = "            ";

const char eti[etikett_zahl][13] = {" 89,0 * 23,4", " 40,0 * 25,0", " 89,0 * 35,5", "107,0 * 43,5"};
static const char schnittstellen[schnittstelle_zahl][13] = {"PRN:        ", "LPT1:       ", "LPT2:       ",
                                                           "COM1:       ", "COM2:       ", "DRUCK.DAT   "};

void einstellungen_zeigen(void) {
    info_pfad(einstellungen.path);
    info_treiber(einstellungen.druckerdatei);
    if (etikett_gueltig(einstellungen.etikett)) zeile(19, 22, eti[einstellungen.etikett], farbwerte()->hg2);
}
enum { fenster = 11 };  // rows of the window

// The list window: what it shows and where its window and its bar stand.
// Only this file writes it; data/ gives the field names through
// feldname_eintragen(), and other folders read an entry through listeneintrag().
typedef struct Listenfenster {
    int16 erste;         // the first visible entry, from 0
    int16 balkenzeile;   // the bar's row in the window, 0 to fenster - 1
    int16 eintraege;     // the entries in tab, the padding rows included once it is open
    char tab[100][13];   // the entries as the window shows them
} Listenfenster;
static Listenfenster fenster_lage;

// The entry at the bar.
static int16 am_balken(void) { return (int16)(fenster_lage.erste + fenster_lage.balkenzeile); }

// The whole names of the file list: `tab` shows them cut to 12 characters.
static char ganze_namen[100][NAMENRAUM];
static int16 namen_zahl;

// The bar on entry `ab`, the window scrolled where the entry lies below its
// first rows; on the first entry where there is no entry `ab`.
static void startzeile_einpassen(int16 ab) {
    // `erste` is 0 here, and the padding has made the entries a window at least.
    fenster_lage.balkenzeile = 0;
    if (ab < 0 || ab >= fenster_lage.eintraege) return;
    if (ab >= fenster)
        fenster_lage.erste = (int16)(ab < fenster_lage.eintraege - fenster ? ab : fenster_lage.eintraege - fenster);
    fenster_lage.balkenzeile = (int16)(ab - fenster_lage.erste);
}

static void fenster_zeichnen(void) {
    int16 i;
    for (i = 0; i < fenster; ++i) {
        zeile(32, (int16)(5 + i), "                   ", farbwerte()->bhg);
        zeile(33, (int16)(5 + i), fenster_lage.tab[fenster_lage.erste + i], farbwerte()->bhg);
    }
    zeile(33, (int16)(5 + fenster_lage.balkenzeile), fenster_lage.tab[am_balken()], farbwerte()->bk);
}

// Down and Up scroll the window a row, PgDn and PgUp ten; the bar moves
// where the window can go no further.
static void taste_anwenden(void) {
    tastatur();
    switch ((uint16)auswahlwerte()->keyab) {
        case TASTE_RUNTER: ++fenster_lage.erste; break;
        case TASTE_HOCH: --fenster_lage.erste; break;
        case TASTE_BILD_AB: fenster_lage.erste = (int16)(fenster_lage.erste + 10); break;
        case TASTE_BILD_AUF: fenster_lage.erste = (int16)(fenster_lage.erste - 10); break;
        default: break;
    }
}

static void wahl_speichern(int16 ursprung, int16 nummer) {
    switch (ursprung) {
        case 0:
            pfad_verbinden(einstellungen.dateiname, PFADRAUM, einstellungen.pathsik,
                           nummer < namen_zahl ? ganze_namen[nummer] : fenster_lage.tab[nummer]);
            break;
        case 1:
            einstellungen.etikett = nummer;
            zeile(19, 22, "             ", farbwerte()->hg2);
            zeile(19, 22, fenster_lage.tab[nummer], farbwerte()->hg2);
            break;
        case 3: einstellungen.schnittstelle = nummer; break;
        default: break;
    }
}

void pfad_verbinden(char* ziel, int raum, const char* verzeichnis, const char* name) {
    static const char trenner[] = {DATEI_TRENNER, '\0'};
    int n;
    kopiere_text(ziel, verzeichnis, raum - 1);
    n = (int)strlen(ziel);
    if (n > 0 && ziel[n - 1] != DATEI_TRENNER) text_anhaengen(ziel, raum, trenner);
    text_anhaengen(ziel, raum, name);
}

// The list window over `tab` (`eintraege` entries), the bar on entry `ab`,
// until RETURN or Esc, or with a title on its frame until Left or Right;
// RETURN keeps the choice by `ursprung`: 0 file list, 1 label sizes, 2 field
// list, 3 outputs. True when RETURN chose; the entry chosen is am_balken().
static int liste(int16 ursprung, const char* titel, int16 ab) {
    int16 eintraege = fenster_lage.eintraege;  // the real entries; the rest pads the window
    int16 i;
    einstellungen.dateiname[0] = '\0';
    box(31, 4, 51, 16, farbwerte()->bhg, 1);
    if (titel) zeile((int16)(41 - (int)strlen(titel) / 2), 4, titel, farbwerte()->bhg);
    for (i = fenster_lage.eintraege; i < fenster; ++i) strcpy(fenster_lage.tab[i], zwoelf_blanks);
    if (fenster_lage.eintraege < fenster) fenster_lage.eintraege = fenster;
    wahl_vergessen();
    fenster_lage.erste = 0;
    startzeile_einpassen(ab);
    while (auswahlwerte()->s_gewaehlt != wahl_return && auswahlwerte()->s_gewaehlt != wahl_esc) {
        if (fenster_lage.erste < 0) {
            fenster_lage.erste = 0;
            if (fenster_lage.balkenzeile > 0) --fenster_lage.balkenzeile;
        }
        if (fenster_lage.erste > fenster_lage.eintraege - fenster) {
            fenster_lage.erste = (int16)(fenster_lage.eintraege - fenster);
            if (fenster_lage.balkenzeile < fenster - 1) ++fenster_lage.balkenzeile;
        }
        fenster_zeichnen();
        taste_anwenden();
        // A padding row stands for no label size, output or field.
        if (auswahlwerte()->s_gewaehlt == wahl_return && ursprung != 0 && am_balken() >= eintraege) wahl_vergessen();
        if (titel && (auswahlwerte()->keyab == (int16)TASTE_LINKS || auswahlwerte()->keyab == (int16)TASTE_RECHTS))
            break;
    }
    if (auswahlwerte()->s_gewaehlt == wahl_return) wahl_speichern(ursprung, am_balken());
    scr_kopiere(53, 4, 74, 18, 31, 4);
    return auswahlwerte()->s_gewaehlt == wahl_return;
}

int feldliste(const char* titel, int16 anzahl, int16* ab) {
    int gewaehlt;
    fenster_lage.eintraege = anzahl;
    gewaehlt = liste(2, titel, *ab);
    *ab = am_balken();
    return gewaehlt;
}

void feldname_eintragen(int16 k, const char* name) { kopiere_text(fenster_lage.tab[k], name, 12); }

const char* listeneintrag(int16 k) { return fenster_lage.tab[k]; }

#if LANGE_NAMEN
// A name longer than the list's 12 characters shows its first 6, the mark
// where it was cut and its last 5, so that names told apart by a number or
// the extension at their end stay apart. Names that still look alike get a
// number after the mark, and the end gives it room (Sicher»2.opt).
enum { breite = 12, kopf = 6 };
static char schnittform[ANZAHL(fenster_lage.tab)][breite + 1];

void name_gekuerzt(char* ziel, const char* name, int breite, int kopf, const char* zusatz) {
    int n = (int)strlen(name), ende = breite - kopf - 1 - (int)strlen(zusatz);
    kopiere_text(ziel, name, kopf);
    text_anhaengen(ziel, breite + 1, "»");
    text_anhaengen(ziel, breite + 1, zusatz);
    text_anhaengen(ziel, breite + 1, name + n - ende);
}

static void gekuerzt(char* ziel, const char* name, int32 nummer) {
    char zahl[12];
    zahl[0] = '\0';
    if (nummer > 0) zahl_text(zahl, nummer);
    name_gekuerzt(ziel, name, breite, kopf, zahl);
}

// Does another entry than `i` show `form`, or would it without a number?
static int vergeben(const char* form, int i) {
    int j;
    for (j = 0; j < namen_zahl; ++j)
        if (j != i && (strcmp(fenster_lage.tab[j], form) == 0 || strcmp(schnittform[j], form) == 0)) return 1;
    return 0;
}

static void kuerzen(void) {
    int i, j;
    for (i = 0; i < namen_zahl; ++i) {
        if ((int)strlen(ganze_namen[i]) > breite) gekuerzt(fenster_lage.tab[i], ganze_namen[i], (int32)0);
        strcpy(schnittform[i], fenster_lage.tab[i]);
    }
    for (i = 0; i < namen_zahl; ++i) {
        int32 nummer = 1;
        if ((int)strlen(ganze_namen[i]) <= breite || !vergeben(schnittform[i], i)) continue;
        for (j = 0; j < i; ++j)
            if (strcmp(schnittform[j], schnittform[i]) == 0) ++nummer;
        do gekuerzt(fenster_lage.tab[i], ganze_namen[i], nummer++);
        while (vergeben(fenster_lage.tab[i], i));
    }
}
#endif

// The files of the data path that match `ext` into the table.
static void dateien_laden(void) {
    int16 i;
    kopiere_text(einstellungen.pathsik, einstellungen.path, PFADRAUM - 1);
    namen_zahl = (int16)datei_suchen(einstellungen.path, einstellungen.ext, ganze_namen, ANZAHL(ganze_namen));
    fenster_lage.eintraege = namen_zahl;
    for (i = 0; i < fenster_lage.eintraege; ++i) kopiere_text(fenster_lage.tab[i], ganze_namen[i], 12);
#if LANGE_NAMEN
    kuerzen();
#endif
}

// The entry that names the same file as `name`, or the first. The position
// stored with the options may name another file once the folder changed.
static int16 eintrag_von(const char* name) {
    char voll[PFADRAUM];
    int16 i;
    for (i = 0; i < fenster_lage.eintraege; ++i) {
        pfad_verbinden(voll, PFADRAUM, einstellungen.pathsik, ganze_namen[i]);
        if (datei_gleich(voll, name)) return i;
    }
    return 0;
}

int dateisuchen(void) {
    dateien_laden();
    // A list opens on its first entry, never on a row another list left.
    return liste(0, NULL, 0);
}

// The mask of the file lists but the driver list's.
static const char alle_dateien[] = "*.*  ";

void einstellungen_anfangen(void) {
    datei_arbeitsverzeichnis(einstellungen.path, PFADRAUM);
    strcpy(einstellungen.ext, alle_dateien);
}

void dateiname_leeren(void) { einstellungen.dateiname[0] = '\0'; }

int treibersuchen(void) {
    strcpy(einstellungen.ext, "*.drv");
    dateien_laden();
    strcpy(einstellungen.ext, alle_dateien);  // the mask served the loading alone
    if (fenster_lage.eintraege == 0) {
        meldung(26, "Keine Druckerdateien im Pfad !");
        return 0;
    }
    return liste(0, NULL, eintrag_von(einstellungen.druckerdatei));
}

void treiber_nehmen(const char* name) {
    strcpy(einstellungen.druckerdatei, name);
    einstellungen.drucker = am_balken();
}

void etisuchen(void) {
    int16 i;
    for (i = 0; i < etikett_zahl; ++i) strcpy(fenster_lage.tab[i], eti[i]);
    fenster_lage.eintraege = etikett_zahl;
    liste(1, NULL, einstellungen.etikett);
}

void schstsuchen(void) {
    int16 i;
    for (i = 0; i < schnittstelle_zahl; ++i) strcpy(fenster_lage.tab[i], schnittstellen[i]);
    fenster_lage.eintraege = schnittstelle_zahl;
    liste(3, NULL, einstellungen.schnittstelle);
}

