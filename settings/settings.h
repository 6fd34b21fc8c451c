// Settings and file handling: options file, selection lists, file commands.
#ifndef SETTINGS_SETTINGS_H
#define SETTINGS_SETTINGS_H

#include "frame/state.h"


// Reads the options file; 0 when it cannot be opened (the status line says so).
int optload(void);
void optsave(void);
// Says once, on the status line, that the options file loaded at start-up
// was shorter than its layout or held values outside their ranges.
void optionen_melden(void);

// Selection lists. `ursprung`: 0 file list, 1 label sizes, 2 field list, 3 outputs.
void auflisten(int16 ursprung);
void dateisuchen(void);
// The driver files (mask `ext`) of the data path, opened on the driver in use;
// a message where there is none.
void treibersuchen(void);
void etisuchen(void);
void schstsuchen(void);

// File commands.
void filecopy(void);
// The test of the chosen `dateiname` before a command uses it; an empty
// `dateiname` (after the message) when it may not.
void ueberpruef(void);
// The same test for a file that is only read (a print).
void ueberpruef_lesbar(void);
// The file name of a path, as it stands on disk, into `ziel` (room for `raum`).
void letzter_teil(const char* name, char* ziel, int raum);
// A chosen or typed name as every command takes it: whole, blanks inside it
// included; only the blanks that pad it at the end are cut off.
void name_nehmen(char* name);

// The data path joined to a name with one separator.
void pfad_verbinden(char* ziel, int raum, const char* verzeichnis, const char* name);

#endif
