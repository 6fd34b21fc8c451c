// Drawing the sheet into a PNG picture, a strip of rows at a time, so that the
// stream of a long job needs no picture of its full length in memory.
#include <png.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tools/vorschau/rahmen.h"
#include "tools/vorschau/schrift.h"
#include "tools/vorschau/stromdatei.h"

namespace vorschau {

namespace {

// Palette: paper, the faint label edges, ink, the end of a page's paper.
enum : std::uint8_t { PAPIER = 0, RAND = 1, TINTE = 2, SEITENENDE = 3 };
constexpr png_color palette[] = {{255, 255, 255}, {176, 200, 240}, {0, 0, 0}, {255, 80, 80}};
constexpr int streifenhoehe = 256;
// One strip of picture rows, in sheet coordinates, one byte per pixel.
struct Streifen {
    const Rahmen& r;
    std::int32_t y0 = 0, zeilen = 0;
    std::vector<std::uint8_t> px;

    explicit Streifen(const Rahmen& rahmen) : r(rahmen), px(static_cast<std::size_t>(rahmen.breite) * streifenhoehe) {}

    void flaeche(std::int64_t x0, std::int64_t y_0, std::int64_t x1, std::int64_t y1, std::uint8_t farbe) {
        x0 = std::max<std::int64_t>(x0 - r.links, 0);
        x1 = std::min<std::int64_t>(x1 - r.links, r.breite);
        y_0 = std::max<std::int64_t>(y_0, y0);
        y1 = std::min<std::int64_t>(y1, y0 + zeilen);
        for (std::int64_t y = y_0; y < y1; ++y) {
            auto zeile = px.begin() + (y - y0) * r.breite;
            if (x0 < x1) std::fill(zeile + x0, zeile + x1, farbe);
        }
    }
};

// Each column as runs of neighbouring pins: a bar is one run. A column's
// bytes (one or three) are taken as one word with the top pin highest, so
// that a run is found by counting bits rather than pin by pin.
void spalten_zeichnen(Streifen& s, const Blatt& b, const Marke& m) {
    const auto* daten = reinterpret_cast<const unsigned char*>(b.strom.bytes.data()) + m.daten;
    int nadeln = 8 * b.spaltenbytes;
    auto nadel = [&](int n) { return static_cast<std::int64_t>(n * b.nadelhoehe); };
    for (std::uint32_t i = 0; i < m.anzahl; ++i, daten += b.spaltenbytes) {
        std::uint32_t rest = 0;
        for (int k = 0; k < b.spaltenbytes; ++k) rest = rest << 8 | daten[k];
        if (rest == 0) continue;
        rest <<= 32 - nadeln;
        auto x0 = m.x + static_cast<std::int64_t>(i * b.spaltenbreite);
        auto x1 = m.x + static_cast<std::int64_t>((i + 1) * b.spaltenbreite);
        for (int n = 0; rest != 0;) {
            int frei = std::countl_zero(rest);
            rest <<= frei;
            n += frei;
            int lauf = std::countl_one(rest);
            s.flaeche(x0, m.y + nadel(n), x1, m.y + nadel(n + lauf), TINTE);
            n += lauf;
            rest = lauf == 32 ? 0 : rest << lauf;
        }
    }
}

// A raster row is one picture row: its set bits go straight into it.
void raster_zeichnen(Streifen& s, const Blatt& b, const Marke& m) {
    if (m.y < s.y0 || m.y >= s.y0 + s.zeilen) return;
    const auto* daten = reinterpret_cast<const unsigned char*>(b.strom.bytes.data()) + m.daten;
    std::uint8_t* zeile = s.px.data() + static_cast<std::size_t>(m.y - s.y0) * s.r.breite;
    std::int64_t x0 = std::int64_t{m.x} - s.r.links;
    for (std::uint32_t i = 0; i < m.anzahl; ++i) {
        if (daten[i] == 0) continue;
        for (int bit = 0; bit < 8; ++bit) {
            std::int64_t x = x0 + 8 * std::int64_t{i} + bit;
            if ((daten[i] & (0x80 >> bit)) && x >= 0 && x < s.r.breite) zeile[x] = TINTE;
        }
    }
}

void zeichen_zeichnen(Streifen& s, const Marke& m) {
    const std::uint8_t* g = glyphe(m.zeichen_byte);
    auto stelle = [&](int punkte, std::int32_t von) { return von + static_cast<std::int64_t>(std::lround(punkte * m.punkt)); };
    for (int spalte = 0; spalte < 5; ++spalte)
        for (int zeile = 0; zeile < 7; ++zeile)
            if (g[spalte] & (1 << zeile))
                s.flaeche(stelle(spalte, m.x), stelle(zeile, m.y), std::max(stelle(spalte + 1, m.x), stelle(spalte, m.x) + 1),
                          std::max(stelle(zeile + 1, m.y), stelle(zeile, m.y) + 1), TINTE);
}

void marke_zeichnen(Streifen& s, const Blatt& b, const Marke& m) {
    switch (m.typ) {
        case Marke::spalten: spalten_zeichnen(s, b, m); break;
        case Marke::raster: raster_zeichnen(s, b, m); break;
        case Marke::zeichen: zeichen_zeichnen(s, m); break;
        case Marke::flaeche: s.flaeche(m.x, m.y, std::int64_t{m.x} + m.breite, std::int64_t{m.y} + m.hoehe, TINTE); break;
    }
}

// The edges between labels: a faint line on every lane and row boundary of
// each page's rows.
void raender_zeichnen(Streifen& s, const Blatt& b, const Seitenreihen& seite) {
    if (seite.reihen == 0 || b.bahnabstand < 1) return;
    int dicke = std::max(1, b.dpi / 150);
    std::int64_t unten = seite.unten(b);
    if (seite.anfang - dicke > s.y0 + s.zeilen || unten + dicke < s.y0) return;
    auto rechts = static_cast<std::int64_t>(std::lround(b.bahnen * b.bahnabstand));
    for (int g = 0; g <= b.bahnen; ++g) {
        auto x = static_cast<std::int64_t>(std::lround(g * b.bahnabstand));
        s.flaeche(x - dicke / 2, seite.anfang, x - dicke / 2 + dicke, unten + 1, RAND);
    }
    // Only the row edges that can reach into the strip: the one page of a
    // dot-matrix job holds all its rows, and looking at each of them for
    // every strip made the time grow with the square of the job's length.
    std::int64_t von = 0, bis = seite.reihen;
    if (b.reihenabstand >= 1) {
        von = std::max<std::int64_t>(0, static_cast<std::int64_t>(
                                            std::floor((s.y0 - dicke - seite.anfang) / b.reihenabstand)));
        bis = std::min<std::int64_t>(bis, static_cast<std::int64_t>(std::ceil(
                                              (s.y0 + s.zeilen + dicke - seite.anfang) / b.reihenabstand)));
    }
    for (std::int64_t z = von; z <= bis; ++z) {
        auto y = seite.anfang + static_cast<std::int64_t>(std::lround(static_cast<double>(z) * b.reihenabstand));
        s.flaeche(0, y - dicke / 2, rechts + 1, y - dicke / 2 + dicke, RAND);
    }
}

// Where a sheet of paper ends, a line across the whole picture: print below
// it is not on that sheet.
void seitenenden_zeichnen(Streifen& s, const Blatt& b) {
    if (b.seitenlaenge <= 0) return;
    int dicke = std::max(2, b.dpi / 100);
    std::int64_t erste = (std::int64_t{s.y0} + b.oberer_rand) / b.seitenlaenge - 1;
    for (std::int64_t i = std::max<std::int64_t>(erste, 0);; ++i) {
        std::int64_t y = seitenende(b, static_cast<std::size_t>(i));
        if (y - dicke > s.y0 + s.zeilen) break;
        s.flaeche(s.r.links, y - dicke / 2, std::int64_t{s.r.links} + s.r.breite, y - dicke / 2 + dicke, SEITENENDE);
    }
}

struct PngDatei {
    std::FILE* f = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngDatei() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (f) std::fclose(f);
    }
};

// libpng's own texts are English: the message says in German what failed.
void png_fehler(png_structp png, png_const_charp) {
    *static_cast<bool*>(png_get_error_ptr(png)) = true;
    png_longjmp(png, 1);
}
void png_warnung(png_structp, png_const_charp) {}

// Packs four pixels of two bits into each byte, the first pixel highest.
// Most of a picture is paper: eight pixels of it at once are two zero bytes.
void packen(const std::uint8_t* px, std::int32_t n, std::vector<png_byte>& zeile) {
    std::int32_t voll = n / 4;
    png_byte* z = zeile.data();
    std::int32_t i = 0;
    for (; i + 2 <= voll; i += 2, px += 8) {
        std::uint64_t acht;
        std::memcpy(&acht, px, sizeof acht);
        if (acht == 0) {
            z[i] = z[i + 1] = 0;
            continue;
        }
        z[i] = static_cast<png_byte>(px[0] << 6 | px[1] << 4 | px[2] << 2 | px[3]);
        z[i + 1] = static_cast<png_byte>(px[4] << 6 | px[5] << 4 | px[6] << 2 | px[7]);
    }
    for (; i < voll; ++i, px += 4) z[i] = static_cast<png_byte>(px[0] << 6 | px[1] << 4 | px[2] << 2 | px[3]);
    if (n % 4 == 0) return;
    png_byte rest = 0;
    for (std::int32_t j = 0; j < n % 4; ++j) rest = static_cast<png_byte>(rest | px[j] << (6 - 2 * j));
    z[voll] = rest;
}

// The strips of the pictures in order, with the marks that reach into each;
// a mark across the cut between two pictures is drawn in both.
struct Zeichner {
    const Blatt& b;
    const Rahmen& r;
    std::vector<const Marke*> reihenfolge, aktiv;
    std::size_t naechste = 0;
    std::size_t erste_seite = 0;      // the pages above it end above the strip
    std::vector<std::int64_t> bisher_unten;  // the lowest row edge of the pages up to each
    Streifen s;
    std::vector<png_byte> zeile;
    std::size_t gelesen = 0;  // bytes of the stream drawn since its pages were last given back

    Zeichner(const Blatt& blatt, const Rahmen& rahmen)
        : b(blatt), r(rahmen), s(rahmen), zeile(static_cast<std::size_t>(rahmen.breite + 3) / 4) {
        reihenfolge.reserve(b.marken.size());
        for (const Marke& m : b.marken) reihenfolge.push_back(&m);
        std::stable_sort(reihenfolge.begin(), reihenfolge.end(),
                         [](const Marke* a, const Marke* c) { return a->y < c->y; });
        std::int64_t unten = INT64_MIN;
        for (const Seitenreihen& seite : r.seiten) bisher_unten.push_back(unten = std::max(unten, seite.unten(b)));
        s.y0 = r.oben;
    }

    void naechster_streifen(std::int32_t ende) {
        s.zeilen = std::min(streifenhoehe, ende - s.y0);
        std::fill(s.px.begin(), s.px.end(), PAPIER);
        while (erste_seite < r.seiten.size() && bisher_unten[erste_seite] + b.dpi < s.y0) ++erste_seite;
        for (std::size_t i = erste_seite; i < r.seiten.size() && r.seiten[i].anfang - b.dpi < s.y0 + s.zeilen; ++i)
            raender_zeichnen(s, b, r.seiten[i]);
        seitenenden_zeichnen(s, b);
        while (naechste < reihenfolge.size() && reihenfolge[naechste]->y < s.y0 + s.zeilen)
            aktiv.push_back(reihenfolge[naechste++]);
        for (const Marke* m : aktiv) {
            marke_zeichnen(s, b, *m);
            gelesen += m->typ == Marke::spalten ? std::size_t{m->anzahl} * static_cast<std::size_t>(b.spaltenbytes) : m->anzahl;
        }
        if (gelesen >= b.strom.abgabe_schritt && b.strom.abgeben) {
            b.strom.abgeben();
            gelesen = 0;
        }
        std::erase_if(aktiv, [&](const Marke* m) { return m->y + m->hoehe <= s.y0 + s.zeilen; });
    }

    const png_byte* gepackt(std::int32_t y) {
        packen(s.px.data() + static_cast<std::size_t>(y) * r.breite, r.breite, zeile);
        return zeile.data();
    }
};

// One picture: the rows from the strip's place down to `ende`.
// libpng reports errors by a long jump: everything that lives on lives in the
// caller's frame, and nothing here changes between the setjmp and a jump.
bool schreiben(PngDatei& d, Zeichner& z, std::int32_t ende) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_init_io(d.png, d.f);
    png_set_IHDR(d.png, d.info, static_cast<png_uint_32>(z.r.breite), static_cast<png_uint_32>(ende - z.s.y0), 2,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(d.png, d.info, palette, 4);
    auto je_meter = static_cast<png_uint_32>(std::lround(z.b.dpi / 0.0254));
    png_set_pHYs(d.png, d.info, je_meter, je_meter, PNG_RESOLUTION_METER);
    // Palette pictures of long runs pack best unfiltered; a low level keeps
    // the long pictures of a big job quick.
    png_set_filter(d.png, 0, PNG_FILTER_NONE);
    png_set_compression_level(d.png, 1);
    png_write_info(d.png, d.info);
    for (; z.s.y0 < ende; z.s.y0 += z.s.zeilen) {
        z.naechster_streifen(ende);
        for (std::int32_t y = 0; y < z.s.zeilen; ++y) png_write_row(d.png, z.gepackt(y));
    }
    png_write_end(d.png, nullptr);
    return true;
}

// The name of picture `teil` (from 0) of `anzahl`: the name itself for one,
// otherwise numbered from 1 before its ending.
std::string teilname(const std::string& pfad, std::size_t teil, std::size_t anzahl) {
    if (anzahl == 1) return pfad;
    std::size_t punkt = pfad.rfind('.');
    if (punkt == std::string::npos || pfad.find('/', punkt) != std::string::npos) punkt = pfad.size();
    return pfad.substr(0, punkt) + "-" + std::to_string(teil + 1) + pfad.substr(punkt);
}

// Writes one picture beside its name, as name.neu; the text says what failed.
std::string teil_schreiben(Zeichner& z, std::int32_t ende, const std::string& neu) {
    bool png_fehlgeschlagen = false;
    PngDatei d;
    d.f = std::fopen(neu.c_str(), "wb");
    if (!d.f) return "lässt sich nicht anlegen";
    d.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &png_fehlgeschlagen, png_fehler, png_warnung);
    if (d.png) d.info = png_create_info_struct(d.png);
    if (!d.png || !d.info) return "lässt sich nicht schreiben: zu wenig Speicher";
    bool gut = schreiben(d, z, ende) && std::fflush(d.f) == 0;
    gut = std::fclose(d.f) == 0 && gut;
    d.f = nullptr;
    return gut ? "" : "lässt sich nicht schreiben: die Platte ist voll oder nicht beschreibbar";
}

}  // namespace

std::vector<std::string> png_schreiben(const Blatt& b, const std::string& pfad) {
    Rahmen r = rahmen(b);
    std::vector<std::string> namen;
    for (std::size_t t = 0; t < r.teile.size(); ++t) namen.push_back(teilname(pfad, t, r.teile.size()));
    // Each picture is written beside its name and all are renamed once all are
    // whole, so that a failure leaves no half picture and no picture of an
    // earlier run under a new name.
    std::vector<std::string> neu;
    neu.reserve(namen.size());
    auto aufraeumen = [&] {
        bei_kuerzung_entfernen(nullptr);
        for (const std::string& n : neu) std::remove(n.c_str());
    };
    // A stream file cut short while its pictures are drawn ends the program:
    // the pictures begun go with it.
    bei_kuerzung_entfernen(&neu);
    Zeichner z(b, r);
    for (std::size_t t = 0; t < namen.size(); ++t) {
        neu.push_back(namen[t] + ".neu");
        std::string fehler = teil_schreiben(z, r.ende_von(t), neu.back());
        if (fehler.empty()) continue;
        aufraeumen();
        throw Fehler("Das Bild „" + namen[t] + "“ " + fehler);
    }
    bei_kuerzung_entfernen(nullptr);
    for (std::size_t t = 0; t < namen.size(); ++t)
        if (std::rename((namen[t] + ".neu").c_str(), namen[t].c_str()) != 0) {
            for (std::size_t f = 0; f < t; ++f) std::remove(namen[f].c_str());
            aufraeumen();
            throw Fehler("Das Bild „" + namen[t] + "“ lässt sich nicht anlegen");
        }
    return namen;
}

}  // namespace vorschau
