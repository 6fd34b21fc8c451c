// A CSV file of any bytes through its reader, the field choice, the record
// browser and the file print.
// Input: bytes 0-2 the entries moved down for each of the three fields,
// byte 3 the browser's keys and the printer kind; the rest is the file.
#include "fuzz/gemeinsam.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 4) return 0;
    fuzz::start();
    fuzz::schreibe("fuzz.csv", daten + 4, groesse - 4);
    std::vector<std::uint16_t> wahl;
    for (int k = 0; k < 3; ++k) {
        wahl.insert(wahl.end(), daten[k] % 12, TASTE_RUNTER);
        wahl.push_back(TASTE_ENTER);
    }
    fuzz::datei_drucken("fuzz.csv", wahl, daten[3]);
    return 0;
}
