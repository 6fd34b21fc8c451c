/* Why a write failed, in the words the user reads wherever a file is
 * written: the options, a copy, a sort. */
#ifndef FRAME_DATEIFEHLER_H
#define FRAME_DATEIFEHLER_H

#include "platform/typen.h"

/* The German reason of the Dateifehler `fehler` (platform/files.h), in code
 * page 437; a general one for an error the user can do nothing about. */
const char* dateifehler_grund(int fehler);
/* "<anfang><grund> !" into `ziel` of `raum` bytes, cut to fit: the form of
 * every failure that gives its reason ("Nicht gespeichert: ..."). */
void fehlschlag_text(char* ziel, int raum, const char* anfang, const char* grund);

#endif
