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
        k = (uint16)auswahl.keyab;
        if (k == TASTE_ESC) {
            auswahl.keya = (int16)TASTE_ESC;
            break;
        }
        if (k != TASTE_LINKS && k != TASTE_RECHTS) auswahl.keya = 0;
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
