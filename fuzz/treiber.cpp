// A driver file of any bytes, a direct entry printed with it: both renderers,
// every label size, one to ten lanes, and the shorter last row.
// Input: byte 0 the printer kind (bit 0) and label size (bits 1-2), byte 1
// the lanes, byte 2 the quantity; the rest is the driver file.
#include "fuzz/gemeinsam.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 3) return 0;
    fuzz::start();
    fuzz::schreibe("fuzz.drv", daten + 3, groesse - 3);
    std::strcpy(einstellungen.druckerdatei, "fuzz.drv");
    einstellungen.drucker = static_cast<int16>(1 + (daten[0] & 1));
    einstellungen.etikett = static_cast<int16>((daten[0] >> 1) & 3);
    fuzz::setze(auftrag.eanst, 4);
    fuzz::setze(auftrag.eananfangst, 12345);
    fuzz::setze(auftrag.etizahlst, 1 + daten[1] % 10);
    fuzz::setze(auftrag.mengest, daten[2] % 32);
    std::strcpy(auftrag.artnummer, "000042");
    fuzz::tasten({TASTE_BILD_AB, TASTE_BILD_AB});
    fuzz::lauf([] {
        fuzz::drucker_oeffnen();
        direkt();
        closeprinter();
    });
    return 0;
}
