// The test print, the direct entry, their two entry screens and the last,
// shorter row of a job.
#include "platform/cbib.h"

#include "barcode/barcode.h"
#include "barcode/code.h"
#include "barcode/treiber.h"
#include "frame/frame.h"
#include "platform/screen.h"
#include "print/print.h"
#include "print/reihe.h"
#include "settings/settings.h"

Druckauftrag auftrag = {"            ", "            ", "", "            ", "", "", "", "", 0, 0, "            ", {0}, "",
                   0, 0, 0, {{0}}, {""}, {""}, 0};

// How a field's cells become its value. `nummer` is kept as its text, like
// `wort`, but must hold a number, like the two before it.
enum Lesart { lesart_zahl16, lesart_zahl32, lesart_nummer, lesart_text, lesart_preis, lesart_wort };

// One line of an entry screen.
typedef struct Auftragszeile {
    int16 reihe;
    const char* beschriftung;
    char* feld;
    int16 start;  // the column where editing starts
    enum Lesart lesart;
} Auftragszeile;

// A box, its labelled lines and the blank rows between them.
typedef struct Auftragsmaske {
    int16 x1, y1, x2, y2;
    int16 spalte;  // labels and blank rows
    int16 feldspalte;
    const Auftragszeile* zeilen;
    int16 anzahl;
} Auftragsmaske;

enum { feldbreite = 6 };

static const Auftragszeile einstellzeilen[] = {
    {6, " Länder-Nr.:         ", auftrag.eanst, 49, lesart_zahl16},
    {8, " Firmen-Nr.:         ", auftrag.eananfangst, 44, lesart_zahl32},
    {10, " Text:               ", auftrag.firma, 44, lesart_text},
    {12, " Bahnen:             ", auftrag.etizahlst, 49, lesart_zahl16},
    {14, " Währung:            ", auftrag.waest, 44, lesart_wort},
};
static const Auftragsmaske einstellmaske = {29, 5, 51, 15, 30, 44, einstellzeilen, 5};

static const Auftragszeile artikel[] = {
    {7, " Menge:              ", auftrag.mengest, 50, lesart_zahl16},
    {9, " Preis:              ", auftrag.artpreis, 45, lesart_preis},
    {11, " Artikel-Nr.:        ", auftrag.artnummer, 45, lesart_nummer},
};
static const Auftragsmaske artikelmaske = {30, 6, 52, 12, 31, 45, artikel, 3};

// The values the numbers of the screens go into, line by line.
static int16* const einstellwert16[] = {&auftrag.ean[0], 0, 0, &auftrag.etizahl, 0};
static int16* const artikelwert16[] = {&auftrag.menge, 0, 0};

static void maske_zeichnen(const Auftragsmaske* m) {
    int16 r;
    int i;
    box(m->x1, m->y1, m->x2, m->y2, farbwerte()->bhg, 1);
    for (r = (int16)(m->y1 + 1); r < m->y2; ++r) zeile(m->spalte, r, "                     ", farbwerte()->bhg);
    for (i = 0; i < m->anzahl; ++i) zeile(m->spalte, m->zeilen[i].reihe, m->zeilen[i].beschriftung, farbwerte()->bhg);
}

// The six cells of a field as they stand, blanks included (`t` has room for seven).
static void zellen_lesen(int16 spalte, int16 reihe, char* t) {
    unsigned char roh[2 * feldbreite];
    int i;
    scr_lese(spalte, reihe, spalte + feldbreite - 1, reihe, roh);
    for (i = 0; i < feldbreite; ++i) t[i] = (char)roh[2 * i];
    t[feldbreite] = '\0';
}

// A price keeps the blanks of its first four cells (a right-aligned price);
// a blank in the fifth or sixth ends it. One or two leading zeros become
// blanks.
static void preis_lesen(int16 spalte, int16 reihe, char* ziel) {
    char t[feldbreite + 1];
    int i;
    zellen_lesen(spalte, reihe, t);
    for (i = 4; i < feldbreite; ++i)
        if (t[i] == ' ') t[i] = '\0';
    if (t[0] == '0') {
        t[0] = ' ';
        if (t[1] == '0') t[1] = ' ';
    }
    strcpy(ziel, t);
}

// The text of a label: up to its first blank, padded with blanks to six.
static void text_lesen(int16 spalte, int16 reihe, char* ziel) {
    size_t n;
    feld_lesen(spalte, reihe, feldbreite, ziel);
    n = strlen(ziel);
    while (n < feldbreite) ziel[n++] = ' ';
    ziel[n] = '\0';
}

static void werte_lesen(const Auftragsmaske* m, int16* const* wert16) {
    int i;
    for (i = 0; i < m->anzahl; ++i) {
        const Auftragszeile* z = &m->zeilen[i];
        switch (z->lesart) {
            case lesart_preis: preis_lesen(m->feldspalte, z->reihe, z->feld); break;
            case lesart_text: text_lesen(m->feldspalte, z->reihe, z->feld); break;
            default: feld_lesen(m->feldspalte, z->reihe, feldbreite, z->feld); break;
        }
        // A number beyond 16 bits stays beyond the checks' ranges instead of
        // wrapping into one of them; the company number keeps all 32 bits.
        if (z->lesart == lesart_zahl16 && wert16[i]) *wert16[i] = zahl16(zahl(z->feld));
        if (z->lesart == lesart_zahl32) auftrag.eananfang = zahl(z->feld);
    }
}

static int ist_zahlfeld(const Auftragszeile* z) {
    return z->lesart == lesart_zahl16 || z->lesart == lesart_zahl32 || z->lesart == lesart_nummer;
}

// Every number field of the screen holds a number; otherwise its name is
// shown with "nur Ziffern !" and the bar goes to its line.
static int ziffern_pruefen(const Auftragsmaske* m) {
    int i;
    for (i = 0; i < m->anzahl; ++i) {
        const Auftragszeile* z = &m->zeilen[i];
        char name[40], text[80];
        if (!ist_zahlfeld(z) || nur_ziffern(z->feld)) continue;
        kopiere_text(name, z->beschriftung + 1, sizeof name - 1);  // the label without its blanks
        name[laenge_bis(name, ' ')] = '\0';
        text_einsetzen(text, sizeof text, "%s nur Ziffern !", name);
        ablehnen(text);
        markieren((int16)(i + 1));
        return 0;
    }
    return 1;
}

// A screen as the dialog loop runs it: its lines and where their numbers go.
typedef struct Auftragslauf {
    const Auftragsmaske* maske;
    int16* const* wert16;
} Auftragslauf;

// A field at rest, highlighted or being edited: at most its six cells,
// whatever the text holds.
static void feld_zeigen(void* kontext, int16 linie, int zustand) {
    static const int16* const zustandsfarben[3] = {&farbwerte()->bhg, &farbwerte()->bk, &farbwerte()->bm};
    const Auftragsmaske* m = ((const Auftragslauf*)kontext)->maske;
    const Auftragszeile* z = &m->zeilen[linie - 1];
    char t[feldbreite + 1];
    kopiere_text(t, z->feld, feldbreite);
    zeile(m->feldspalte, z->reihe, t, *zustandsfarben[zustand]);
}

static void feld_bearbeiten(void* kontext, int16 linie) {
    const Auftragsmaske* m = ((const Auftragslauf*)kontext)->maske;
    const Auftragszeile* z = &m->zeilen[linie - 1];
    eingabe((int16)(z->start - 1), z->reihe, m->feldspalte, feldbreite);
}

// PgDn ends the screen only when its number fields hold numbers.
static int ziffern_da(void* kontext) { return ziffern_pruefen(((const Auftragslauf*)kontext)->maske); }

// Values are read back after every pass, so Esc keeps what was typed.
static void werte_zurueck(void* kontext) {
    const Auftragslauf* l = (const Auftragslauf*)kontext;
    werte_lesen(l->maske, l->wert16);
}

// Both screens: the box, then the dialog loop until PgDn or Esc; its outcome.
static int maske(const Auftragsmaske* m, int16* const* wert16) {
    Auftragslauf lauf;
    Dialog d;
    lauf.maske = m;
    lauf.wert16 = wert16;
    maske_zeichnen(m);
    // Straight after the screen before (its loop leaves no line highlighted)
    // the article screen starts on its last line.
    if (auswahlwerte()->markiert == markiert_keine) markieren(m->anzahl);
    d.anzahl = m->anzahl;
    d.zeigen = feld_zeigen;
    d.bearbeiten = feld_bearbeiten;
    d.annehmen = ziffern_da;
    d.lesen = werte_zurueck;
    d.kontext = &lauf;
    return dialog(&d);
}

// Both boxes and their shadows go under the plain background beside them.
static void masken_entfernen(void) { scr_kopiere(54, 5, 78, 16, 29, 5); }

static void treiber_schliessen(void) {
    seite_schliessen();
    ddatei_schliessen();
}

int eingaben_moeglich(const Druckauftrag* a, int mit_artikel) {
    if (!ziffern_pruefen(&einstellmaske)) return 0;
    if (!mit_artikel) return 1;
    if (!ziffern_pruefen(&artikelmaske)) return 0;
    if (!menge_passt(zahl(a->mengest))) return ablehnen("Menge: nur 0 bis 32767 möglich !");
    return 1;
}

int direkt2(void) {
    int genommen;
    markieren(1);
    genommen = maske(&einstellmaske, einstellwert16) == wahl_bild_ab;
    // The currency as printed: the field up to its first blank.
    kopiere_text(auftrag.waehrung, auftrag.waest, laenge_bis(auftrag.waest, ' '));
    masken_entfernen();
    return genommen;
}

void direkt1(void) {
    if (maske(&artikelmaske, artikelwert16) == wahl_esc) auftrag.s_schluss = 1;
    masken_entfernen();
}

void probe(void) {
    // The user's text and price, given back after the print of the Xs.
    static char firma_vorher[sizeof auftrag.firma], preis_vorher[sizeof auftrag.artpreis];
    if (!druckerpruef(einstellung()->schnittstelle)) return;
    strcpy(firma_vorher, auftrag.firma);
    strcpy(preis_vorher, auftrag.artpreis);
    strcpy(auftrag.artpreis, "XXX.XX");
    strcpy(auftrag.firma, "XXXXXX");
    if (direkt2() && ddateioeffnen()) {
        if (treiber_pruefen(ddatei_werte()->ds)) {
            const Geometrie* geo = druckgeometrie(einstellung()->etikett, auftrag.etizahl);
            if (eingaben_moeglich(&auftrag, 0) && druck_moeglich(&auftrag, geo)) {
                int i;
                auftrag.menge = auftrag.etizahl;
                for (i = 0; i < ANZAHL(auftrag.ean); ++i) auftrag.ean[i] = 3;
                if (auftrag.menge > 0) drucken(&auftrag, geo);
            }
        }
        treiber_schliessen();
    }
    strcpy(auftrag.firma, firma_vorher);
    strcpy(auftrag.artpreis, preis_vorher);
}

void direkt(void) {
    int treiber_da;
    auftrag.s_schluss = 0;
    treiber_da = ddateioeffnen() && treiber_pruefen(ddatei_werte()->ds);
    zeile(10, 25, "Cursor-Tasten, RETURN-Taste oder BILD-UNTEN für Fortfahren !", farbwerte()->bhg);
    if (treiber_da && direkt2() && auftrag.ean[0] != 0 && auftrag.eananfang != 0) {
        preis_anbieten();
        direkt1();
        zahl_text(auftrag.artmenge, (int32)auftrag.menge);
        if (druckerpruef(einstellung()->schnittstelle) && auftrag.s_schluss == 0) {
            const Geometrie* geo = druckgeometrie(einstellung()->etikett, auftrag.etizahl);
            if (eingaben_moeglich(&auftrag, 1) && nummern_moeglich(&auftrag) && druck_moeglich(&auftrag, geo) &&
                preis_moeglich(&auftrag, geo)) {
                umrech(auftrag.eananfang, auftrag.artnummer, auftrag.ean);
                auftrag.rest = (int16)(auftrag.menge % auftrag.etizahl);
                if (auftrag.menge > 0) drucken(&auftrag, geo);
                if (auftrag.etizahl > 1 && auftrag.rest > 0) nachdruck(&auftrag, geo);
            }
        }
    }
    treiber_schliessen();
    lz();
    masken_entfernen();
}

void nachdruck(Druckauftrag* a, const Geometrie* geo) {
    reihe_drucken(a, geo, a->rest);
    aufruf_beenden();
}
