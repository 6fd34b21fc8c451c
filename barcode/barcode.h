// Barcode engine: EAN digits and check digit, driver file, label format dialog.
#ifndef BARCODE_BARCODE_H
#define BARCODE_BARCODE_H

#include "barcode/treiber.h"
#include "frame/state.h"


// The company number `firma` and the article number `artikel` (as typed or
// read) into the digits 1-12 of `ziffern`; digit 0, the country number, and
// the check digit stay as they are.
void umrech(int32 firma, const char* artikel, int16* ziffern);
// The check digit of the twelve digits from `ziffern` on.
int16 pruef(const int16* ziffern);


// The open driver file and the label block of the label size in use:
// barcode/ opens the file and reads the block before a job (its pitches in
// millimetres, tab0 and zvor unset); print/ prints with a copy of it in the
// printer's units (druckgeometrie). Other folders read it through
// ddatei_werte().
typedef struct Treiberdatei {
    FILE* ds;             // the open driver file, or NULL
    Geometrie geometrie;  // what the renderers print a row with
} Treiberdatei;
extern Treiberdatei ddatei;
#define ddatei_werte() ((const Treiberdatei*)&ddatei)

// Opens the driver file `druckerdatei` of the data path as `ds`; false (after
// the message) when it cannot.
int ddateioeffnen(void);
// Closes the driver file if one is open.
void ddatei_schliessen(void);

// The most bytes one control sequence holds: its length byte counts as signed.
enum { folge_max = 127 };
// The bytes of the control sequence in `slot` of the open driver file into
// `ziel`, which has room for folge_max; their number (0 without a driver file
// or for an empty slot).
int folge(enum Treiberslot slot, unsigned char* ziel);
// A control sequence of the open driver file.
struct Folge {
    int laenge;
    unsigned char bytes[folge_max];
};
// The sequence in `slot` of the open driver file (an empty one without a
// driver file), valid until the next file is opened: print/ sends it as it
// stands (`steuern`).
const struct Folge* folge_bei(enum Treiberslot slot);
// The number of bytes `steuern` sends for the sequence in `slot`.
int folgenlaenge(enum Treiberslot slot);
// The two-byte field at `adresse` of the open driver file (barcode/treiber.h:
// feld_...; 15 bits, the top bit of the high byte is not read), or `sonst`
// where it holds 0, the file ends before it or no driver file is open.
int treiberfeld(int adresse, int sonst);
#if REIHEN_MERKEN
// Changes whenever the sequences of the driver file are read anew: rows made
// with another number may hold other sequences. Only the caches of passes
// and rows ask for it.
uint32 treiberfassung(void);
#endif
// The printer kind of the job (barcode/treiber.h: druckerart_...): the one
// the open driver file names, or else the driver's place in the list,
// `drucker`, in which the page printer's place is druckerart_seite.
int16 druckerart(void);
// Reads the label block of label size `groesse` (0 to 3) of the driver file
// into `geometrie.block`.
void etiparalesen(int groesse);
// Reads the label block of label size `etikett` (0 to 3) before a job of
// `bahnen` lanes, and what the job derives from it.
void vorarbeit(int etikett, int16 bahnen);

// The label format dialog.
void format(void);

// Whether `f` is a driver file the renderers can use: it reaches the end of
// the label block of the label size in use, and that block has a module
// width and bytes per module. Reads from the start of `f`. When it is not,
// "Keine gültige Druckerdatei !" is shown.
int treiber_pruefen(FILE* f);

#endif
