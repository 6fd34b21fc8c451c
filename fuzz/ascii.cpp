// A fixed-width ASCII file of any bytes with any layout, through the record
// browser and the file print.
// Input: bytes 0-13 the seven layout numbers (16 bits each, low byte first:
// start and length of article number, price and quantity, record length),
// byte 14 the browser's keys and the printer kind; the rest is the file.
#include "fuzz/gemeinsam.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 15) return 0;
    fuzz::start();
    fuzz::schreibe("fuzz.txt", daten + 15, groesse - 15);
    for (int i = 0; i < 7; ++i) fuzz::setze(datenlage.ascii[i], static_cast<int16>(daten[2 * i] | daten[2 * i + 1] << 8));
    // PgDn takes the layout as it stands.
    fuzz::datei_drucken("fuzz.txt", {TASTE_BILD_AB}, daten[14]);
    return 0;
}
