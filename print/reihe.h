// What the dispatcher, the renderers and the jobs share about one label row.
#ifndef PRINT_REIHE_H
#define PRINT_REIHE_H

#include "frame/state.h"


// A row of labels as a renderer prints it: `bahnen` lanes side by side, each
// with its thirteen digits, its text and its price, and the currency that
// every lane shows.
typedef struct Reihe {
    int16 bahnen;
    int16 (*ean)[13];
    char (*text)[7];
    char (*preis)[preisraum];
    const char* waehrung;
} Reihe;

// Renders a row on a dot-matrix printer: header line, bands of bars, digits,
// final feed.
void zdrucken1(const Reihe* r, const Geometrie* geo);
// Renders a row on a page printer: header line, raster rows, digits, row
// feed.
void zdrucken2(const Reihe* r, const Geometrie* geo);

#if ETIKETTDRUCKER
// Renders a row on a label printer as one label of the roll: per lane the
// header text, the bars as filled boxes, the digits, each placed by the
// driver's patterns.
void zdrucken3(const Reihe* r, const Geometrie* geo);
// The height of all a label printer's row prints, in its dots: the top
// margin, the header, the bars, the digits.
int16 etikett_inhalt(const Etikettblock* b);
#endif

// Pages of the page printer. Before each row: a row whose digits would come
// below the printable area of the driver's sheet starts on the next page
// (the driver's page eject); the first row of a page is printed wherever it
// ends. After each call of the dispatcher: a call that sent a slot 175 ended
// the page with it. At the end of a job: a page that got print is ejected
// where slot 175 did not and the driver gives a page length; the next job
// starts on a fresh page.
void seite_fuer_reihe(const Geometrie* geo);
void seite_nach_aufruf(void);
void seite_schliessen(void);

// `mm` millimetres in units of `je_zoll` per inch, truncated toward zero.
int16 mm_in_einheiten(int16 mm, int16 je_zoll);

// Renders row `r` with `rendern`, or sends the bytes of the row before again
// when this row and its geometry are the same (print/wiederholung.cpp).
void reihe_mit_wiederholung(const Reihe* r, const Geometrie* geo, void (*rendern)(const Reihe*, const Geometrie*));

// The final feed of a dot-matrix row of `bahnen` lanes, in converted units:
// the row pitch less the extra steps that label size 3 takes before each
// lane's digits.
int schlussvorschub(const Geometrie* geo, int16 bahnen);

// One feed of any size: amounts above 255 go out as several feeds.
void vorschub_um(int betrag);

// Shows `text` centred on the status line for two seconds: a job or screen
// refuses. Always false.
int ablehnen(const char* text);

// Whether a number field holds a number: after leading blanks an optional
// sign and digits, then nothing but blanks or line ends. Blanks alone are the
// empty number 0.
int nur_ziffern(const char* text);

// A number as a 16-bit variable carries it: beyond its range the nearest end,
// so that a range check sees a value outside instead of a wrapped one.
int16 zahl16(int32 wert);

// The quantity of labels of one article: 0 to 32767.
int menge_passt(int32 wert);

// Lanes the row buffer of the page printer holds, and its cells.
enum { rasterzellen = 5000, rasterzeile_max = 3001 };

#endif
