// vorschau: turns a printer stream of this program back into a picture of the
// paper, so that labels can be fitted to their carrier without wasting stock.
//
// The stream is read the way a printer reads it: the driver file's control
// sequences say which bytes feed, position, draw graphics or set the pitch;
// everything else that is printable is text. The result is a sheet of marks in
// picture pixels, which bild.cpp draws into a PNG file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/treiber.h"

namespace vorschau {

// Every refusal: the text says what is wrong, in the user's words.
struct Fehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The refusal of a file that cannot be opened or read: `was` names it, `wie`
// says what failed ("öffnen", "lesen").
Fehler datei_fehler(const char* was, const std::string& pfad, const char* wie);

// The bytes of a stream as the readers and the drawing see them. A mapped
// file also says how to give back the pages read so far: they stay in the
// system's file cache, and a stream of any length does not stay in this
// process's memory. Bytes held in memory give back nothing.
struct Strom {
    std::string_view bytes;
    std::function<void()> abgeben;
    std::size_t abgabe_schritt = std::size_t{64} << 20;  // bytes read between two give-backs
    Strom() = default;
    Strom(const std::string& s) : bytes(s) {}  // NOLINT: a string in memory is a stream as it stands
    Strom(std::string_view b, std::function<void()> f) : bytes(b), abgeben(std::move(f)) {}
};

// --- The driver file ----------------------------------------------------------
struct Etikettblock {
    int hoehe, hmax, breitedruck, ab, zv, druckmax, zvor, zeiv, tab0, dm;
};

struct Treiber {
    // by offset / treiber_slotabstand; slot 0 is never a sequence
    std::array<std::string, treiber_letzter_slot / treiber_slotabstand + 1> slots;
    std::array<Etikettblock, treiber_etikettgroessen> bloecke;
    // The fields of the free room (barcode/treiber.h), a field of 0 read as
    // its default: positions in one form only, the printable width of a
    // dot-matrix row and the length of a sheet in mm, the page eject.
    bool eine_stelle = false;
    int zeilenbreite = zeilenbreite_sonst, seitenlaenge = seitenlaenge_sonst;
    std::string seitenende = std::string(1, static_cast<char>(seitenende_sonst));
    // The printer kind the driver names (0: none) and a label printer's
    // dots per inch.
    int druckerart = 0, aufloesung = aufloesung_sonst;
    // How a label printer's texts write the bytes it would take for
    // commands (feld_maske): all 0 where they go as they stand.
    std::array<unsigned char, maske_felder> maske{};
    const std::string& S(int offset) const { return slots[static_cast<std::size_t>(offset / treiber_slotabstand)]; }
};

Treiber treiber_aus(const std::string& bytes);
Treiber treiber_lesen(const std::string& pfad);

// --- What the preview is asked for ------------------------------------------
enum class Art { erkennen, nadel, seite, etikett };

struct Einstellung {
    Art art = Art::erkennen;
    int etikett = 0;   // label size 0 to 3: its block gives the mode and the label edges
    int bahnen = 0;    // lanes whose edges are drawn; 0: as many as carry print
    int cpi = 0;       // text pitch of the dot-matrix printer, characters per inch; 0: from its style commands
    int spalten = 0;   // dot-matrix graphics columns per inch; 0: from the graphics command
};

// --- The sheet ----------------------------------------------------------------
// Positions are picture pixels from the point where the printer started (the
// top of a page printer's text area); y grows down the paper and may be
// negative (print above the start).
struct Marke {
    enum Typ : std::uint8_t { spalten, raster, zeichen, flaeche };  // flaeche: a filled box
    Typ typ;
    std::uint8_t zeichen_byte = 0;
    std::uint16_t anzahl = 0;   // spalten: graphics columns; raster: bytes (both 16-bit counts in the stream)
    float punkt = 1;            // zeichen: pixels per dot of the built-in font
    std::int32_t x = 0, y = 0;  // top left
    std::int32_t breite = 0, hoehe = 0;
    std::uint64_t daten = 0;    // spalten, raster: offset of the bytes in the stream, which may pass 4 GB
};

// A character of the built-in font, `breite` pixels wide, its top left at (x, y):
// the font is 6 dots wide and 8 high.
inline Marke zeichen_marke(unsigned char b, double breite, std::int32_t x, std::int32_t y) {
    Marke m{Marke::zeichen};
    m.zeichen_byte = b;
    m.punkt = static_cast<float>(breite / 6);
    m.x = x;
    m.y = y;
    m.breite = static_cast<std::int32_t>(breite);
    m.hoehe = static_cast<std::int32_t>(8 * m.punkt + 1);
    return m;
}

struct Blatt {
    Art art = Art::nadel;
    int dpi = 0;
    Strom strom;  // the bytes that graphics marks point into
    std::vector<Marke> marken;
    // Dot-matrix graphics: bytes per column, and the size of a column and a pin.
    int spaltenbytes = 1;
    double spaltenbreite = 1, nadelhoehe = 1;
    // The label edges, in pixels: lane and row pitch, and how many lanes.
    double bahnabstand = 0, reihenabstand = 0;
    int bahnen = 1;
    // The right-most place that a positioning led to and that got print: the
    // start of the last lane in use.
    std::int32_t letzter_anfang = 0;
    // Pages: page i begins at i * seitenlaenge (its labels start there) and its
    // marks at erste_marke[i]; its paper begins oberer_rand above that. A
    // dot-matrix stream is one endless page, of length 0.
    std::int32_t seitenlaenge = 0, oberer_rand = 0;
    std::vector<std::size_t> erste_marke{0};
    // Where in the stream a byte stands that the printer takes as a control
    // code though the driver meant none: it is not drawn.
    std::vector<std::size_t> steuerzeichen;
};

// What the user hears of those control codes, a line for each of their values
// with the first places.
std::vector<std::string> steuerzeichen_warnungen(const Blatt& b);

Blatt nadel_lesen(const Treiber& t, const Strom& strom, const Einstellung& e);
Blatt seite_lesen(const Treiber& t, const Strom& strom, const Einstellung& e);
Blatt etikett_lesen(const Treiber& t, const Strom& strom, const Einstellung& e);
// The kind as asked for, the label printer where the driver names it, or
// else the one kind that reads the stream without fault.
Blatt lesen(const Treiber& t, const Strom& strom, const Einstellung& e);

// Above this height a picture goes into several files: a side of more than
// 32,767 pixels is more than many picture programs open.
constexpr std::int32_t hoechste_bildhoehe = 32767;

// Draws the sheet with its label edges and page ends into a PNG file, or,
// when it is taller than hoechste_bildhoehe, into several, cut between label
// rows (between pages where it can): "name-1.png", "name-2.png", ... Gives
// the names written; on any failure no file is left behind.
std::vector<std::string> png_schreiben(const Blatt& b, const std::string& pfad);

// Where the label of lane `bahn` in row `reihe` (counted through the pages)
// lies: in which of the pictures (from 0) and where in it.
struct Ausschnitt {
    int x, y, breite, hoehe;
    int bild = 0;
};
Ausschnitt etikett_im_bild(const Blatt& b, int bahn, int reihe);

// The whole run: driver file, stream, pictures; what it wrote and what the
// user should hear of.
struct Lauf {
    std::vector<std::string> bilder;
    std::vector<std::string> warnungen;
};
Lauf vorschau(const std::string& treiberdatei, const std::string& stromdatei, const std::string& bilddatei,
              const Einstellung& e);

std::string datei_lesen(const std::string& pfad, const char* was);

}  // namespace vorschau
