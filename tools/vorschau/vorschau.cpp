#include <cmath>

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

Blatt lesen_als(Art art, const Treiber& t, const std::string& strom, const Einstellung& e) {
    Blatt b = art == Art::seite ? seite_lesen(t, strom, e) : nadel_lesen(t, strom, e);
    if (b.marken.empty()) throw Fehler("Der Druckstrom bringt nichts aufs Papier");
    b.bahnen = e.bahnen > 0 ? e.bahnen : bedruckte_bahnen(b);
    return b;
}

}  // namespace

Blatt lesen(const Treiber& t, const std::string& strom, const Einstellung& e) {
    if (e.etikett < 0 || e.etikett > 3) throw Fehler("Die Etikettengröße ist 0, 1, 2 oder 3");
    if (strom.empty()) throw Fehler("Der Druckstrom ist leer");
    if (strom.size() > 0xFFFFFFFFu) throw Fehler("Der Druckstrom ist größer als 4 GB");
    if (e.art != Art::erkennen) return lesen_als(e.art, t, strom, e);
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
    std::string strom = datei_lesen(stromdatei, "Der Druckstrom");
    Blatt b = lesen(t, strom, e);
    return {png_schreiben(b, bilddatei), {}};
}

}  // namespace vorschau
