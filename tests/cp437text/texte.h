/* Texts written as the core writes them, for the test of cp437text. */
#ifndef TESTS_CP437TEXT_TEXTE_H
#define TESTS_CP437TEXT_TEXTE_H

/* A system header comes first: the 16-bit compiler takes `const` only after one. */
#include <stddef.h>

enum { probe_anzahl = 6 };
extern const char* const probe_texte[probe_anzahl];
extern const char probe_zeichen;

#endif
