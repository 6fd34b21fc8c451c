// The terminal back end: the cell screen on any terminal through ncursesw.
//
// Each byte goes through the code page 437 table (control bytes included, as
// glyphs, never raw); PC colours are mapped onto the terminal's explicitly;
// keys come back as PC key codes. The terminal is given back on every way out.
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/files_system.h"
#include "platform/keys.h"
#include "platform/screen.h"


namespace {

bool gestartet = false;
bool volle_farben = false;  // 16 text colours; otherwise 8 and bold for the bright ones
volatile std::sig_atomic_t signal_da = 0;

// PC colour order (blue at 1, red at 4) onto the terminal's.
constexpr short terminal_farbe[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                     COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

void bei_signal(int nr) { signal_da = nr; }

void nach_fehler(int nr) {
    if (gestartet) endwin();
    std::signal(nr, SIG_DFL);
    std::raise(nr);
}

void am_ende() {
    if (gestartet) {
        endwin();
        gestartet = false;
    }
}

void signale_setzen() {
    struct sigaction sa {};
    sa.sa_handler = bei_signal;
    sigemptyset(&sa.sa_mask);
    for (int nr : {SIGINT, SIGTERM, SIGHUP}) sigaction(nr, &sa, nullptr);
    for (int nr : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT}) std::signal(nr, nach_fehler);
    std::atexit(am_ende);
}

void farben_anlegen() {
    if (!has_colors()) return;
    start_color();
    volle_farben = COLORS >= 16 && COLOR_PAIRS > 128;
    for (short bg = 0; bg < 8; ++bg)
        for (short fg = 0; fg < (volle_farben ? 16 : 8); ++fg) {
            short paar = static_cast<short>(volle_farben ? 1 + bg * 16 + fg : bg * 8 + fg);
            if (paar == 0 || paar >= COLOR_PAIRS) continue;
            short vorne = static_cast<short>(terminal_farbe[fg & 7] + (fg >= 8 ? 8 : 0));
            init_pair(paar, vorne, terminal_farbe[bg]);
        }
}

void starten() {
    if (gestartet) return;
    std::setlocale(LC_ALL, "");
    // The frame characters and umlauts need a Unicode locale, whatever the shell set.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    signale_setzen();
    set_escdelay(50);
    initscr();
    gestartet = true;
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    farben_anlegen();
}

attr_t attribut_von(std::uint8_t farbe, short& paar) {
    int fg = farbe & 15, bg = (farbe >> 4) & 7;
    if (volle_farben) {
        paar = static_cast<short>(1 + bg * 16 + fg);
        return A_NORMAL;
    }
    paar = static_cast<short>(bg * 8 + (fg & 7));
    if (paar >= COLOR_PAIRS) paar = 0;
    return fg >= 8 ? A_BOLD : A_NORMAL;
}

bool zu_klein() { return COLS < scr_spalten || LINES < scr_zeilen; }

void bitte_groesser() {
    erase();
    mvprintw(0, 0, "BALKOMAT braucht ein Fenster von mindestens 80 x 25 Zeichen.");
    mvprintw(1, 0, "Bitte das Fenster vergr\xC3\xB6\xC3\x9F" "ern (jetzt %d x %d).", COLS, LINES);
    refresh();
}

void zellen_zeichnen() {
    for (int y = 0; y < scr_zeilen; ++y)
        for (int x = 0; x < scr_spalten; ++x) {
            const Zelle& z = scr_zellen[y][x];
            wchar_t w[2] = {static_cast<wchar_t>(cp437::zeichen[z.zeichen]), 0};
            short paar = 0;
            attr_t a = attribut_von(z.farbe, paar);
            cchar_t c;
            setcchar(&c, w, a, paar, nullptr);
            mvadd_wch(y, x, &c);
        }
    int cx = scr_cursor_x, cy = scr_cursor_y;
    if (cx >= 1 && cx <= scr_spalten && cy >= 1 && cy <= scr_zeilen) move(cy - 1, cx - 1);
    refresh();
}

// The end by a signal: the job's temporary files go, the terminal is given
// back, and the exit status tells the signal.
[[noreturn]] void signal_ende() {
    int nr = signal_da;
    dateien::offene_entfernen();
    am_ende();
    std::_Exit(128 + nr);
}

// No key came, though the input says it has something: at its end (a file
// or /dev/null read to the end) or broken (a terminal gone without a
// SIGHUP) it says so every time. A few times in a row rule out a key that
// arrived just after the look; then the program ends as at a closed terminal.
int leer_und_lesbar = 0;  // looks in a row that found no key but a readable input

void eingabe_pruefen() {
    constexpr int genug = 3;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 0) == 1 && (p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)))
        ++leer_und_lesbar;
    else
        leer_und_lesbar = 0;
    if (leer_und_lesbar < genug) return;
    signal_da = SIGHUP;
    signal_ende();
}

// The PC code of a terminal key, or 0 for a key the program has no code for.
std::uint16_t pc_code_von(int art, wint_t k) {
    if (art == KEY_CODE_YES) {
        switch (k) {
            case KEY_RIGHT: return TASTE_RECHTS;
            case KEY_LEFT: return TASTE_LINKS;
            case KEY_UP: return TASTE_HOCH;
            case KEY_DOWN: return TASTE_RUNTER;
            case KEY_NPAGE: return TASTE_BILD_AB;
            case KEY_PPAGE: return TASTE_BILD_AUF;
            case KEY_HOME: return TASTE_POS1;
            case KEY_END: return TASTE_ENDE;
            case KEY_IC: return TASTE_EINFG;
            case KEY_DC: return TASTE_ENTF;
            case KEY_BACKSPACE: return TASTE_RUECK;
            case KEY_ENTER: return TASTE_ENTER;
            default: break;
        }
        for (int f = 1; f <= 10; ++f)
            if (k == static_cast<wint_t>(KEY_F(f))) return static_cast<std::uint16_t>(TASTE_F1 + ((f - 1) << 8));
        return 0;
    }
    if (k == '\r' || k == '\n') return TASTE_ENTER;
    if (k == 27) return TASTE_ESC;
    if (k == 127 || k == 8) return TASTE_RUECK;
    if (k == '\t') return 0x0F09;
    if (k < 0x20) return 0;
    int b = k < 0x80 ? static_cast<int>(k) : cp437::byte_von(static_cast<char32_t>(k));
    if (b < 0) return 0;
    return taste_von_zeichen(static_cast<std::uint8_t>(b));
}

}  // namespace

void anzeige_zeigen(void) {
    starten();
    if (zu_klein())
        bitte_groesser();
    else
        zellen_zeichnen();
}

uint16 anzeige_taste_lesen(void) {
    anzeige_zeigen();
    timeout(100);
    for (;;) {
        if (signal_da) signal_ende();
        wint_t k;
        int art = get_wch(&k);
        if (art == ERR) {
            eingabe_pruefen();
            continue;
        }
        leer_und_lesbar = 0;
        if (art == KEY_CODE_YES && k == KEY_RESIZE) {
            anzeige_zeigen();
            continue;
        }
        if (zu_klein()) continue;  // nothing to type into while the window is too small
        std::uint16_t code = pc_code_von(art, k);
        if (code != 0) return code;
    }
}

int anzeige_taste_wartet(uint16* taste) {
    starten();
    if (signal_da) signal_ende();  // Ctrl-C also ends a long print
    // A print asks after every record whether Esc waits: the screen is shown
    // then too, at most ten times a second, so that the information field
    // follows the print instead of standing still until it ends.
    static auto gezeigt = std::chrono::steady_clock::time_point{};
    auto jetzt = std::chrono::steady_clock::now();
    if (jetzt - gezeigt >= std::chrono::milliseconds(100)) {
        anzeige_zeigen();
        gezeigt = jetzt;
    }
    timeout(0);
    wint_t k;
    int art = get_wch(&k);
    if (art == ERR) {
        eingabe_pruefen();
        return 0;
    }
    leer_und_lesbar = 0;
    if (art == KEY_CODE_YES)
        ungetch(static_cast<int>(k));
    else
        unget_wch(static_cast<wchar_t>(k));
    std::uint16_t code = pc_code_von(art, k);
    if (code == 0) return 0;
    *taste = code;
    return 1;
}

void anzeige_pause(void) {
    anzeige_zeigen();
    for (int i = 0; i < 20 && !signal_da; ++i) napms(100);
    if (signal_da) signal_ende();
}

void anzeige_beenden(int meldung_zeigen) {
    if (gestartet) {
        am_ende();
        return;
    }
    if (!meldung_zeigen) return;
    // The screen was never shown: the status line's text is all there is to say.
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    std::string text;
    for (const auto& z : scr_zellen[scr_zeilen - 1]) {
        char32_t c = cp437::zeichen[z.zeichen];
        char puffer[8];
        std::mbstate_t st{};
        std::size_t n = std::wcrtomb(puffer, static_cast<wchar_t>(c), &st);
        text.append(n == static_cast<std::size_t>(-1) ? std::string("?") : std::string(puffer, n));
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::size_t anfang = text.find_first_not_of(' ');
    std::printf("%s\n", anfang == std::string::npos ? "" : text.c_str() + anfang);
}

