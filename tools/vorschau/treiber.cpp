// The driver file, read at the same fixed offsets as the program reads it.
#include <fstream>
#include <iterator>

#include "tools/vorschau/vorschau.h"

namespace vorschau {

namespace {

int byte_an(const std::string& b, std::size_t i) { return static_cast<unsigned char>(b[i]); }

// A slot: a length byte read as signed (0 and 128 and above send nothing),
// then that many bytes. A length above the slot's room of 24 runs on into the
// next slot, as the program sends it; a file of full length holds them all.
std::string slot_aus(const std::string& b, std::size_t offset) {
    int laenge = byte_an(b, offset);
    if (laenge == 0 || laenge >= 128) return {};
    return b.substr(offset + 1, static_cast<std::size_t>(laenge));
}

Etikettblock block_aus(const std::string& b, std::size_t offset) {
    auto w = [&](std::size_t i) { return byte_an(b, offset + i); };
    return {w(0), w(1), w(2), w(3), w(4), w(5), w(6), w(7), w(8), w(9)};
}

}  // namespace

Treiber treiber_aus(const std::string& bytes) {
    // The program reads up to offset 529; a shorter file gives it bytes of 255
    // and -1 that no label was designed with, so such a file is refused here.
    if (bytes.size() < treiber_mindestlaenge)
        throw Fehler("Treiberdatei zu kurz: " + std::to_string(bytes.size()) + " Bytes, eine Treiberdatei hat mindestens " +
                     std::to_string(treiber_mindestlaenge));
    Treiber t;
    for (int offset = 25; offset <= 400; offset += 25)
        t.slots[static_cast<std::size_t>(offset / 25)] = slot_aus(bytes, static_cast<std::size_t>(offset));
    for (std::size_t e = 0; e < 4; ++e) t.bloecke[e] = block_aus(bytes, 475 + 15 * e);
    return t;
}

std::string datei_lesen(const std::string& pfad, const char* was) {
    std::ifstream f(pfad, std::ios::binary);
    if (!f) throw Fehler(std::string(was) + " „" + pfad + "“ lässt sich nicht öffnen");
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) throw Fehler(std::string(was) + " „" + pfad + "“ lässt sich nicht lesen");
    return s;
}

Treiber treiber_lesen(const std::string& pfad) { return treiber_aus(datei_lesen(pfad, "Die Treiberdatei")); }

}  // namespace vorschau
