// End-to-end scenarios: the whole program in a child process, in a fresh
// temporary working directory, keys in through the scripted back end; the
// screen and the files it wrote come back out.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/keys.h"
#include "platform/script.h"

namespace test {

// A temporary working directory, removed with the object.
struct Verzeichnis {
    std::string pfad;
    Verzeichnis();
    ~Verzeichnis();
    Verzeichnis(const Verzeichnis&) = delete;
    Verzeichnis& operator=(const Verzeichnis&) = delete;
    std::string operator/(const std::string& name) const { return pfad + DATEI_TRENNER + name; }
};

void schreibe(const std::string& datei, const std::string& bytes);
std::string lies(const std::string& datei);
bool gibt_es(const std::string& datei);
#ifdef BALKO_QUELLEN
// A file of the sources' sample folder beispiel/.
inline std::string beispiel(const std::string& name) { return lies(std::string(BALKO_QUELLEN) + "/beispiel/" + name); }
#endif

// An options file in the program's layout.
struct Optionen {
    std::string treiber, pfad;
    int drucker = 0, etikett = 0, schnittstelle = 5;
    int hg1 = 1, hg2 = 0, bhg = 7, bk = 3, bm = 5, tc = 15;
    // Country, company, text, lanes, quantity, price, article number, the
    // seven ASCII layout numbers, currency; each written as six bytes.
    std::string werte[15] = {"      ", "      ", "      ", "      ", "000000", "000.00", "XXXXXX", "000000",
                             "000000", "000000", "000000", "000000", "000000", "000000", "XXXXXX"};
    std::string bytes() const;
};

// The screen of a scenario.
struct Schirm {
    skript::Bild bild;
    // The characters of row y from column x, `n` cells (to the row's end when n < 0).
    std::string text(int x, int y, int n = -1) const;
    std::string zeile(int y) const { return text(1, y); }
    int zeichen(int x, int y) const { return bild.zellen[y - 1][x - 1].zeichen; }
    int vorder(int x, int y) const { return bild.zellen[y - 1][x - 1].farbe & 15; }
    int hinter(int x, int y) const { return (bild.zellen[y - 1][x - 1].farbe >> 4) & 7; }
};

struct Ergebnis {
    std::vector<Schirm> fotos;  // at each skript::foto in the keys
    Schirm ende;                // when the program ended or the keys ran out
    int pausen = 0;
    std::vector<std::string> meldungen;  // row 25 at each two-second pause (code page 437)
    std::vector<std::string> zwischenstaende;  // row 25 whenever a long job showed its progress
    bool programm_beendet = false;  // it returned from its menu on its own
    bool keys_used_up = false;
    int status = 0;                 // the child's exit code; -1 when it did not exit by itself
    bool sauber() const;            // the child exited normally
};

// Runs the program in `verzeichnis` with these keys, in a process of its own
// (this test program started again), so that every scenario begins with the
// program's start values.
Ergebnis lauf(const std::string& verzeichnis, const std::vector<std::uint16_t>& tasten);

// The scenario side: the test program's main calls it for the extra arguments
// "--szenario DIR KEYS OUT"; it never returns.
int szenario(const std::string& verzeichnis, const std::string& tastendatei, const std::string& ausgabe);
void merke_programm(const char* argv0);
// Starts `programm --szenario ...` and waits for it (one form per system);
// gives its exit code, or -1 when it ended by a signal or had to be stopped.
int starte_szenario(const std::string& programm, const std::string& verzeichnis,
                    const std::string& tastendatei, const std::string& ausgabe);


// Keys: a typed text ("\r" is RETURN, "\x1b" Esc), and named keys.
std::vector<std::uint16_t> tippe(const std::string& text_utf8);
std::vector<std::uint16_t> operator+(std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b);
std::vector<std::uint16_t> keys(std::initializer_list<std::uint16_t> k);
inline constexpr std::uint16_t RET = TASTE_ENTER, ESC = TASTE_ESC, AB = TASTE_RUNTER, AUF = TASTE_HOCH,
                               LI = TASTE_LINKS, RE = TASTE_RECHTS, PGDN = TASTE_BILD_AB,
                               PGUP = TASTE_BILD_AUF, FOTO = skript::foto;

// Keys for an in-process test: the scripted back end delivers them next.
inline void tasten_setzen(const std::vector<std::uint16_t>& k) {
    skript::tasten = k;
    skript::naechste = 0;
    skript::fotos.clear();
}

// A driver file the program takes when it is chosen or opened (the whole
// layout, every label block with a module width), for tests that only need
// one to stand in the list or the options.
inline std::string gueltiger_treiber() { return std::string(530, '\1'); }

// A text of the screen in UTF-8, for readable assertions.
std::string utf8(const std::string& cp437);
// A UTF-8 text as code page 437 bytes.
std::string cp(const std::string& utf8);

}  // namespace test
