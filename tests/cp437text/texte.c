/* German texts as they read and boxes as they look, in plain literals: the
   build gives the compiler their code page 437 bytes. */
#include "tests/cp437text/texte.h"

// A line comment with a "quote" and an apostrophe's, then a directive.
#define PROBE_ZEILE "Etikettengröße:"

const char* const probe_texte[probe_anzahl] = {
    PROBE_ZEILE,
    "ÄÖÜäöüß",
    "┌─┐│└┘",
    "\x41\101ä1",
    "Länge "
    "Menge",
    "// kein Kommentar /* auch keiner */ é",
};

const char probe_zeichen = 'ß';
