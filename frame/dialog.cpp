// The one loop of the dialogs and the messages of the status line.
#include "frame/frame.h"
#include "platform/backend.h"
#include "platform/keys.h"

static int16 im_dialog(const Dialog* d, int16 linie) { return (int16)(linie >= 1 && linie <= d->anzahl); }

// One key: the highlight moves round the lines; PgUp means nothing here, and
// PgDn only when the dialog accepts its values (it may move the highlight to
// the line it refuses).
static void taste_nehmen(const Dialog* d) {
    tastatur();
    markierung_einpassen(d->anzahl);
    if (auswahl.s_gewaehlt == wahl_bild_auf) wahl_vergessen();
    if (auswahl.s_gewaehlt == wahl_bild_ab && d->annehmen && !d->annehmen(d->kontext)) wahl_vergessen();
}

void markieren(int16 linie) { auswahl.markiert = linie; }

void wahl_vergessen(void) { auswahl.s_gewaehlt = wahl_nichts; }

void wahl_setzen(int16 wahl) { auswahl.s_gewaehlt = wahl; }

void markierung_einpassen(int16 anzahl) {
    if (auswahl.markiert > anzahl) auswahl.markiert = 1;
    if (auswahl.markiert < 1) auswahl.markiert = anzahl;
}

int dialog(const Dialog* d) {
    int16 linie;
    wahl_vergessen();
    while (auswahl.s_gewaehlt != wahl_esc && auswahl.s_gewaehlt != wahl_bild_ab) {
        for (linie = 1; linie <= d->anzahl; ++linie) d->zeigen(d->kontext, linie, zeile_ruhig);
        if (im_dialog(d, auswahl.markiert)) d->zeigen(d->kontext, auswahl.markiert, zeile_markiert);
        // Up and Down during an edit may move the highlight past the lines;
        // the next key brings it back.
        if (auswahl.s_gewaehlt == wahl_return && im_dialog(d, auswahl.markiert)) {
            d->zeigen(d->kontext, auswahl.markiert, zeile_in_arbeit);
            d->bearbeiten(d->kontext, auswahl.markiert);
            wahl_vergessen();
        } else {
            taste_nehmen(d);
        }
        if (d->lesen) d->lesen(d->kontext);
    }
    auswahl.markiert = markiert_keine;
    return auswahl.s_gewaehlt;
}

int16 mitte(const char* text) { return (int16)((80 - (int)strlen(text)) / 2 + 1); }

void status_mittig(const char* text) {
    lz();
    zeile(mitte(text), 25, text, farben.bhg);
}

void hinweis_mittig(const char* text) {
    status_mittig(text);
    warten();
}

void meldung(int16 spalte, const char* text) {
    lz();
    zeile(spalte, 25, text, farben.bhg);
    warten();
    lz();
}

void meldung_mittig(const char* text) {
    hinweis_mittig(text);
    lz();
}

int fortschritt(const char* text) {
    uint16 taste;
    status_mittig(text);
    return anzeige_taste_wartet(&taste) && taste == TASTE_ESC;
}
