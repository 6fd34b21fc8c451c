// The state of the screen: what the menus, dialogs and lists have highlighted
// and the colours, with the sizes and the types the other folders' state
// shares (the label block). Every folder keeps its own part of the program's
// state in one struct of its own (settings/settings.h, data/satz.h,
// barcode/barcode.h, print/print.h, print/ausgabe.h).
//
// Widths are those of the old program: `int` was 16 bits, `long` 32 bits.
// Where a value wraps at 16 bits it wraps here too.
#ifndef FRAME_STATE_H
#define FRAME_STATE_H

#include "platform/grenzen.h"  // PFADRAUM: room for a path in memory; only the options file limits stored paths to 63
#include "platform/cbib.h"

enum {
    feldraum = 256,      // room for a field of a data record (a dBASE field holds at most 255 bytes)
    feldzahl_max = 1024, // a 16-bit header length holds at most 1022 fields
    preisraum = 41       // room for the price of a label: the widest label holds no longer one
};

// What the last key chose (Auswahl.s_gewaehlt). Only keys: a step that fails
// says so by its result.
enum { wahl_nichts = 0, wahl_return = 1, wahl_esc = 2, wahl_bild_ab = 3, wahl_bild_auf = 4 };
// The highlighted line after a dialog ended: the next dialog opens on its last line.
enum { markiert_keine = -1 };

// The menus, the dialogs and the lists: what is highlighted and what the last
// key did. Only frame/ writes it: the key handler and the dialog loop move and
// set it; a menu, dialog or list places its highlight through markieren() and
// markierung_einpassen() and sets what was chosen through wahl_vergessen()
// and wahl_setzen(). Other folders read it through auswahlwerte(). The list
// window's entries and rows are settings/'s, the menu bar's haupt/'s, the
// record browser's bar data/'s.
typedef struct Auswahl {
    int16 markiert;       // highlighted line of a menu or dialog, from 1, or markiert_keine
    int16 s_gewaehlt;     // what the last key chose: wahl_nichts .. wahl_bild_auf
    int16 keyab;          // the last key tastatur read
    int16 keya;           // 0x011B when the last field edit ended with Esc
    int16 quer;           // the text wandel just read back holds a '*'
} Auswahl;
extern Auswahl auswahl;
#define auswahlwerte() ((const Auswahl*)&auswahl)

// The colours of the screen, 0-15 for a text, 0-7 for a background: the
// colour setup of frame/ changes them and makes them readable; the options
// file loads and keeps them through farben_gespeichert. Other folders read
// them through farbwerte().
typedef struct Farben {
    int16 tc;   // text
    int16 hg1;  // the screen's background
    int16 hg2;  // the information field's background
    int16 bhg;  // boxes, the menu bar and the status line
    int16 bk;   // the highlight
    int16 bm;   // a field being edited
} Farben;
extern Farben farben;
#define farbwerte() ((const Farben*)&farben)
// The colours in the options file's order: the screen's and the information
// field's background, the boxes', the highlight, the field being edited, the text.
enum { farben_gespeichert_zahl = 6 };
extern int16* const farben_gespeichert[farben_gespeichert_zahl];

// --- Files and streams --------------------------------------------------------

// --- Label geometry (the label block of the driver file) ---------------------
// A label block as the driver file holds it: its ten bytes in file order, the
// two pitches in millimetres. A byte past the end of the file reads as -1.
// Then the pitch of the header text from the block's unused bytes, 0 where
// the file gives none.
typedef struct Etikettblock {
    int16 hoehe, hmax, breitedruck, ab, zv, druckmax, zvor, zeiv, tab0, dm;
    int16 textteilung;  // characters per ten inches
} Etikettblock;

// What the renderers print a row with: the job's label block and what the
// job derives from it, the two pitches in printer units.
typedef struct Geometrie {
    Etikettblock block;  // as read: block.tab0 and block.zvor in millimetres
    int16 etikett;       // the label size the block belongs to
    int16 tab0;          // lane pitch in printer units (print/'s copy)
    int16 zvor;          // row pitch in printer units, less what a row advances by itself
    int16 breiteges, breite1, breite2;
    char breitec[6];
} Geometrie;


#endif
