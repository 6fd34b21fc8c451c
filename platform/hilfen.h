/* Small helpers of the core and of the platform beneath it: texts into fixed buffers, numbers as
 * decimal text, and 32-bit division that rounds the same on every compiler.
 *
 * The core writes no printf formats: these few functions are all it needs,
 * and they cost a fraction of a formatter's code on the 8086. */
#ifndef PLATFORM_HILFEN_H
#define PLATFORM_HILFEN_H

#include "platform/typen.h"

/* a / b rounded towards zero; the 8086 compiler's own `long` division
 * rounds towards minus infinity for negative operands. */
int32 teile32(int32 a, int32 b);
/* The remainder that belongs to teile32: its sign is the sign of `a`. */
int32 rest32(int32 a, int32 b);

/* `wert` in decimal with a leading "-" when negative, into `ziel` (room for
 * 12 bytes); the number of characters. */
int zahl_text(char* ziel, int32 wert);
/* The same with leading zeros to at least `stellen` characters, the sign
 * counted, as "%0*ld" writes it (`stellen` at most 11). */
int zahl_text_nullen(char* ziel, int32 wert, int stellen);

/* The number of characters of `text` before the first `zeichen` (all of
 * them when there is none): strcspn for one character. */
int laenge_bis(const char* text, int zeichen);
/* The last `zeichen` in `text`, or NULL: strrchr for a character other
 * than the NUL. */
char* letztes_zeichen(const char* text, int zeichen);
/* Copies at most `laenge` bytes of a text and terminates it. */
void kopiere_text(char* ziel, const char* quelle, int laenge);
/* Appends `quelle` to the text in `ziel` (room for `raum` bytes) as far as it
 * fits; the result is always terminated. */
void text_anhaengen(char* ziel, int raum, const char* quelle);
/* The text `muster` with `einsatz` in place of its first "%s", into `ziel`
 * (room for `raum` bytes) as far as it fits: a message is written whole. */
void text_einsetzen(char* ziel, int raum, const char* muster, const char* einsatz);

/* The per cent of the work done: long work shows its progress only when it
 * changes. Set up by prozent_anfangen. */
typedef struct Prozent {
    int zuletzt;
} Prozent;
/* No per cent shown yet. */
void prozent_anfangen(Prozent* p);
/* The per cent of `getan` in `alle` differs from the one of the last call;
 * it is kept in `zuletzt`. */
int prozent_geaendert(Prozent* p, dateipos getan, dateipos alle);
/* A `getan` below which the per cent of `alle` stays `zuletzt`: a caller that
 * counts often asks prozent_geaendert only from there on. */
dateipos prozent_naechstes(const Prozent* p, dateipos alle);

#endif
