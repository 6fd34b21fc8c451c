// The file name query: a name typed, or chosen from the file list.
#include "settings/settings.h"

#include "frame/frame.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/screen.h"

enum { zellen = 24 };  // the field of the query
static const char leerfeld[] = "                        ";
#if LANGE_NAMEN
// One cell more than a name may have, so that a longer one is seen, not cut.
enum { antwortraum = NAMENFELD + 2 };
#else
enum { antwortraum = 32 };
#endif

// A name refused: the message, the data path as it was before the query.
static int name_abgewiesen(const char* text, const char* pfad_vorher) {
    lz();
    zeile(24, 25, text, farbwerte()->bhg);
    kopiere_text(einstellungen.path, pfad_vorher, PFADRAUM - 1);
    warten();
    lz();
    return 0;
}

// The name query proper: does the name exist (relative to the working
// directory, or absolute as typed)? A target (frage_neu) may also be a new name
// in a folder that exists. False (after the message) when it does not. A
// name the system would cut is refused first: it would mean another file.
static int namen_pruefen(enum Namensfrage art, const char* pfad_vorher) {
    if (!datei_name_ungekuerzt(einstellungen.dateiname)) return name_abgewiesen("Name zu lang für DOS (8.3) !", pfad_vorher);
    if (!datei_existiert(einstellungen.dateiname) && !(art == frage_neu && datei_ordner_da(einstellungen.dateiname)))
        return name_abgewiesen("Kann ich nicht finden !", pfad_vorher);
    if (art != frage_mit_liste) kopiere_text(einstellungen.path, einstellungen.dateiname, PFADRAUM - 1);
    return abfrage_getippt;
}

#if LANGE_NAMEN
// The name typed from its first character `c` on, into `ziel` (room for
// antwortraum), in a field that rolls; `keya` tells whether it ended with Esc.
static void name_tippen(int16 spalte, int16 reihe, int c, char* ziel) {
    ziel[0] = (char)c;
    ziel[1] = '\0';
    eingabe_rollend(spalte, reihe, zellen, ziel, antwortraum);
    name_nehmen(ziel);
}

// A typed answer longer than what takes it (a name, or the pattern kept in
// `ext`) is refused after its message, never taken cut.
static int zu_lang(const char* antwort, int muster, const char* pfad_vorher) {
    if (!muster && strlen(antwort) > NAMENFELD) {
        name_abgewiesen("Name zu lang (mehr als 63 Zeichen) !", pfad_vorher);
        return 1;
    }
    if (muster && strlen(antwort) >= sizeof einstellungen.ext) {
        name_abgewiesen("Suchmaske zu lang (mehr als 24 Zeichen) !", pfad_vorher);
        return 1;
    }
    return 0;
}
#else
// The name typed into the query's cells, taken as every command takes a
// name: a blank inside it belongs to it.
static void name_lesen(int16 spalte, int16 reihe, char* ziel) {
    unsigned char inhalt[2 * zellen];
    int n = 0;
    scr_lese(spalte, reihe, spalte + zellen - 1, reihe, inhalt);
    while (n < zellen && inhalt[2 * n] != 0) {
        ziel[n] = (char)inhalt[2 * n];
        ++n;
    }
    ziel[n] = '\0';
    name_nehmen(ziel);
}
#endif

// The first key of the query comes from the character input: keys without a
// character are passed over.
static int erstes_zeichen(void) {
    for (;;) {
        int c = anzeige_taste_lesen() & 0xFF;
        if (c != 0) return c;
    }
}

int abfrage(int16 xpos, int16 ypos, enum Namensfrage art) {
    static char pfad_vorher[PFADRAUM];
    char antwort[antwortraum];
    int liste = 0, alter_name = 0, genommen = 0;
    int maske;  // the answer holds a '*'
    int c;
    kopiere_text(antwort, art == frage_mit_liste ? einstellungen.ext : leerfeld, zellen);
    kopiere_text(pfad_vorher, einstellungen.path, PFADRAUM - 1);
    box(xpos - 1, ypos - 1, xpos + zellen, ypos + 1, farbwerte()->bhg, 1);
    zeile(xpos, ypos, leerfeld, farbwerte()->bhg);
    zeile(xpos, ypos, antwort, farbwerte()->bk);
    scr_gehe_zu(xpos, ypos);

    c = erstes_zeichen();
    if (c == 27) {
        wahl_setzen(wahl_esc);
    } else if (c == 13) {
        liste = art == frage_mit_liste;
        alter_name = art != frage_mit_liste;
    } else {
        zeile(xpos, ypos, leerfeld, farbwerte()->bhg);
#if LANGE_NAMEN
        name_tippen(xpos, ypos, c, antwort);
#else
        scr_gehe_zu(xpos, ypos);
        scr_schreibe_zeichen((unsigned char)c);
        eingabe(xpos, ypos, xpos, zellen);
#endif
        if (auswahlwerte()->keya == (int16)TASTE_ESC) {
            wahl_setzen(wahl_esc);
        } else {
#if !LANGE_NAMEN
            name_lesen(xpos, ypos, antwort);
#endif
            maske = strchr(antwort, '*') != NULL;
#if LANGE_NAMEN
            if (zu_lang(antwort, maske && art == frage_mit_liste, pfad_vorher)) {
                // Refused with its message: nothing is taken.
            } else
#endif
            if (!maske) {
                kopiere_text(einstellungen.dateiname, antwort, PFADRAUM - 1);
                genommen = namen_pruefen(art, pfad_vorher);
            } else if (art == frage_mit_liste) {
                liste = 1;
            } else {
                alter_name = 1;
            }
        }
    }
    if (liste) {
        kopiere_text(einstellungen.ext, antwort, sizeof einstellungen.ext - 1);
        genommen = dateisuchen() ? abfrage_liste : abfrage_nichts;
        kopiere_text(einstellungen.path, pfad_vorher, PFADRAUM - 1);
    } else if (alter_name) {
        // No list offered and no name typed: the name chosen earlier, if it still exists.
        genommen = namen_pruefen(art, pfad_vorher);
    }
    scr_kopiere(xpos + 26, ypos - 1, xpos + 52, ypos + 2, xpos - 1, ypos - 1);
    return genommen;
}
