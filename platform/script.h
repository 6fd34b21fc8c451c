// The scripted back end: the program runs without a terminal, keys come from a
// list that a test gives, pauses return at once and are counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace skript {

// A copy of the screen at one moment.
struct Bild {
    Zelle zellen[scr_zeilen][scr_spalten]{};  // empty until a picture is taken: a scenario that never ran shows nothing
    int cursor_x = 1, cursor_y = 1;
};

// A pseudo key in the list: takes a copy of the screen instead of a key.
inline constexpr std::uint16_t foto = 0xFFFF;

extern std::vector<std::uint16_t> tasten;  // the keys still to come, in order
extern std::size_t naechste;               // index of the next key
extern int pausen;                         // two-second pauses so far
extern std::vector<std::string> meldungen; // the status line at each pause, as shown
extern bool beendet;                       // the program gave the display back
extern std::vector<Bild> fotos;
// The status line each time the program showed the screen while it looked
// for a waiting key (as a long job does), when it differed from the one
// before: the progress of long work.
extern std::vector<std::string> zwischenstaende;

// Called when a key is wanted and the list is used up; a test harness ends the
// scenario there. Without it the keys run out as Esc, and a program that still
// waits is stopped.
extern std::function<void()> keine_tasten_mehr;

Bild bild_jetzt();

}  // namespace skript
