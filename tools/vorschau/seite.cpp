// The page-printer stream: text at absolute positions, relative moves down,
// and raster rows of single dots at 300 dots per inch. Every parameterised
// command is the driver's prefix, a decimal number and one letter.
#include <algorithm>
#include <cmath>

#include "tools/vorschau/strom.h"

namespace vorschau {

namespace {

constexpr int punkte_je_zoll = seite_punkte_je_zoll;  // as an int: it meets doubles here

struct Seitendrucker {
    Leser leser;
    Blatt blatt;
    // A page printer begins a page with the cursor on the base line of its
    // first line of text, below the top of the text area: the text of the
    // first line stands below that top, where the labels begin, not above it.
    std::int32_t x = 0, y = seite_erste_grundlinie;  // dots; y is the base line of text
    double zeichenbreite = punkte_je_zoll / 10.0;
    bool positioniert = false;

    void gedruckt(const Marke& m) {
        if (positioniert) blatt.letzter_anfang = std::max(blatt.letzter_anfang, m.x);
        positioniert = false;
        blatt.marken.push_back(m);
    }

    Seitendrucker(const Treiber& t, const Strom& strom)
        : leser(t, strom, {slot_teilung, slot_rasterende, slot_aufrufende, slot_einleitung, slot_rasterzeile, slot_senkrecht, slot_vorspann, slot_waagrecht},
                {{slot_seitenende, &t.seitenende}}) {
        pruefe_kernbefehle(t, {{slot_senkrecht, "den Vorschub"}, {slot_waagrecht, "die Positionierung"}, {slot_rasterzeile, "die Grafik"}});
        blatt.art = Art::seite;
        blatt.dpi = punkte_je_zoll;
        blatt.strom = strom;
        blatt.seitenlaenge = static_cast<std::int32_t>(std::lround(t.seitenlaenge / 25.4 * punkte_je_zoll));
        blatt.oberer_rand = seite_oberer_rand;
    }

    // The eject sequence puts out the sheet that got print and starts the next
    // one at its top; on a sheet without print it only goes back to the top.
    void seitenende() {
        if (blatt.marken.size() > blatt.erste_marke.back()) blatt.erste_marke.push_back(blatt.marken.size());
        x = 0;
        y = pixel(static_cast<long long>(blatt.erste_marke.size() - 1) * blatt.seitenlaenge + seite_erste_grundlinie, leser);
    }

    // The pitch is characters per inch; a pitch of 0 or less changes nothing.
    void pitch() {
        long p = leser.zahl('H', "Zeichendichte");
        if (p > 0) zeichenbreite = static_cast<double>(punkte_je_zoll) / static_cast<double>(p);
    }

    // A raster row starts at the left edge of the page and moves the position
    // one dot down.
    void raster() {
        std::size_t an = leser.stelle();
        long bytes = leser.zahl('W', "Rasterzeile");
        if (bytes < 0) leser.fehler("Eine Rasterzeile mit negativer Länge", an);
        std::size_t daten = leser.daten(static_cast<std::size_t>(bytes), "Rasterzeile");
        Marke m{Marke::raster};
        m.y = y;
        y = pixel(static_cast<long long>(y) + 1, leser);
        m.daten = daten;
        m.anzahl = static_cast<std::uint16_t>(bytes);
        m.breite = static_cast<std::int32_t>(8 * bytes);
        m.hoehe = 1;
        if (bytes > 0) blatt.marken.push_back(m);  // from the page's edge: no lane start
    }

    // Text stands on the base line: the glyph rises above the position.
    void zeichen(unsigned char b) {
        Marke m = zeichen_marke(b, zeichenbreite, x, y);
        m.y -= static_cast<std::int32_t>(7 * m.punkt);
        if (b != ' ') gedruckt(m);
        x = pixel(static_cast<long long>(x) + m.breite, leser);
    }

    void lesen() {
        while (!leser.am_ende()) {
            std::size_t an = leser.stelle();
            switch (leser.befehl()) {
                case slot_teilung: pitch(); break;
                case slot_waagrecht:
                    x = static_cast<std::int32_t>(leser.zahl('X', "Positionierung"));
                    positioniert = true;
                    break;
                case slot_senkrecht: y = pixel(y + leser.zahl('Y', "Vorschub"), leser); break;
                case slot_rasterzeile: raster(); break;
                case slot_seitenende: seitenende(); break;
                case 0: {
                    unsigned char b = leser.zeichen();
                    if (!druckbar(b))
                        leser.fehler("Unbekanntes Steuerzeichen " + std::to_string(b) +
                                         ": dieser Druckstrom stammt nicht von dieser Treiberdatei",
                                     an);
                    zeichen(b);
                    break;
                }
                default: break;  // start and end of graphics, end of a call: nothing on paper
            }
        }
    }
};

}  // namespace

Blatt seite_lesen(const Treiber& t, const Strom& strom, const Einstellung& e) {
    Seitendrucker d(t, strom);
    d.lesen();
    // The sheet after the last eject got no print: there is no such page.
    if (d.blatt.erste_marke.size() > 1 && d.blatt.erste_marke.back() == d.blatt.marken.size()) d.blatt.erste_marke.pop_back();
    const Etikettblock& b = t.bloecke[static_cast<std::size_t>(e.etikett)];
    d.blatt.bahnabstand = b.tab0 / 25.4 * punkte_je_zoll;
    d.blatt.reihenabstand = b.zvor / 25.4 * punkte_je_zoll;
    return std::move(d.blatt);
}

}  // namespace vorschau
