// Start-up: the start values, the options file, the data path.
#include <cstring>

#include "frame/frame.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "settings/settings.h"


void init() {
    std::strcpy(mengest, "000000");
    std::strcpy(artpreis, "000.00");
    std::strcpy(artnummer, "XXXXXX");
    for (char* wert : ascii_werte) std::strcpy(wert, "000000");
    std::strcpy(waest, "XXXXXX");
    std::strcpy(tab0st, "000000");
    std::strcpy(zvorst, "000000");
    firma[0] = artmenge[0] = '\0';
    optload();
    // The data path of every run starts at the working directory.
    datei_arbeitsverzeichnis(path, PFADRAUM);
    // What a rewrite killed in the middle left there goes now.
    datei_reste_entfernen(path);
    std::strcpy(ext, "*.*  ");
    ean[0] = 0;
    g = 0;
}

int programm() {
    init();
    if (s_gewaehlt == 2) {
        anzeige_beenden(true);
        return 1;
    }
    bildschirm();
    copywrite();
    optionen_melden();
    menue();
    anzeige_beenden(false);
    return 0;
}

