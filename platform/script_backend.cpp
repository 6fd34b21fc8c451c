/*
 * Drives the program from the key list in `tasten` and records what the screen showed. Reading a
 * key advances `naechste`, while looking for a waiting one leaves it alone. Picture codes are
 * taken out of the list only by a read, just before the key that follows them. All state is
 * global, so a harness fills the list beforehand and reads the records afterwards.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/keys.h"
#include "platform/script.h"

namespace skript {

std::vector<std::uint16_t> tasten;
std::size_t naechste = 0;
int pausen = 0;
std::vector<std::string> meldungen;
bool beendet = false;
std::vector<Bild> fotos;
std::vector<std::string> zwischenstaende;
std::function<void()> keine_tasten_mehr;

Bild bild_jetzt() {
    Bild b;
    for (int y = 0; y < scr_zeilen; ++y)
        for (int x = 0; x < scr_spalten; ++x) b.zellen[y][x] = scr_zellen[y][x];
    b.cursor_x = scr_cursor_x;
    b.cursor_y = scr_cursor_y;
    return b;
}

namespace {
// Trailing blanks stay, so each recorded line has 80 bytes and can be compared cell by cell.
std::string statuszeile() {
    std::string zeile;
    for (const auto& z : scr_zellen[scr_zeilen - 1]) zeile += static_cast<char>(z.zeichen);
    return zeile;
}

// A job looks for a waiting key after every record: the line is compared
// where it stands.
void zwischenstand_merken() {
    const auto& zellen = scr_zellen[scr_zeilen - 1];
    if (!zwischenstaende.empty()) {
        const std::string& zuletzt = zwischenstaende.back();
        std::size_t i = 0;
        while (i < zuletzt.size() && static_cast<unsigned char>(zuletzt[i]) == zellen[i].zeichen) ++i;
        // All 80 characters match the last entry; colours are not compared.
        if (i == zuletzt.size()) return;
    }
    zwischenstaende.push_back(statuszeile());
}

void fotos_nehmen() {
    while (naechste < tasten.size() && tasten[naechste] == foto) {
        fotos.push_back(bild_jetzt());
        ++naechste;
    }
}
}  // namespace

}  // namespace skript


using namespace skript;

uint16 anzeige_taste_lesen(void) {
    static int leer_gelesen = 0;
    fotos_nehmen();
    if (naechste < tasten.size()) return tasten[naechste++];
    if (keine_tasten_mehr) keine_tasten_mehr();
    // The count is never reset: 10,000 reads past the end may return Esc, the next one aborts.
    if (++leer_gelesen > 10000) {
        std::fputs("scripted keys used up: the program still waits\n", stderr);
        std::abort();
    }
    return TASTE_ESC;
}

// A picture still to be taken stands before any later key: no key waits yet.
int anzeige_taste_wartet(uint16* taste) {
    zwischenstand_merken();
    // The key is only looked at; the next read delivers it again.
    if (naechste >= tasten.size() || tasten[naechste] == foto) return 0;
    *taste = tasten[naechste];
    return 1;
}

void anzeige_pause(void) {
    ++pausen;
    meldungen.push_back(statuszeile());
}

void anzeige_zeigen(void) {}

void anzeige_beenden(int) { beendet = true; }

