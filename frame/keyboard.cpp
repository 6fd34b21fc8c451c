// The key handler, the field editor and the file name query.
#include "frame/frame.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "settings/settings.h"

enum { zellen = 24 };  // the field of the query
static const char leerfeld[] = "                        ";

#define INT32_GROESSTE ((int32)2147483647L)
#define INT32_KLEINSTE (-INT32_GROESSTE - 1)

void tastatur(void) {
    uint16 k = anzeige_taste_lesen();
    switch (k) {
        case TASTE_RUNTER: ++wahl; break;
        case TASTE_HOCH: --wahl; break;
        case TASTE_ENTER: s_gewaehlt = wahl_return; break;
        case TASTE_ESC: s_gewaehlt = wahl_esc; break;
        case TASTE_BILD_AB: s_gewaehlt = wahl_bild_ab; break;
        case TASTE_BILD_AUF: s_gewaehlt = wahl_bild_auf; break;
        default: break;
    }
    keyab = (int16)k;
}

void eingabe(int16 xp, int16 yp, int16 feld, int16 breite) {
    int erste = feld, letzte = feld + (breite > 1 ? breite : 1) - 1;
    int spalte = xp + 1;
    // Once the last cell is written the field is full: further characters
    // are dropped until the cursor goes back, so nothing lands beside it.
    int voll = 0;
    uint16 k;
    if (spalte < erste) spalte = erste;
    if (spalte > letzte) spalte = letzte;
    do {
        scr_gehe_zu(spalte, yp);
        tastatur();
        k = (uint16)keyab;
        if (k == TASTE_ESC) {
            keya = (int16)TASTE_ESC;
            break;
        }
        if (k != TASTE_LINKS && k != TASTE_RECHTS) keya = 0;
        if (k == TASTE_LINKS || k == TASTE_RUECK) {
            if (voll)
                voll = 0;
            else if (spalte > erste)
                --spalte;
        } else if (k == TASTE_RECHTS) {
            if (spalte < letzte) ++spalte;
        } else if (k != TASTE_ENTER && !voll) {
            // A key without a character writes a 0, which ends the value.
            scr_schreibe_zeichen((unsigned char)(k & 0xFF));
            if (spalte < letzte)
                ++spalte;
            else
                voll = 1;
        }
    } while (k != TASTE_ENTER);
}

void wandel(unsigned char* wort, int zellen) {
    int n = 0, i;
    while (n < zellen && wort[2 * n] != ' ' && wort[2 * n] != 0) ++n;
    for (i = 0; i < n; ++i) {
        wort[i] = wort[2 * i];
        if (wort[i] == '*') quer = 1;
    }
    wort[n] = 0;
}

void feld_lesen(int16 x, int16 y, int breite, char* ziel) {
    unsigned char zellen[2 * scr_spalten + 2];
    if (breite > scr_spalten) breite = scr_spalten;
    scr_lese(x, y, x + breite - 1, y, zellen);
    wandel(zellen, breite);
    strcpy(ziel, (char*)zellen);
}

// The name query proper: does the name exist (relative to the working
// directory, or absolute as typed)? A target (mode 2) may also be a new name
// in a folder that exists. False (after the message) when it does not.
static int name_abgewiesen(const char* text, const char* pfad_vorher) {
    lz();
    zeile(24, 25, text, bhg);
    kopiere_text(path, pfad_vorher, PFADRAUM - 1);
    warten();
    lz();
    return 0;
}

// A name the system would cut is refused first: it would mean another file.
static int namen_pruefen(int16 merk, const char* pfad_vorher) {
    if (!datei_name_ungekuerzt(dateiname)) return name_abgewiesen("Name zu lang für DOS (8.3) !", pfad_vorher);
    if (!datei_existiert(dateiname) && !(merk == 2 && datei_ordner_da(dateiname)))
        return name_abgewiesen("Kann ich nicht finden !", pfad_vorher);
    if (merk != 1) kopiere_text(path, dateiname, PFADRAUM - 1);
    return abfrage_getippt;
}

// The name typed into the query's cells, taken as every command takes a
// name: a blank inside it belongs to it.
static void name_lesen(int16 x, int16 y, char* ziel) {
    unsigned char inhalt[2 * zellen];
    int n = 0;
    scr_lese(x, y, x + zellen - 1, y, inhalt);
    while (n < zellen && inhalt[2 * n] != 0) {
        ziel[n] = (char)inhalt[2 * n];
        ++n;
    }
    ziel[n] = '\0';
    name_nehmen(ziel);
}

// The first key of the query comes from the character input: keys without a
// character are passed over.
static int erstes_zeichen(void) {
    for (;;) {
        int c = anzeige_taste_lesen() & 0xFF;
        if (c != 0) return c;
    }
}

int abfrage(int16 xpos, int16 ypos, int16 merk) {
    static char pfad_vorher[PFADRAUM];
    char antwort[32];
    int liste = 0, alter_name = 0, genommen = 0;
    int c;
    kopiere_text(antwort, merk == 1 ? ext : leerfeld, zellen);
    kopiere_text(pfad_vorher, path, PFADRAUM - 1);
    box(xpos - 1, ypos - 1, xpos + zellen, ypos + 1, bhg, 1);
    zeile(xpos, ypos, leerfeld, bhg);
    zeile(xpos, ypos, antwort, bk);
    scr_gehe_zu(xpos, ypos);

    c = erstes_zeichen();
    if (c == 27) {
        s_gewaehlt = wahl_esc;
    } else if (c == 13) {
        liste = merk == 1;
        alter_name = merk != 1;
    } else {
        zeile(xpos, ypos, leerfeld, bhg);
        scr_gehe_zu(xpos, ypos);
        scr_schreibe_zeichen((unsigned char)c);
        eingabe(xpos, ypos, xpos, zellen);
        if (keya == (int16)TASTE_ESC) {
            s_gewaehlt = wahl_esc;
        } else {
            name_lesen(xpos, ypos, antwort);
            quer = strchr(antwort, '*') ? 1 : 0;
            if (!quer) {
                kopiere_text(dateiname, antwort, PFADRAUM - 1);
                genommen = namen_pruefen(merk, pfad_vorher);
            } else if (merk == 1) {
                liste = 1;
            } else {
                alter_name = 1;
            }
        }
    }
    if (liste) {
        kopiere_text(ext, antwort, sizeof ext - 1);
        genommen = dateisuchen() ? abfrage_liste : abfrage_nichts;
        kopiere_text(path, pfad_vorher, PFADRAUM - 1);
    } else if (alter_name) {
        // Modes 0 and 2 without a name: the name chosen earlier, if it still exists.
        genommen = namen_pruefen(merk, pfad_vorher);
    }
    scr_kopiere(xpos + 26, ypos - 1, xpos + 52, ypos + 2, xpos - 1, ypos - 1);
    return genommen;
}

int32 zahl(const char* text) {
    int negativ, zu_gross = 0;
    int32 wert = 0;
    while (*text == ' ' || *text == '\t') ++text;
    negativ = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    for (; *text >= '0' && *text <= '9'; ++text) {
        int ziffer = *text - '0';
        // The test comes before the product, so that nothing passes 32 bits.
        if (zu_gross || wert > (INT32_GROESSTE - ziffer) / 10)
            zu_gross = 1;
        else
            wert = wert * 10 + ziffer;
    }
    if (zu_gross) return negativ ? INT32_KLEINSTE : INT32_GROESSTE;
    return negativ ? -wert : wert;
}
