// Settings and file handling: options file, selection lists, file commands.
#pragma once

#include <string>

#include "frame/state.h"


void optload();
void optsave();
// Says once, on the status line, that the options file loaded at start-up
// was shorter than its layout or held values outside their ranges.
void optionen_melden();

// Selection lists. `ursprung`: 0 file list, 1 label sizes, 2 field list, 3 outputs.
void auflisten(int16 ursprung);
void dateisuchen();
// The driver files (mask `ext`) of the data path, opened on the driver in use;
// a message where there is none.
void treibersuchen();
void etisuchen();
void schstsuchen();

// File commands.
void filecopy();
// The test of the chosen `dateiname` before a command uses it; an empty
// `dateiname` (after the message) when it may not.
void ueberpruef();
// The same test for a file that is only read (a print).
void ueberpruef_lesbar();
// The file name of a path, as it stands on disk.
std::string letzter_teil(const std::string& name);
// A chosen or typed name as every command takes it: whole, blanks inside it
// included; only the blanks that pad it at the end are cut off.
void name_nehmen(char* name);

// The data path joined to a name with one separator.
void pfad_verbinden(char* ziel, int raum, const char* verzeichnis, const char* name);

