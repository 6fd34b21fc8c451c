// Start-up: the start values, the options file, the data path.
#include "haupt/haupt.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "print/print.h"
#include "data/data.h"

int init(void) {
    int geladen;
    auftrag_anfangen();
    ascii_anfangen();
    // What a rewrite killed in the middle left in the working directory goes
    // first: where a rename cannot replace, the options file itself may wait
    // there under another name for the replace to be finished.
    datei_reste_entfernen(".");
    geladen = optload();
    // The data path of every run starts at the working directory.
    einstellungen_anfangen();
    return geladen;
}

int programm(void) {
    if (!init()) {
        anzeige_beenden(1);
        return 1;
    }
    hauptbild();
    optionen_melden();
    menue();
    anzeige_beenden(0);
    return 0;
}

