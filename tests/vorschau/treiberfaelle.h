// The sample drivers of beispiel/, for the tests and the benchmark, in the
// order of the program's list: the third is the page printer's, and the
// label printers' name their kind.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/vorschau/bildlesen.h"

namespace vorschau::test {

struct Treiberfall {
    std::string name, bytes;
    int drucker;
    int zwei_bahnen = 0;  // a label size that takes two lanes
};
// GoogleTest finds this by argument-dependent lookup and shows the name instead of dumping the
// object's raw bytes.
inline void PrintTo(const Treiberfall& f, std::ostream* os) { *os << f.name; }

inline std::vector<Treiberfall> treiberfaelle() {
    std::vector<std::filesystem::path> beispiele;
    std::filesystem::path ordner = std::filesystem::path(BALKO_QUELLEN) / "beispiel";
    if (std::filesystem::is_directory(ordner))
        for (const auto& e : std::filesystem::directory_iterator(ordner)) {
            std::string endung = e.path().extension().string();
            std::transform(endung.begin(), endung.end(), endung.begin(), ::tolower);
            if (e.is_regular_file() && endung == ".drv") beispiele.push_back(e.path());
        }
    std::sort(beispiele.begin(), beispiele.end(), [](const std::filesystem::path& a, const std::filesystem::path& b) {
        std::string x = a.filename().string(), y = b.filename().string();
        std::transform(x.begin(), x.end(), x.begin(), ::tolower);
        std::transform(y.begin(), y.end(), y.begin(), ::tolower);
        return x < y;
    });
    std::vector<Treiberfall> faelle;
    for (std::size_t i = 0; i < beispiele.size(); ++i) {
        std::string name = beispiele[i].stem().string();
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        Treiberfall f{name, datei_lesen(beispiele[i].string(), "Treiber"), static_cast<int>(i)};
        if (treiber_aus(f.bytes).druckerart == druckerart_etikett) f.zwei_bahnen = 1;
        faelle.push_back(f);
    }
    return faelle;
}

}  // namespace vorschau::test
