// Settings and file handling: options file, selection lists, file commands.
#pragma once

#include "frame/state.h"

namespace balko {

void optload();
void optsave();

// Selection lists. `ursprung`: 0 file list, 1 label sizes, 2 field list, 3 outputs.
void auflisten(int16 ursprung);
void dateisuchen();
void etisuchen();
void schstsuchen();

// File commands.
void filecopy();
void ueberpruef();

// The data path joined to a name with one separator.
void pfad_verbinden(char* ziel, int raum, const char* verzeichnis, const char* name);

}  // namespace balko
