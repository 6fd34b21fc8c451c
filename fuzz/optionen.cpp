// The options file loader over any bytes, and the main screen drawn from what
// it loaded: nothing may index a table out of bounds.
#include <cstdint>
#include <cstdio>

#include "fuzz/gemeinsam.h"
#include "haupt/haupt.h"
#include "settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    fuzz::arbeitsordner();
    std::FILE* f = std::fopen("druck.opt", "wb");
    if (!f) return 0;
    std::fwrite(daten, 1, groesse, f);
    std::fclose(f);
    if (init()) {
        bildschirm();
        copywrite();
    }
    fuzz::aufzeichnungen_freigeben();
    return 0;
}
