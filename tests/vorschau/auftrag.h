// A print job of the program run in this process, into a file, with the
// keys that leave each of its screens.
#pragma once

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/state.h"
#include "platform/keys.h"
#include "platform/script.h"
#include "print/print.h"
#include "tests/vorschau/treiberfaelle.h"
#include "settings/settings.h"
#include "data/satz.h"
#include "print/ausgabe.h"

namespace vorschau::test {

// The EAN-13 text of twelve digits and their check digit.
inline std::string ean13(const std::string& zwoelf) {
    int summe = 0;
    for (int i = 0; i < 12; ++i) summe += (zwoelf[static_cast<std::size_t>(i)] - '0') * (i % 2 ? 3 : 1);
    return zwoelf + static_cast<char>('0' + (10 - summe % 10) % 10);
}

// A job as the menu runs it: the output is the file, the keys leave every
// screen with PgDn and so take the values that stand in its fields.
struct Auftrag {
    Ordner o;
    std::string treiber = o / "t.drv", strom = o / "druck.dat";

    Auftrag(const Treiberfall& t, int bahnen, int menge_ = 7, int etikett_ = 0) {
        schreibe(treiber, t.bytes);
        std::snprintf(einstellungen.druckerdatei, sizeof einstellungen.druckerdatei, "%s", treiber.c_str());
        einstellungen.drucker = static_cast<int16>(t.drucker);
        einstellungen.etikett = static_cast<int16>(etikett_);
        einstellungen.schnittstelle = 5;
        std::strcpy(auftrag.eanst, "000004");
        std::strcpy(auftrag.eananfangst, "012345");
        std::strcpy(auftrag.firma, "KAESE ");
        std::snprintf(auftrag.etizahlst, sizeof auftrag.etizahlst, "%06d", bahnen);
        std::strcpy(auftrag.waest, "EUR   ");
        std::snprintf(auftrag.mengest, sizeof auftrag.mengest, "%06d", menge_);
        std::strcpy(auftrag.artpreis, "  2.50");
        std::strcpy(auftrag.artnummer, "42    ");
    }

    void lauf(void (*job)(), std::initializer_list<std::uint16_t> tasten) {
        skript::tasten = tasten;
        skript::naechste = 0;
        ausgabe.PRINTER = std::fopen(strom.c_str(), "wb");
        job();
        closeprinter();  // the file print has closed it itself

    }

    // A file print of a fixed-width file: article number (6), price (6),
    // quantity (4), CR LF; the layout as the ASCII layout screen shows it,
    // accepted with PgDn; `preise` the three price fields. The codes of its
    // labels in their order.
    std::vector<std::string> dateidruck(const std::string& preise = "  1.10  2.20  3.30") {
        schreibe(o / "artikel.txt", "   101" + preise.substr(0, 6) + "   2\r\n   202" + preise.substr(6, 6) +
                                        "   1\r\n   303" + preise.substr(12, 6) + "   2\r\n\x1a");
        std::snprintf(einstellungen.dateiname, sizeof einstellungen.dateiname, "%s", (o / "artikel.txt").c_str());
        const char* layout[7] = {"000001", "000006", "000007", "000006", "000013", "000004", "000018"};
        for (int i = 0; i < 7; ++i) std::strcpy(datenlage.ascii[i], layout[i]);
        // Layout screen, record browser (left with Esc), settings screen.
        lauf(barcode, {TASTE_BILD_AB, TASTE_ESC, TASTE_BILD_AB});
        return {ean13("401234500101"), ean13("401234500101"), ean13("401234500202"), ean13("401234500303"),
                ean13("401234500303")};
    }
};

}  // namespace vorschau::test
