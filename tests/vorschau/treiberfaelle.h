// Drivers of the three kinds, for the tests and the benchmark: those of
// beispiel/ (the third of the list is the page printer, as in the program),
// and, where beispiel/ has none, drivers of the same kinds built here.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/vorschau/bildlesen.h"

namespace balko::vorschau::test {

struct Treiberfall {
    std::string name, bytes;
    int drucker;
};
inline void PrintTo(const Treiberfall& f, std::ostream* os) { *os << f.name; }

inline std::string bytes_von(std::initializer_list<int> werte) {
    std::string s;
    for (int v : werte) s += static_cast<char>(v);
    return s;
}

inline std::vector<Treiberfall> eigene_treiber() {
    return {
        {"nadel24", treiberdatei({{25, "\x1bP"}, {50, "\x1b@"}, {100, "\x1bW"}, {125, "\r"}, {200, "\x1bU"},
                                  {225, bytes_von({27, '*', 39})}, {250, "\x1b$"}, {275, bytes_von({255, 255, 0})},
                                  {350, "\x1bJ"}},
                                 {4, 10, 2, 1, 8, 6, 30, 0, 40, 1}),
         0},
        {"nadel9", treiberdatei({{50, "\x1b@"}, {100, "\x1bW"}, {125, "\r"}, {200, "\x1bU"},
                                 {225, bytes_von({27, '*', 5})}, {250, "\x1b$"}, {275, bytes_von({0xF0})},
                                 {350, "\x1bJ"}},
                                {5, 10, 1, 1, 8, 1, 35, 0, 45, 2}),
         1},
        {"seite", treiberdatei({{25, "\x1b(s"}, {150, "\x1b*rB"}, {200, "\x1b*r1A"}, {225, "\x1b*b"},
                                {350, "\x1b*p+"}, {375, "\x1b*t300R"}, {400, "\x1b*p"}},
                               {150, 30, 4, 12, 10, 3, 30, 26, 40, 0}),
         2},
    };
}

inline std::vector<Treiberfall> treiberfaelle() {
    std::vector<std::filesystem::path> beispiele;
    std::filesystem::path ordner = std::filesystem::path(BALKO_QUELLEN) / "beispiel";
    if (std::filesystem::is_directory(ordner))
        for (const auto& e : std::filesystem::directory_iterator(ordner)) {
            std::string endung = e.path().extension().string();
            std::transform(endung.begin(), endung.end(), endung.begin(), ::tolower);
            if (e.is_regular_file() && endung == ".drv") beispiele.push_back(e.path());
        }
    if (beispiele.empty()) return eigene_treiber();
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
        faelle.push_back({name, datei_lesen(beispiele[i].string(), "Treiber"), static_cast<int>(i)});
    }
    return faelle;
}

}  // namespace balko::vorschau::test
