/* What a back end provides: it shows the cell screen and delivers keys.
 *
 * Chosen at link time: the terminal back end for the program, the scripted one
 * for tests (and the Windows console one for Windows builds). */
#ifndef PLATFORM_BACKEND_H
#define PLATFORM_BACKEND_H

#include "platform/typen.h"

/* Waits for a key and returns its PC code. Shows the screen first. */
uint16 anzeige_taste_lesen(void);

/* 1 and the key in `taste` when one is waiting (it is left waiting); 0 when
 * none is there. */
int anzeige_taste_wartet(uint16* taste);

/* Shows the screen and waits two seconds. */
void anzeige_pause(void);

/* Brings the screen to the display now (a back end also does it by itself
 * before every wait). */
void anzeige_zeigen(void);

/* Ends the display and gives the terminal back as it was. `meldung_zeigen`:
 * the screen was never shown (a start-up failure), so the status line text is
 * written out plainly instead. */
void anzeige_beenden(int meldung_zeigen);

#endif
