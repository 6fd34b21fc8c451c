// Start-up: the start values, the options file, the data path.
#include "haupt/haupt.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "settings/settings.h"
#include "print/print.h"
#include "data/satz.h"


int init(void) {
    int i, geladen;
    strcpy(auftrag.mengest, "000000");
    strcpy(auftrag.artpreis, "000.00");
    strcpy(auftrag.artnummer, "XXXXXX");
    for (i = 0; i < ANZAHL(datenlage.ascii); ++i) strcpy(datenlage.ascii[i], "000000");
    strcpy(auftrag.waest, "XXXXXX");
    auftrag.firma[0] = auftrag.artmenge[0] = '\0';
    // What a rewrite killed in the middle left in the working directory goes
    // first: where a rename cannot replace, the options file itself may wait
    // there under another name for the replace to be finished.
    datei_reste_entfernen(".");
    geladen = optload();
    // The data path of every run starts at the working directory.
    datei_arbeitsverzeichnis(einstellungen.path, PFADRAUM);
    strcpy(einstellungen.ext, "*.*  ");
    auftrag.ean[0] = 0;
    auftrag.g = 0;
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

