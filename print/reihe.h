// What the dispatcher, the renderers and the jobs share about one label row.
#pragma once

#include "frame/state.h"

namespace balko {

// Lane and row pitch from the millimetres of the label block into the units
// of the printer kind and mode; the row pitch less what the renderer
// advances by itself. Starts from the stored millimetres every time.
void umrechnen();

// Renders the `etizahl` queued lanes with the renderer of the printer kind.
void reihe_drucken();

// The final feed of a dot-matrix row of `bahnen` lanes, in converted units:
// the row pitch less the extra steps that label size 3 takes before each
// lane's digits.
int schlussvorschub(int16 bahnen);

// One feed of any size: amounts above 255 go out as several feeds.
void vorschub_um(int betrag);

// The checks of a job, run once after `vorarbeit` and before anything is
// sent: lanes 1-10, a row pitch that leaves no negative final feed, and a
// page-printer row that fits the row buffer. A failed check shows its message
// and sets `s_gewaehlt` to 2.
bool druck_moeglich();

// The numbers of the code (country, company, article): a message and
// `s_gewaehlt` 2 when they do not fit.
bool nummern_moeglich();

// Lanes the row buffer of the page printer holds, and its cells.
inline constexpr int rasterzellen = 5000;
inline constexpr int rasterzeile_max = 3001;

}  // namespace balko
