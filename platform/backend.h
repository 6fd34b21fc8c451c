// What a back end provides: it shows the cell screen and delivers keys.
//
// Chosen at link time: the terminal back end for the program, the scripted one
// for tests (and the Windows console one for Windows builds).
#pragma once

#include <cstdint>
#include <optional>

namespace backend {

// Waits for a key and returns its PC code. Shows the screen first.
std::uint16_t taste_lesen();

// The key that is waiting, left waiting; none when no key is there.
std::optional<std::uint16_t> taste_wartet();

// Shows the screen and waits two seconds.
void pause();

// Brings the screen to the display now (a back end also does it by itself
// before every wait).
void zeigen();

// Ends the display and gives the terminal back as it was. `meldung_zeigen`:
// the screen was never shown (a start-up failure), so the status line text is
// written out plainly instead.
void beenden(bool meldung_zeigen);

}  // namespace backend
