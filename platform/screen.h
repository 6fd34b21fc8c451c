/* The 80 x 25 cell screen: the only copy of the picture.
 *
 * Every drawing primitive writes into `scr_zellen`, every input field is read
 * back from it, and a back end shows it. Positions are (column, row) from 1. */
#ifndef PLATFORM_SCREEN_H
#define PLATFORM_SCREEN_H

#include "platform/typen.h"

enum { scr_spalten = 80, scr_zeilen = 25 };

typedef struct Zelle {
    unsigned char zeichen;
    unsigned char farbe; /* PC attribute: background in bits 4-6, text colour in bits 0-3 */
} Zelle;

/* Blank in light grey on black until the program first clears the screen. */
extern Zelle scr_zellen[scr_zeilen][scr_spalten];

/* Cursor and colour pair of the next output. */
extern int scr_cursor_x, scr_cursor_y;

void scr_textfarbe(int farbe);   /* 0-15, taken & 15 */
void scr_hintergrund(int farbe); /* 0-7, taken & 7 */
int scr_attribut(void);          /* the current pair as a PC attribute */

void scr_gehe_zu(int x, int y);      /* outside the screen: ignored */
void scr_schreibe(const char* text); /* in the current colours; wraps, never scrolls */
void scr_schreibe_farben_lassen(const char* text); /* keeps the cells' colours */
void scr_schreibe_zeichen(int z);                  /* one byte (0-255), the byte 0 included */
void scr_loesche_bild(void);  /* all blank in the current pair, cursor to (1,1) */
void scr_loesche_zeile(int y); /* one row blank in the current pair */

/* Copies the rectangle (links, oben)-(rechts, unten) to (ziel_x, ziel_y). */
void scr_kopiere(int links, int oben, int rechts, int unten, int ziel_x, int ziel_y);
/* Reads the rectangle as pairs of bytes, character then attribute, row by row. */
void scr_lese(int links, int oben, int rechts, int unten, unsigned char* puffer);

/* The cell at (x, y), for tests and back ends. */
#define scr_zelle(x, y) (scr_zellen[(y)-1][(x)-1])

#endif
