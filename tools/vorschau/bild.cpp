// Drawing the sheet into a PNG picture, a strip of rows at a time, so that the
// stream of a long job needs no picture of its full length in memory.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "tools/vorschau/schrift.h"
#include "tools/vorschau/vorschau.h"

namespace vorschau {

namespace {

// Palette: paper, the faint label edges, ink.
enum : std::uint8_t { PAPIER = 0, RAND = 1, TINTE = 2 };
constexpr png_color palette[] = {{255, 255, 255}, {176, 200, 240}, {0, 0, 0}};
constexpr int streifenhoehe = 256;
constexpr long groesste_seite = (1L << 31) - 1;  // pixels along one side, as PNG allows
constexpr long long groesstes_bild = 1LL << 34;  // pixels in all: some 30,000 label rows

struct Rahmen {
    std::int32_t links, oben, breite, hoehe;  // sheet coordinates of the picture's top left; size
    int reihen;
};

// The picture holds everything printed, the label edges of every row that got
// print, and a margin of an eighth of an inch, in which the first lane's quiet
// zone can be seen whole.
Rahmen rahmen(const Blatt& b) {
    std::int64_t l = 0, o = 0, r = 0, u = 0;
    for (const Marke& m : b.marken) {
        l = std::min<std::int64_t>(l, m.x);
        o = std::min<std::int64_t>(o, m.y);
        r = std::max<std::int64_t>(r, std::int64_t{m.x} + m.breite);
        u = std::max<std::int64_t>(u, std::int64_t{m.y} + m.hoehe);
    }
    int reihen = b.reihenabstand >= 1 ? std::max(1, static_cast<int>(std::ceil(u / b.reihenabstand))) : 0;
    r = std::max<std::int64_t>(r, static_cast<std::int64_t>(std::ceil(b.bahnen * b.bahnabstand)));
    u = std::max<std::int64_t>(u, static_cast<std::int64_t>(std::ceil(reihen * b.reihenabstand)));
    std::int64_t rand = b.dpi / 8;
    std::int64_t breite = r - l + 2 * rand + 1, hoehe = u - o + 2 * rand + 1;
    if (breite > groesste_seite || hoehe > groesste_seite || breite * hoehe > groesstes_bild)
        throw Fehler("Das Bild würde zu groß (" + std::to_string(breite) + " × " + std::to_string(hoehe) + " Punkte)");
    return {static_cast<std::int32_t>(l - rand), static_cast<std::int32_t>(o - rand), static_cast<std::int32_t>(breite),
            static_cast<std::int32_t>(hoehe), reihen};
}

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

// Each column as runs of neighbouring pins: a bar is one run.
void spalten_zeichnen(Streifen& s, const Blatt& b, const Marke& m) {
    const auto* daten = reinterpret_cast<const unsigned char*>(b.strom->data()) + m.daten;
    int nadeln = 8 * b.spaltenbytes;
    auto nadel = [&](int n) { return static_cast<std::int64_t>(n * b.nadelhoehe); };
    for (std::uint32_t i = 0; i < m.anzahl; ++i, daten += b.spaltenbytes) {
        auto x0 = m.x + static_cast<std::int64_t>(i * b.spaltenbreite);
        auto x1 = m.x + static_cast<std::int64_t>((i + 1) * b.spaltenbreite);
        auto gesetzt = [&](int n) { return (daten[n / 8] & (0x80 >> (n % 8))) != 0; };  // top pin: the first byte's top bit
        for (int n = 0; n < nadeln;) {
            if (!gesetzt(n)) {
                ++n;
                continue;
            }
            int ende = n + 1;
            while (ende < nadeln && gesetzt(ende)) ++ende;
            s.flaeche(x0, m.y + nadel(n), x1, m.y + nadel(ende), TINTE);
            n = ende;
        }
    }
}

// A raster row is one picture row: its set bits go straight into it.
void raster_zeichnen(Streifen& s, const Blatt& b, const Marke& m) {
    if (m.y < s.y0 || m.y >= s.y0 + s.zeilen) return;
    const auto* daten = reinterpret_cast<const unsigned char*>(b.strom->data()) + m.daten;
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
    }
}

// The edges between labels: a faint line on every lane and row boundary.
void raender_zeichnen(Streifen& s, const Blatt& b, const Rahmen& r) {
    if (r.reihen == 0 || b.bahnabstand < 1) return;
    int dicke = std::max(1, b.dpi / 150);
    auto unten = static_cast<std::int64_t>(std::lround(r.reihen * b.reihenabstand));
    auto rechts = static_cast<std::int64_t>(std::lround(b.bahnen * b.bahnabstand));
    for (int g = 0; g <= b.bahnen; ++g) {
        auto x = static_cast<std::int64_t>(std::lround(g * b.bahnabstand));
        s.flaeche(x - dicke / 2, 0, x - dicke / 2 + dicke, unten + 1, RAND);
    }
    for (int z = 0; z <= r.reihen; ++z) {
        auto y = static_cast<std::int64_t>(std::lround(z * b.reihenabstand));
        s.flaeche(0, y - dicke / 2, rechts + 1, y - dicke / 2 + dicke, RAND);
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

void png_fehler(png_structp png, png_const_charp text) {
    auto* meldung = static_cast<std::string*>(png_get_error_ptr(png));
    *meldung = text;
    png_longjmp(png, 1);
}
void png_warnung(png_structp, png_const_charp) {}

// Packs four pixels of two bits into each byte, the first pixel highest.
void packen(const std::uint8_t* px, std::int32_t n, std::vector<png_byte>& zeile) {
    std::int32_t voll = n / 4;
    for (std::int32_t i = 0; i < voll; ++i, px += 4)
        zeile[static_cast<std::size_t>(i)] = static_cast<png_byte>(px[0] << 6 | px[1] << 4 | px[2] << 2 | px[3]);
    if (n % 4 == 0) return;
    png_byte rest = 0;
    for (std::int32_t j = 0; j < n % 4; ++j) rest = static_cast<png_byte>(rest | px[j] << (6 - 2 * j));
    zeile[static_cast<std::size_t>(voll)] = rest;
}

// The strips of the picture in order, with the marks that reach into each.
struct Zeichner {
    const Blatt& b;
    const Rahmen& r;
    std::vector<const Marke*> reihenfolge, aktiv;
    std::size_t naechste = 0;
    Streifen s;
    std::vector<png_byte> zeile;

    Zeichner(const Blatt& blatt, const Rahmen& rahmen)
        : b(blatt), r(rahmen), s(rahmen), zeile(static_cast<std::size_t>(rahmen.breite + 3) / 4) {
        reihenfolge.reserve(b.marken.size());
        for (const Marke& m : b.marken) reihenfolge.push_back(&m);
        std::stable_sort(reihenfolge.begin(), reihenfolge.end(),
                         [](const Marke* a, const Marke* c) { return a->y < c->y; });
        s.y0 = r.oben;
    }

    bool fertig() const { return s.y0 >= r.oben + r.hoehe; }

    void naechster_streifen() {
        s.zeilen = std::min(streifenhoehe, r.oben + r.hoehe - s.y0);
        std::fill(s.px.begin(), s.px.end(), PAPIER);
        raender_zeichnen(s, b, r);
        while (naechste < reihenfolge.size() && reihenfolge[naechste]->y < s.y0 + s.zeilen)
            aktiv.push_back(reihenfolge[naechste++]);
        for (const Marke* m : aktiv) marke_zeichnen(s, b, *m);
        std::erase_if(aktiv, [&](const Marke* m) { return m->y + m->hoehe <= s.y0 + s.zeilen; });
    }

    const png_byte* gepackt(std::int32_t y) {
        packen(s.px.data() + static_cast<std::size_t>(y) * r.breite, r.breite, zeile);
        return zeile.data();
    }
};

// libpng reports errors by a long jump: everything that lives on lives in the
// caller's frame, and nothing here changes between the setjmp and a jump.
bool schreiben(PngDatei& d, Zeichner& z) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_init_io(d.png, d.f);
    png_set_IHDR(d.png, d.info, static_cast<png_uint_32>(z.r.breite), static_cast<png_uint_32>(z.r.hoehe), 2,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(d.png, d.info, palette, 3);
    auto je_meter = static_cast<png_uint_32>(std::lround(z.b.dpi / 0.0254));
    png_set_pHYs(d.png, d.info, je_meter, je_meter, PNG_RESOLUTION_METER);
    // Palette pictures of long runs pack best unfiltered; a low level keeps
    // the long pictures of a big job quick.
    png_set_filter(d.png, 0, PNG_FILTER_NONE);
    png_set_compression_level(d.png, 3);
    png_write_info(d.png, d.info);
    for (; !z.fertig(); z.s.y0 += streifenhoehe) {
        z.naechster_streifen();
        for (std::int32_t y = 0; y < z.s.zeilen; ++y) png_write_row(d.png, z.gepackt(y));
    }
    png_write_end(d.png, nullptr);
    return true;
}

}  // namespace

Ausschnitt etikett_im_bild(const Blatt& b, int bahn, int reihe) {
    Rahmen r = rahmen(b);
    auto x0 = std::lround(bahn * b.bahnabstand), x1 = std::lround((bahn + 1) * b.bahnabstand);
    auto y0 = std::lround(reihe * b.reihenabstand), y1 = std::lround((reihe + 1) * b.reihenabstand);
    return {static_cast<int>(x0 - r.links), static_cast<int>(y0 - r.oben), static_cast<int>(x1 - x0),
            static_cast<int>(y1 - y0)};
}

void png_schreiben(const Blatt& b, const std::string& pfad) {
    Rahmen r = rahmen(b);
    // Written beside the target and renamed over it, so that a failure leaves
    // no half picture and no picture of an earlier run under the new name.
    std::string neu = pfad + ".neu";
    std::string meldung;
    bool gut;
    {
        PngDatei d;
        d.f = std::fopen(neu.c_str(), "wb");
        if (!d.f) throw Fehler("Das Bild „" + pfad + "“ lässt sich nicht anlegen");
        d.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &meldung, png_fehler, png_warnung);
        if (d.png) d.info = png_create_info_struct(d.png);
        Zeichner z(b, r);
        gut = d.png && d.info && schreiben(d, z);
        if (gut && std::fflush(d.f) != 0) gut = false, meldung = "die Platte ist voll oder nicht beschreibbar";
        if (std::fclose(d.f) != 0 && gut) gut = false, meldung = "die Platte ist voll oder nicht beschreibbar";
        d.f = nullptr;
    }
    if (gut && std::rename(neu.c_str(), pfad.c_str()) == 0) return;
    std::remove(neu.c_str());
    throw Fehler("Das Bild „" + pfad + "“ lässt sich nicht schreiben" + (meldung.empty() ? "" : ": " + meldung));
}

}  // namespace vorschau
