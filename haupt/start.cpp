// Start-up: the start values, the options file, the data path.
#include "haupt/haupt.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "settings/settings.h"


int init(void) {
    int i, geladen;
    strcpy(mengest, "000000");
    strcpy(artpreis, "000.00");
    strcpy(artnummer, "XXXXXX");
    for (i = 0; i < ANZAHL(ascii_werte); ++i) strcpy(ascii_werte[i], "000000");
    strcpy(waest, "XXXXXX");
    firma[0] = artmenge[0] = '\0';
    // What a rewrite killed in the middle left in the working directory goes
    // first: where a rename cannot replace, the options file itself may wait
    // there under another name for the replace to be finished.
    datei_reste_entfernen(".");
    geladen = optload();
    // The data path of every run starts at the working directory.
    datei_arbeitsverzeichnis(einstellungen.path, PFADRAUM);
    strcpy(ext, "*.*  ");
    ean[0] = 0;
    g = 0;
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

