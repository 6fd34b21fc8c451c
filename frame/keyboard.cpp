// The key handler and the field editor.
#include "frame/frame.h"
#include "platform/backend.h"
#include "platform/keys.h"
#include "platform/screen.h"

#define INT32_GROESSTE ((int32)2147483647L)
#define INT32_KLEINSTE (-INT32_GROESSTE - 1)

void tastatur(void) {
    uint16 k = anzeige_taste_lesen();
    switch (k) {
        case TASTE_RUNTER: ++auswahl.markiert; break;
        case TASTE_HOCH: --auswahl.markiert; break;
        case TASTE_ENTER: auswahl.s_gewaehlt = wahl_return; break;
        case TASTE_ESC: auswahl.s_gewaehlt = wahl_esc; break;
        case TASTE_BILD_AB: auswahl.s_gewaehlt = wahl_bild_ab; break;
        case TASTE_BILD_AUF: auswahl.s_gewaehlt = wahl_bild_auf; break;
        default: break;
    }
    auswahl.keyab = (int16)k;
}

// One key of a field from cell `erste` to `letzte`, the cursor on `stelle`:
// the cell after it (the key in `auswahl.keyab`, Esc noted in `auswahl.keya`). Left and
// Backspace go back, Right goes on, any other key but Enter and Esc is
// written at the cursor and moves it on (a key without a character writes
// a 0, which ends the value). Past the last cell the field is full: the
// cursor shows on the last, and characters are dropped until it goes back,
// so nothing lands beside the field.
static int feld_taste(int stelle, int erste, int letzte) {
    uint16 k;
    tastatur();
    k = (uint16)auswahl.keyab;
    if (k == TASTE_ESC) {
        auswahl.keya = (int16)TASTE_ESC;
        return stelle;
    }
    if (k != TASTE_LINKS && k != TASTE_RECHTS) auswahl.keya = 0;
    if (k == TASTE_LINKS || k == TASTE_RUECK) return stelle > erste ? stelle - 1 : stelle;
    if (k == TASTE_RECHTS) return stelle < letzte ? stelle + 1 : stelle;
    if (k == TASTE_ENTER || stelle > letzte) return stelle;
    return stelle + 1;
}

// Whether the key that took the cursor from `vorher` to `stelle` is written.
#define FELD_SCHREIBT(vorher, stelle) ((stelle) > (vorher) && (uint16)auswahl.keyab != TASTE_RECHTS)

void eingabe(int16 xp, int16 yp, int16 feld, int16 breite) {
    int erste = feld, letzte = feld + (breite > 1 ? breite : 1) - 1;
    int stelle = xp + 1, vorher;
    if (stelle < erste) stelle = erste;
    if (stelle > letzte) stelle = letzte;
    do {
        scr_gehe_zu(stelle > letzte ? letzte : stelle, yp);
        vorher = stelle;
        stelle = feld_taste(stelle, erste, letzte);
        if (FELD_SCHREIBT(vorher, stelle)) scr_schreibe_zeichen((unsigned char)(auswahl.keyab & 0xFF));
    } while ((uint16)auswahl.keyab != TASTE_ENTER && (uint16)auswahl.keyab != TASTE_ESC);
}

#if LANGE_NAMEN
// The part of a rolling field's cells from `anfang` on that its box shows.
static void rollfeld_zeigen(int16 spalte, int16 reihe, int breite, const char* zellen, int anfang) {
    int i;
    for (i = 0; i < breite; ++i) {
        scr_gehe_zu(spalte + i, reihe);
        scr_schreibe_zeichen((unsigned char)zellen[anfang + i]);
    }
}

void eingabe_rollend(int16 spalte, int16 reihe, int16 breite, char* text, int raum) {
    int letzte = raum - 2, stelle = 1, anfang = 0, cursor, vorher, i;
    // The cells not yet typed are the blanks of the empty field.
    for (i = (int)strlen(text); i <= letzte; ++i) text[i] = ' ';
    text[letzte + 1] = '\0';
    do {
        cursor = stelle > letzte ? letzte : stelle;
        if (cursor < anfang) anfang = cursor;
        if (cursor >= anfang + breite) anfang = cursor - breite + 1;
        rollfeld_zeigen(spalte, reihe, breite, text, anfang);
        scr_gehe_zu(spalte + cursor - anfang, reihe);
        vorher = stelle;
        stelle = feld_taste(stelle, 0, letzte);
        if (FELD_SCHREIBT(vorher, stelle)) text[vorher] = (char)(auswahl.keyab & 0xFF);
    } while ((uint16)auswahl.keyab != TASTE_ENTER && (uint16)auswahl.keyab != TASTE_ESC);
}
#endif

void wandel(unsigned char* wort, int zellen) {
    int n = 0, i;
    while (n < zellen && wort[2 * n] != ' ' && wort[2 * n] != 0) ++n;
    for (i = 0; i < n; ++i) {
        wort[i] = wort[2 * i];
        if (wort[i] == '*') auswahl.quer = 1;
    }
    wort[n] = 0;
}

void feld_lesen(int16 spalte, int16 reihe, int breite, char* ziel) {
    unsigned char zellen[2 * scr_spalten + 2];
    if (breite > scr_spalten) breite = scr_spalten;
    scr_lese(spalte, reihe, spalte + breite - 1, reihe, zellen);
    wandel(zellen, breite);
    strcpy(ziel, (char*)zellen);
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
