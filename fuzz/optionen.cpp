// The options file loader over any bytes, and the main screen drawn from what
// it loaded: nothing may index a table out of bounds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/frame.h"
#include "settings/settings.h"

namespace {
std::string arbeitsordner() {
    static std::string ordner = [] {
        char vorlage[] = "/tmp/balkofuzz-XXXXXX";
        std::string o = ::mkdtemp(vorlage);
        if (::chdir(o.c_str()) != 0) std::abort();
        return o;
    }();
    return ordner;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    arbeitsordner();
    std::FILE* f = std::fopen("druck.opt", "wb");
    if (!f) return 0;
    std::fwrite(daten, 1, groesse, f);
    std::fclose(f);
    balko::s_gewaehlt = 0;
    balko::init();
    if (balko::s_gewaehlt != 2) {
        balko::bildschirm();
        balko::copywrite();
    }
    return 0;
}
