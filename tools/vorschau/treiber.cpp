// The driver file, read at the same fixed offsets as the program reads it.
#include <algorithm>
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
    return {w(blockwert_hoehe), w(blockwert_hmax), w(blockwert_breitedruck), w(blockwert_ab), w(blockwert_zv),
            w(blockwert_druckmax), w(blockwert_zvor), w(blockwert_zeiv), w(blockwert_tab0), w(blockwert_dm)};
}

}  // namespace

Treiber treiber_aus(const std::string& bytes) {
    // The program reads up to offset 529; a shorter file gives it bytes of 255
    // and -1 that no label was designed with, so such a file is refused here.
    if (bytes.size() < static_cast<std::size_t>(treiber_mindestlaenge))
        throw Fehler("Treiberdatei zu kurz: " + std::to_string(bytes.size()) + " Bytes, eine Treiberdatei hat mindestens " +
                     std::to_string(treiber_mindestlaenge));
    Treiber t;
    for (int offset = treiber_erster_slot; offset <= treiber_letzter_slot; offset += treiber_slotabstand)
        t.slots[static_cast<std::size_t>(offset / treiber_slotabstand)] = slot_aus(bytes, static_cast<std::size_t>(offset));
    for (int e = 0; e < treiber_etikettgroessen; ++e)
        t.bloecke[static_cast<std::size_t>(e)] = block_aus(bytes, static_cast<std::size_t>(TREIBER_BLOCK(e)));
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.data());
    t.eine_stelle = (u[feld_merkmale] & merkmal_eine_stelle) != 0;
    if (int w = TREIBER_WORT(u, feld_zeilenbreite)) t.zeilenbreite = w;
    if (int w = TREIBER_WORT(u, feld_seitenlaenge)) t.seitenlaenge = w;
    t.druckerart = TREIBER_WORT(u, feld_druckerart);
    if (int w = TREIBER_WORT(u, feld_aufloesung)) t.aufloesung = w;
    std::copy(u + feld_maske, u + feld_maske + maske_felder, t.maske.begin());
    if (std::string ende = slot_aus(bytes, slot_seitenende); !ende.empty()) t.seitenende = ende;
    return t;
}

Fehler datei_fehler(const char* was, const std::string& pfad, const char* wie) {
    return Fehler(std::string(was) + " „" + pfad + "“ lässt sich nicht " + wie);
}

std::string datei_lesen(const std::string& pfad, const char* was) {
    std::ifstream f(pfad, std::ios::binary);
    if (!f) throw datei_fehler(was, pfad, "öffnen");
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) throw datei_fehler(was, pfad, "lesen");
    return s;
}

Treiber treiber_lesen(const std::string& pfad) { return treiber_aus(datei_lesen(pfad, "Die Treiberdatei")); }

}  // namespace vorschau
