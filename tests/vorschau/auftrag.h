// A print job of the program run in this process, into a file, with the
// keys that leave each of its screens.
#pragma once

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "frame/state.h"
#include "platform/keys.h"
#include "platform/script.h"
#include "print/print.h"
#include "tests/vorschau/treiberfaelle.h"

namespace vorschau::test {

// A job as the menu runs it: the output is the file, the keys leave every
// screen with PgDn and so take the values that stand in its fields.
struct Auftrag {
    Ordner o;
    std::string treiber = o / "t.drv", strom = o / "druck.dat";

    Auftrag(const Treiberfall& t, int bahnen, int menge_ = 7, int etikett_ = 0) {
        schreibe(treiber, t.bytes);
        std::snprintf(druckerdatei, sizeof druckerdatei, "%s", treiber.c_str());
        drucker = static_cast<int16>(t.drucker);
        etikett = static_cast<int16>(etikett_);
        schnittstelle = 5;
        std::strcpy(eanst, "000004");
        std::strcpy(eananfangst, "012345");
        std::strcpy(firma, "KAESE ");
        std::snprintf(etizahlst, sizeof etizahlst, "%06d", bahnen);
        std::strcpy(waest, "EUR   ");
        std::snprintf(mengest, sizeof mengest, "%06d", menge_);
        std::strcpy(artpreis, "  2.50");
        std::strcpy(artnummer, "42    ");
    }

    void lauf(void (*job)(), std::initializer_list<std::uint16_t> tasten) {
        skript::tasten = tasten;
        skript::naechste = 0;
        PRINTER = std::fopen(strom.c_str(), "wb");
        job();
        closeprinter();  // the file print has closed it itself

    }
};

}  // namespace vorschau::test
