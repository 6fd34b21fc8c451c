// Barcode engine: EAN digits and check digit, driver file, label format dialog.
#pragma once

#include <cstdint>
#include <cstdio>

#include "frame/state.h"


void umrech();
void pruef();

// Parity of the six left digits by the first digit: 0 set A (L), 1 set B (G).
extern const int16 paritaet[10][6];

void ddateioeffnen();

// The most bytes one control sequence holds: its length byte counts as signed.
inline constexpr int folge_max = 127;
// The bytes of the control sequence at `adresse` of the open driver file into
// `ziel`, which has room for folge_max; their number (0 without a driver file
// or for an empty slot).
int folge(int32 adresse, unsigned char* ziel);
// Sends the control sequence at `adresse` into the output.
void steuern(int32 adresse);
// The number of bytes `steuern` sends for the sequence at `adresse`.
int folgenlaenge(int32 adresse);
// Changes whenever the sequences of the driver file are read anew: rows made
// with another number may hold other sequences.
std::uint32_t treiberfassung();
void etiparalesen(int32 adresse);
void vorarbeit();

void format();

// Whether `f` is a driver file the renderers can use: it reaches the end of
// the label block of the label size in use, and that block has a module
// width and bytes per module. Reads from the start of `f`. When it is not,
// "Keine gültige Druckerdatei !" is shown and the selection state becomes 2.
bool treiber_pruefen(std::FILE* f);

