#include "platform/screen.h"

namespace scr {

Zelle zellen[zeilen][spalten];
int cursor_x = 1, cursor_y = 1;

namespace {
int text_farbe = 7;
int hg_farbe = 0;

bool auf_dem_schirm(int x, int y) { return x >= 1 && x <= spalten && y >= 1 && y <= zeilen; }

// Writes one byte at the cursor and advances it; past the last cell the
// output is dropped, so the screen never scrolls.
void setze(std::uint8_t z, bool farben_lassen) {
    if (!auf_dem_schirm(cursor_x, cursor_y)) return;
    Zelle& c = zelle(cursor_x, cursor_y);
    c.zeichen = z;
    if (!farben_lassen) c.farbe = static_cast<std::uint8_t>(attribut());
    if (++cursor_x > spalten) {
        cursor_x = 1;
        ++cursor_y;
    }
}
}  // namespace

void textfarbe(int farbe) { text_farbe = farbe & 15; }
void hintergrund(int farbe) { hg_farbe = farbe & 7; }
int attribut() { return (hg_farbe << 4) | text_farbe; }

void gehe_zu(int x, int y) {
    if (!auf_dem_schirm(x, y)) return;
    cursor_x = x;
    cursor_y = y;
}

void schreibe(const char* text) {
    for (; *text; ++text) setze(static_cast<std::uint8_t>(*text), false);
}

void schreibe_zeichen(std::uint8_t z) { setze(z, false); }

void schreibe_farben_lassen(const char* text) {
    for (; *text; ++text) setze(static_cast<std::uint8_t>(*text), true);
}

void loesche_bild() {
    for (auto& reihe : zellen)
        for (auto& c : reihe) c = {' ', static_cast<std::uint8_t>(attribut())};
    cursor_x = cursor_y = 1;
}

void loesche_zeile(int y) {
    if (y < 1 || y > zeilen) return;
    for (auto& c : zellen[y - 1]) c = {' ', static_cast<std::uint8_t>(attribut())};
}

void kopiere(int links, int oben, int rechts, int unten, int ziel_x, int ziel_y) {
    if (links > rechts || oben > unten) return;
    if (!auf_dem_schirm(links, oben) || !auf_dem_schirm(rechts, unten)) return;
    int breite = rechts - links + 1, hoehe = unten - oben + 1;
    if (!auf_dem_schirm(ziel_x, ziel_y) || !auf_dem_schirm(ziel_x + breite - 1, ziel_y + hoehe - 1)) return;
    Zelle puffer[zeilen][spalten];
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) puffer[y][x] = zelle(links + x, oben + y);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) zelle(ziel_x + x, ziel_y + y) = puffer[y][x];
}

void lese(int links, int oben, int rechts, int unten, std::uint8_t* puffer) {
    for (int y = oben; y <= unten; ++y)
        for (int x = links; x <= rechts; ++x) {
            Zelle c = auf_dem_schirm(x, y) ? zelle(x, y) : Zelle{' ', 0x07};
            *puffer++ = c.zeichen;
            *puffer++ = c.farbe;
        }
}

}  // namespace scr
