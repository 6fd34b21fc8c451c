#include <cmath>
#include <cstdio>
#include <map>

#include "tools/vorschau/stromdatei.h"
#include "tools/vorschau/vorschau.h"

namespace vorschau {

namespace {

// Without a lane count, as many as reach the last lane start in use. Lane
// starts are truncated to printer units and so lie a little short of the
// true pitch.
int bedruckte_bahnen(const Blatt& b) {
    if (b.bahnabstand < 1) return 1;
    return static_cast<int>(std::floor(b.letzter_anfang / b.bahnabstand + 0.05)) + 1;
}

Blatt lesen_als(Art art, const Treiber& t, const Strom& strom, const Einstellung& e) {
    Blatt b = art == Art::etikett ? etikett_lesen(t, strom, e)
              : art == Art::seite ? seite_lesen(t, strom, e)
                                  : nadel_lesen(t, strom, e);
    if (b.marken.empty()) throw Fehler("Der Druckstrom bringt nichts aufs Papier");
    b.bahnen = e.bahnen > 0 ? e.bahnen : bedruckte_bahnen(b);
    return b;
}

// What a dot-matrix printer does with the control codes it acts on; the upper
// copies 0x80 to 0x9F do the same.
struct Steuerwirkung {
    unsigned char byte;
    const char* wirkung;
};
constexpr Steuerwirkung steuerwirkungen[] = {
    {0x07, "Klingel"},         {0x08, "Rückschritt"},         {0x09, "Tabulator"},
    {0x0A, "Zeilenvorschub"},  {0x0B, "vertikaler Tabulator"}, {0x0C, "Seitenvorschub"},
    {0x0D, "Wagenrücklauf"},   {0x0E, "Breitschrift"},         {0x0F, "Schmalschrift"},
    {0x11, "Drucker ein"},     {0x12, "Schmalschrift aus"},    {0x13, "Drucker aus"},
    {0x14, "Breitschrift aus"}, {0x18, "Zeile löschen"},        {0x7F, "Zeichen löschen"},
};

std::string steuerzeichen_name(unsigned char b) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", b);
    std::string name = std::to_string(b) + " (" + hex;
    for (const Steuerwirkung& w : steuerwirkungen)
        if (w.byte == (b == 0x7F ? b : (b & 0x7F))) name += std::string(", ") + w.wirkung;
    return name + ")";
}

constexpr std::size_t genannte_stellen = 8;

}  // namespace

std::vector<std::string> steuerzeichen_warnungen(const Blatt& b) {
    std::vector<unsigned char> reihenfolge;
    std::map<unsigned char, std::vector<std::size_t>> stellen;
    for (std::size_t an : b.steuerzeichen) {
        auto byte = static_cast<unsigned char>(b.strom.bytes[an]);
        if (stellen[byte].empty()) reihenfolge.push_back(byte);
        stellen[byte].push_back(an);
    }
    std::vector<std::string> warnungen;
    for (unsigned char byte : reihenfolge) {
        const std::vector<std::size_t>& hier = stellen[byte];
        std::string w = "Steuerzeichen " + steuerzeichen_name(byte) + ", das die Treiberdatei nicht meint: " +
                        std::to_string(hier.size()) + "-mal, an Byte ";
        for (std::size_t i = 0; i < hier.size() && i < genannte_stellen; ++i) w += (i ? ", " : "") + std::to_string(hier[i]);
        if (hier.size() > genannte_stellen) w += ", …";
        warnungen.push_back(w + " des Druckstroms; was der Drucker damit tut, zeigt das Bild nicht");
    }
    return warnungen;
}

Blatt lesen(const Treiber& t, const Strom& strom, const Einstellung& e) {
    if (e.etikett < 0 || e.etikett > 3) throw Fehler("Die Etikettengröße ist 0, 1, 2 oder 3");
    if (strom.bytes.empty()) throw Fehler("Der Druckstrom ist leer");
    if (e.art != Art::erkennen) return lesen_als(e.art, t, strom, e);
    // Its patterns are the driver's own: no other kind reads such a stream.
    if (t.druckerart == druckerart_etikett) return lesen_als(Art::etikett, t, strom, e);
    // Each kind's commands refuse the other kind's stream; the kind that reads
    // it without fault is the one it was written for.
    std::string nadel_fehler, seite_fehler;
    Blatt nadel, seite;
    try {
        nadel = lesen_als(Art::nadel, t, strom, e);
    } catch (const Fehler& f) {
        nadel_fehler = f.what();
    }
    try {
        seite = lesen_als(Art::seite, t, strom, e);
    } catch (const Fehler& f) {
        seite_fehler = f.what();
    }
    if (nadel_fehler.empty() && seite_fehler.empty())
        throw Fehler("Der Druckstrom passt zu Nadel- und Seitendrucker: bitte --nadel oder --seite angeben");
    if (nadel_fehler.empty()) return nadel;
    if (seite_fehler.empty()) return seite;
    throw Fehler("Der Druckstrom passt nicht zu dieser Treiberdatei.\n  Als Nadeldrucker: " + nadel_fehler +
                 "\n  Als Seitendrucker: " + seite_fehler);
}

Lauf vorschau(const std::string& treiberdatei, const std::string& stromdatei, const std::string& bilddatei,
              const Einstellung& e) {
    Treiber t = treiber_lesen(treiberdatei);
    Stromdatei strom(stromdatei);
    Blatt b = lesen(t, strom.strom(), e);
    return {png_schreiben(b, bilddatei), steuerzeichen_warnungen(b)};
}

}  // namespace vorschau
