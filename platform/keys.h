/* PC key codes: scan code in the high byte, character in the low byte. All
 * codes lie below 0x8000, so they are `int` constants on every compiler. */
#ifndef PLATFORM_KEYS_H
#define PLATFORM_KEYS_H

#include "platform/typen.h"

#define TASTE_RECHTS 0x4D00
#define TASTE_LINKS 0x4B00
#define TASTE_RUNTER 0x5000
#define TASTE_HOCH 0x4800
#define TASTE_ENTER 0x1C0D
#define TASTE_ESC 0x011B
#define TASTE_BILD_AB 0x5100
#define TASTE_BILD_AUF 0x4900
#define TASTE_RUECK 0x0E08
#define TASTE_POS1 0x4700
#define TASTE_ENDE 0x4F00
#define TASTE_EINFG 0x5200
#define TASTE_ENTF 0x5300
#define TASTE_F1 0x3B00 /* F1-F10 are 0x3B00 to 0x4400 */

/* Scan codes of the printable ASCII characters on the PC's US keyboard, so
 * that a typed character arrives as the code the PC would have delivered. */
extern const unsigned char taste_scan_von_ascii[128];

/* The key code of a typed character (a code page 437 byte). */
uint16 taste_von_zeichen(unsigned char c);

#endif
