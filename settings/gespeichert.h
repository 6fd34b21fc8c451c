// What the options file keeps of the folders beside settings/: each of them
// defines its part in its own folder, and the options file reads and writes
// the fields through these tables in the file's order.
#ifndef SETTINGS_GESPEICHERT_H
#define SETTINGS_GESPEICHERT_H

#include "platform/typen.h"

enum { auftrag_gespeichert_zahl = 8, ascii_gespeichert_zahl = 7 };
// The job's stored texts (print/): country and company number, text, lanes,
// quantity, price, article number, currency.
extern char* const auftrag_gespeichert[auftrag_gespeichert_zahl];
// The typed layout of an ASCII file (data/): its seven values, top to bottom.
extern char* const ascii_gespeichert[ascii_gespeichert_zahl];

// print/: the job takes the texts just read from the options file (the lanes
// become a number).
void auftrag_geladen(void);
// print/: the job's texts as they are stored: a price longer than the sample
// prices is offered empty.
void auftrag_zum_speichern(void);

#endif
