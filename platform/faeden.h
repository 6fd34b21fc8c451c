/* Work in parts that run at once, each in a thread of its own, on the hosted
 * systems that have threads; elsewhere one part after the other. The parts
 * must share nothing that one of them writes. */
#ifndef PLATFORM_FAEDEN_H
#define PLATFORM_FAEDEN_H

/* One part of the work: part `teil` of those `kontext` describes. */
typedef void (*Teilarbeit)(void* kontext, int teil);

/* The parts that are worth running at once: the processors, at least 1. */
int faeden_zahl(void);

/* Runs arbeit(kontext, 0) to arbeit(kontext, teile - 1), at once where it can,
 * and returns when every part is done. */
void faeden_teilen(int teile, Teilarbeit arbeit, void* kontext);

#endif
