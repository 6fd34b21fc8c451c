// Program frame, the ground floor of the core: drawing primitives and main
// screen, key handler and input fields, the dialog loop, colour setup.
#ifndef FRAME_FRAME_H
#define FRAME_FRAME_H

#include "frame/state.h"
#include "platform/hilfen.h"


// `text` at column `xkor`, row `ykor`, in the text colour on background `invers`.
void zeile(int16 xkor, int16 ykor, const char* text, int16 invers);
// A single-line frame from (x1,y1) to (x2,y2) on `farbe`; `schatten` 1 adds its shadow.
void box(int16 x1, int16 y1, int16 x2, int16 y2, int16 farbe, int16 schatten);
// Clears the status line (row 25) and puts the cursor at its start.
void lz(void);
// The menu bar anew, an open pull-down gone under the background beside it.
void loeschen(void);
// The whole main screen: background, information field (its article),
// title and status line.
void bildschirm(void);
// The owner line under the title.
void copywrite(void);
// A data path at (9,20) and a driver file name at (17,21) of the information
// field, cut at the front to their room behind "...".
void info_pfad(const char* pfad);
void info_treiber(const char* name);
// The article being printed, at (60,20), (53,21) and (53,22) of the
// information field; `bildschirm` shows it again.
void info_artikel(const char* nummer, const char* menge, const char* preis);
// The article being printed kept for the information field, not yet shown:
// a long print shows it with its progress.
void info_artikel_merken(const char* nummer, const char* menge, const char* preis);
// The article kept last, in the information field.
void info_artikel_zeigen(void);
// The owner text as shown (16 characters), unscrambled for the moment it is needed.
void eigner_text(char* ziel);  // room for 17

// Keyboard and input fields.
// Waits for a key and applies it to the selection state; Left and Right are
// left to the menu bar (`menue`), so a dialog never switches the pull-down.
void tastatur(void);
// Edits the `breite` cells from column `feld` of row `yp`, the cursor first
// on column `xp` + 1; the cursor never leaves the field and nothing is
// written beside it. Ends on Enter or Esc (`keya` 0x011B).
void eingabe(int16 xp, int16 yp, int16 feld, int16 breite);
#if LANGE_NAMEN
// The same for a text longer than its `breite` cells from column `spalte`
// of row `reihe`: `text` (room for `raum`, its first character typed) is
// edited in `raum` - 1 cells that roll under the visible ones with the
// cursor. The value ends at the first key without a character, as on the
// screen.
void eingabe_rollend(int16 spalte, int16 reihe, int16 breite, char* text, int raum);
#endif
// Turns `zellen` cells (character, colour pairs) into the string up to the
// first blank cell, in place; a '*' among them sets `quer`.
void wandel(unsigned char* wort, int zellen);
// Reads `breite` cells of row `y` from column `x` back into `ziel`, up to the
// first blank (room for breite + 1 bytes).
void feld_lesen(int16 spalte, int16 reihe, int breite, char* ziel);

// The colour setup, from the entry on the highlighted line (the menu's);
// returns wahl_bild_ab, or wahl_esc after it gave back the old colours.
int farbenein(void);
// Gives a pair of colours that would not tell its text from its background
// (the bar's text, the highlight's, the bar beside its highlight) their start
// values; true when a pair was changed.
int farben_lesbar_machen(void);

// The part of a field's text that shows in `raum` cells (cut there by the
// caller): a text that does not fit loses the blanks in front of it first, so
// that a number set to the right of a wide field stays in sight.
const char* sichtbar(const char* text, int raum);
// The column that centres `text` on a row of 80.
int16 mitte(const char* text);
// A line of a dialog is drawn at rest, under the highlight, or for its edit.
enum { zeile_ruhig, zeile_markiert, zeile_in_arbeit };
// A dialog of `anzahl` lines (from 1) that the one loop runs; every function
// gets `kontext`.
typedef struct Dialog {
    int16 anzahl;
    void (*zeigen)(void* kontext, int16 linie, int zustand);  // one line in its state
    void (*bearbeiten)(void* kontext, int16 linie);           // RETURN on the line
    int (*annehmen)(void* kontext);  // PgDn: 1 takes the values; 0 keeps the dialog open (NULL: always 1)
    void (*lesen)(void* kontext);    // after every pass: the screen back into the values (or NULL)
    void* kontext;
} Dialog;
// Runs a dialog from the highlighted line (its last for markiert_keine) until PgDn is accepted or Esc:
// every pass draws the lines, then edits the highlighted one on RETURN or
// takes a key. Returns wahl_bild_ab or wahl_esc (left in s_gewaehlt too);
// no line is highlighted after it (markiert_keine).
int dialog(const Dialog* d);
// Places the highlight of a menu or dialog on line `linie` (from 1): the line
// it opens on, or the line a check refused.
void markieren(int16 linie);
// A highlight moved past the last of `anzahl` lines comes round to the first,
// one moved before the first to the last.
void markierung_einpassen(int16 anzahl);
// Nothing chosen yet (wahl_nichts): a menu, list or browser starts taking
// keys afresh. Without a parameter: the call is shorter than a store on the 8086.
void wahl_vergessen(void);
// What a step ended with, where no key said it: Esc for a query left, RETURN
// for a browser closed (wahl_nichts .. wahl_bild_auf).
void wahl_setzen(int16 wahl);

// The status line cleared and `text` centred on it; nothing waits.
void status_mittig(const char* text);
// `text` centred on the status line for two seconds; it stays there until
// the next message.
void hinweis_mittig(const char* text);

// The progress of long work: `text` centred on the status line, the screen
// shown (the back end does that at most ten times a second). True when Esc
// waits; the key is left waiting.
int fortschritt(const char* text);

// Waits two seconds (the screen is shown first).
void warten(void);
// A message on the status line at column `spalte`, two seconds, then the
// status line is cleared again.
void meldung(int16 spalte, const char* text);
// The same, centred on the status line.
void meldung_mittig(const char* text);

// The decimal parse of the program: leading blanks skipped, an optional sign,
// digits up to the first other character; no digits give 0. Numbers beyond
// 32 bits stop at the largest value instead of wrapping into a wrong one.
int32 zahl(const char* text);

#endif
