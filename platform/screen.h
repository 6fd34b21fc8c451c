// The 80 x 25 cell screen: the only copy of the picture.
//
// Every drawing primitive writes into `zellen`, every input field is read back
// from it, and a back end shows it. Positions are (column, row) from 1.
#pragma once

#include <cstdint>

namespace scr {

inline constexpr int spalten = 80;
inline constexpr int zeilen = 25;

struct Zelle {
    std::uint8_t zeichen = ' ';
    std::uint8_t farbe = 0x07;  // PC attribute: background in bits 4-6, text colour in bits 0-3
};

extern Zelle zellen[zeilen][spalten];

// Cursor and colour pair of the next output.
extern int cursor_x, cursor_y;

void textfarbe(int farbe);        // 0-15, taken & 15
void hintergrund(int farbe);      // 0-7, taken & 7
int attribut();                   // the current pair as a PC attribute

void gehe_zu(int x, int y);       // outside the screen: ignored
void schreibe(const char* text);  // in the current colours; wraps, never scrolls
void schreibe_farben_lassen(const char* text);  // keeps the cells' colours
void schreibe_zeichen(std::uint8_t z);  // one byte, the byte 0 included
void loesche_bild();              // all blank in the current pair, cursor to (1,1)
void loesche_zeile(int y);        // one row blank in the current pair

// Copies the rectangle (links, oben)-(rechts, unten) to (ziel_x, ziel_y).
void kopiere(int links, int oben, int rechts, int unten, int ziel_x, int ziel_y);
// Reads the rectangle as pairs of bytes, character then attribute, row by row.
void lese(int links, int oben, int rechts, int unten, std::uint8_t* puffer);

// Helpers for tests and back ends.
inline Zelle& zelle(int x, int y) { return zellen[y - 1][x - 1]; }

}  // namespace scr
