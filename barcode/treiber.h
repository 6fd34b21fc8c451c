// The layout of a driver file: fixed byte offsets, nothing in it is searched.
#pragma once

#include "frame/state.h"

namespace treiber {

// Control sequence slots: byte 0 the length, then the sequence. The offsets
// are part of the file format that users' driver files rely on.
enum Slot : int32 {
    kopfsatz = 25,       // dot-matrix: before the header text; page: pitch prefix ("H")
    reihenanfang = 50,   // dot-matrix: start of each label row
    textschalter = 100,  // dot-matrix: before a parameter byte around each text
    schrittende = 125,   // dot-matrix: after each feed step; mode 2: before positioning
    rasterende = 150,    // page: after the last raster row
    aufrufende = 175,    // after every call of the dispatcher
    einleitung = 200,    // dot-matrix: first in a row (then byte 0); page: before the raster
    grafik = 225,        // dot-matrix: graphics command; page: raster row prefix ("W")
    position = 250,      // dot-matrix: horizontal positioning prefix
    fussspalte = 275,    // dot-matrix: one graphics column of a bar in the lowest band
    kopftext = 300,      // dot-matrix: before each header text
    nachkopf = 325,      // dot-matrix: after the feed that follows the header line
    vorschubfolge = 350, // feed prefix: amount byte; page: vertical move ("Y")
    vorspann = 375,      // dot-matrix: after slot 200; page: before slot 200
    grossschrift = 400,  // dot-matrix: label size 3 only; page: horizontal position ("X")
};

// The label block of label size e: ten geometry bytes, then five unused.
inline constexpr int32 etikettenblock(int16 e) { return 475 + 15 * e; }
inline constexpr int blockwerte = 10;

// A complete file: the last byte read is byte 9 of the block of label size 3.
inline constexpr int mindestlaenge = 530;

}  // namespace treiber
