// Test helpers: a PNG read back into grey pixels, a driver file built from
// slots and a label block, and a temporary directory.
#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/vorschau/vorschau.h"

namespace vorschau::test {

struct Grau {
    int breite = 0, hoehe = 0, dpi = 0;
    std::vector<std::uint8_t> px;  // 0 black .. 255 white
    std::uint8_t an(int x, int y) const { return px[static_cast<std::size_t>(y) * breite + x]; }
    bool schwarz(int x, int y) const { return an(x, y) < 128; }
};

inline Grau bild_lesen(const std::string& pfad) {
    png_image bild{};
    bild.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&bild, pfad.c_str())) throw std::runtime_error("kein PNG: " + pfad);
    bild.format = PNG_FORMAT_GRAY;
    Grau g;
    g.breite = static_cast<int>(bild.width);
    g.hoehe = static_cast<int>(bild.height);
    g.px.resize(PNG_IMAGE_SIZE(bild));
    if (!png_image_finish_read(&bild, nullptr, g.px.data(), 0, nullptr)) throw std::runtime_error("PNG kaputt: " + pfad);
    // The resolution: the simplified reader does not give it, the low-level one does.
    std::FILE* f = std::fopen(pfad.c_str(), "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_read_info(png, info);
        g.dpi = static_cast<int>(png_get_x_pixels_per_inch(png, info));
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return g;
}

// A driver file: 530 bytes, the slots by offset (slot_seitenende among them),
// one label block for all sizes, the flags and the page length in mm.
inline std::string treiberdatei(const std::map<int, std::string>& slots, const Etikettblock& b, int merkmale = 0,
                                int seitenlaenge_mm = 0) {
    std::string d(530, '\0');
    d[feld_merkmale] = static_cast<char>(merkmale);
    d[feld_seitenlaenge] = static_cast<char>(seitenlaenge_mm & 0xFF);
    d[feld_seitenlaenge + 1] = static_cast<char>(seitenlaenge_mm >> 8);
    for (const auto& [offset, bytes] : slots) {
        d[static_cast<std::size_t>(offset)] = static_cast<char>(bytes.size());
        d.replace(static_cast<std::size_t>(offset) + 1, bytes.size(), bytes);
    }
    const int w[10] = {b.hoehe, b.hmax, b.breitedruck, b.ab, b.zv, b.druckmax, b.zvor, b.zeiv, b.tab0, b.dm};
    for (std::size_t e = 0; e < 4; ++e)
        for (std::size_t i = 0; i < 10; ++i) d[475 + 15 * e + i] = static_cast<char>(w[i]);
    return d;
}

struct Ordner {
    std::filesystem::path pfad;
    Ordner() {
        std::string muster = (std::filesystem::temp_directory_path() / "vorschauXXXXXX").string();
        if (!mkdtemp(muster.data())) throw std::runtime_error("kein Ordner");
        pfad = muster;
    }
    ~Ordner() { std::filesystem::remove_all(pfad); }
    std::string operator/(const std::string& n) const { return (pfad / n).string(); }
};

inline void schreibe(const std::string& pfad, const std::string& bytes) {
    std::FILE* f = std::fopen(pfad.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace vorschau::test
