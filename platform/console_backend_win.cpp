// The Windows console back end. The console is the PC text screen's heir: the
// cell array goes out as console cells (each byte through the code page 437
// table, the colour pair as the console attribute, whose bits lie in the PC's
// order), and key events bring their own scan codes.
//
// The program draws on a screen buffer of its own, 80 x 25, made active while
// it runs; giving the console back is switching to the buffer that was active
// before, so the user's window comes back exactly as it was, whichever way
// the program ends in it (its own end, Ctrl-C, Ctrl-Break; a window that is
// closed takes the buffer along).
#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "platform/backend.h"
#include "platform/console_map.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/screen.h"


namespace {

static_assert(FOREGROUND_BLUE == 0x01 && FOREGROUND_GREEN == 0x02 && FOREGROUND_RED == 0x04 &&
                  FOREGROUND_INTENSITY == 0x08 && BACKGROUND_BLUE == 0x10 && BACKGROUND_RED == 0x40,
              "the console's colour bits are the PC attribute's");
static_assert(VK_UP == konsole::vk::hoch && VK_PRIOR == konsole::vk::bild_auf && VK_F1 == konsole::vk::f1 &&
                  VK_F10 == konsole::vk::f10 && VK_DELETE == konsole::vk::entf,
              "the virtual key numbers of console_map.h are the console's");

constexpr SHORT breite = scr_spalten, hoehe = scr_zeilen;

struct Konsole {
    bool offen = false;
    bool zurueck = false;  // given back: nothing is drawn any more
    HANDLE ein = INVALID_HANDLE_VALUE;
    HANDLE vorher = INVALID_HANDLE_VALUE;  // the buffer that was active before
    HANDLE bild = INVALID_HANDLE_VALUE;    // ours
    DWORD ein_modus = 0;
    CRITICAL_SECTION sperre;  // the control handler runs in a thread of its own
    std::deque<std::uint16_t> tasten;
    // What the console shows now, so that an unchanged screen is not sent again.
    CHAR_INFO gezeigt[hoehe][breite] = {};
    COORD cursor_gezeigt{-1, -1};
    bool gezeigt_gilt = false;
};
Konsole k;

void zurueckgeben() {
    if (!k.offen) return;
    ::EnterCriticalSection(&k.sperre);
    if (!k.zurueck) {
        k.zurueck = true;
        ::SetConsoleActiveScreenBuffer(k.vorher);
        ::SetConsoleMode(k.ein, k.ein_modus);
        ::CloseHandle(k.bild);
    }
    ::LeaveCriticalSection(&k.sperre);
}

// Ctrl-C, Ctrl-Break, closing the window, logging off and shutting down end
// the program, here in the handler's own thread and at once. The system
// waits for the handler (after a close some five seconds, then it ends the
// process itself): it must neither wait for the thread that waits for keys
// nor call the console's server, which is busy delivering the close and
// answers no call in the meantime. So only Ctrl-C and Ctrl-Break, after
// which the window stays, give the console back; a window that closes takes
// the program's screen buffer along. What a job wrote half is cleaned up
// where it lies at the next start, as after any stop.
BOOL WINAPI steuerung(DWORD ereignis) {
    if (ereignis == CTRL_C_EVENT || ereignis == CTRL_BREAK_EVENT) zurueckgeben();
    ::TerminateProcess(::GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
    return TRUE;
}

HANDLE konsole_oeffnen(const wchar_t* name) {
    return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
}

// 80 x 25 like the PC screen. The window has to fit the buffer at every step:
// shrink it, size the buffer, then widen the window. Where the console does not
// allow it (a smaller display, a terminal that sets the size itself) the sizes
// stay as they are and the drawing copes.
void groesse_setzen() {
    CONSOLE_SCREEN_BUFFER_INFO i;
    if (!::GetConsoleScreenBufferInfo(k.bild, &i)) return;
    SMALL_RECT klein{0, 0, std::min<SHORT>(i.srWindow.Right - i.srWindow.Left, breite - 1),
                     std::min<SHORT>(i.srWindow.Bottom - i.srWindow.Top, hoehe - 1)};
    ::SetConsoleWindowInfo(k.bild, TRUE, &klein);
    ::SetConsoleScreenBufferSize(k.bild, COORD{breite, hoehe});
    SMALL_RECT voll{0, 0, breite - 1, hoehe - 1};
    ::SetConsoleWindowInfo(k.bild, TRUE, &voll);
}

bool oeffnen() {
    if (k.offen) return !k.zurueck;
    k.ein = konsole_oeffnen(L"CONIN$");
    k.vorher = konsole_oeffnen(L"CONOUT$");
    if (k.ein == INVALID_HANDLE_VALUE || k.vorher == INVALID_HANDLE_VALUE || !::GetConsoleMode(k.ein, &k.ein_modus)) {
        std::fputs("BALKOMAT needs a console window.\n", stderr);
        std::exit(1);
    }
    k.bild = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (k.bild == INVALID_HANDLE_VALUE) {
        std::fputs("BALKOMAT cannot open a console screen.\n", stderr);
        std::exit(1);
    }
    ::InitializeCriticalSection(&k.sperre);
    k.offen = true;
    ::SetConsoleCtrlHandler(steuerung, TRUE);
    // Keys one by one, resizes as events; Ctrl-C stays the system's. Quick
    // edit is off, so that a click into the window does not stop the program.
    ::SetConsoleMode(k.ein, ENABLE_WINDOW_INPUT | ENABLE_PROCESSED_INPUT | ENABLE_EXTENDED_FLAGS);
    ::SetConsoleActiveScreenBuffer(k.bild);
    groesse_setzen();
    return true;
}

void schreibe_text(SHORT x, SHORT y, const char* cp) {
    std::wstring w;
    for (; *cp; ++cp) w += static_cast<wchar_t>(cp437::zeichen[static_cast<unsigned char>(*cp)]);
    DWORD n = 0;
    ::WriteConsoleOutputCharacterW(k.bild, w.c_str(), static_cast<DWORD>(w.size()), COORD{x, y}, &n);
}

// A window smaller than the screen gets a request instead of a cut picture;
// the picture comes back with the next resize that makes room.
void zu_klein(const SMALL_RECT& fenster) {
    DWORD n = 0;
    for (SHORT y = fenster.Top; y <= fenster.Bottom; ++y) {
        DWORD w = static_cast<DWORD>(fenster.Right - fenster.Left + 1);
        ::FillConsoleOutputCharacterW(k.bild, L' ', w, COORD{fenster.Left, y}, &n);
        ::FillConsoleOutputAttribute(k.bild, 0x07, w, COORD{fenster.Left, y}, &n);
    }
    schreibe_text(fenster.Left, fenster.Top, "Bitte das Fenster auf 80 x 25 Zeichen vergrößern."_cp);
    k.gezeigt_gilt = false;
}

void zeichnen() {
    CONSOLE_SCREEN_BUFFER_INFO i;
    if (!::GetConsoleScreenBufferInfo(k.bild, &i)) return;
    const SMALL_RECT& f = i.srWindow;
    if (f.Right - f.Left + 1 < breite || f.Bottom - f.Top + 1 < hoehe) return zu_klein(f);
    CHAR_INFO neu[hoehe][breite];
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) {
            konsole::Zelle z = konsole::zelle_von(scr_zellen[y][x]);
            neu[y][x].Char.UnicodeChar = static_cast<WCHAR>(z.zeichen);
            neu[y][x].Attributes = z.attribut;
        }
    if (!k.gezeigt_gilt || std::memcmp(neu, k.gezeigt, sizeof neu) != 0) {
        SMALL_RECT ziel{f.Left, f.Top, static_cast<SHORT>(f.Left + breite - 1), static_cast<SHORT>(f.Top + hoehe - 1)};
        ::WriteConsoleOutputW(k.bild, &neu[0][0], COORD{breite, hoehe}, COORD{0, 0}, &ziel);
        std::memcpy(k.gezeigt, neu, sizeof neu);
        k.gezeigt_gilt = true;
        k.cursor_gezeigt = {-1, -1};
    }
    COORD c{static_cast<SHORT>(f.Left + scr_cursor_x - 1), static_cast<SHORT>(f.Top + scr_cursor_y - 1)};
    if (c.X != k.cursor_gezeigt.X || c.Y != k.cursor_gezeigt.Y) {
        ::SetConsoleCursorPosition(k.bild, c);
        k.cursor_gezeigt = c;
    }
}

void neu_zeichnen() {
    ::EnterCriticalSection(&k.sperre);
    if (!k.zurueck) zeichnen();
    ::LeaveCriticalSection(&k.sperre);
}

// Whether the console still answers.
bool konsole_da() {
    DWORD n = 0;
    return ::GetNumberOfConsoleInputEvents(k.ein, &n) != 0;
}

// Takes every waiting console event; keys go into the queue as PC codes, a
// resize draws the screen anew.
void ereignisse_holen() {
    DWORD n = 0;
    while (::GetNumberOfConsoleInputEvents(k.ein, &n) && n > 0) {
        INPUT_RECORD r[64];
        DWORD gelesen = 0;
        if (!::ReadConsoleInputW(k.ein, r, 64, &gelesen)) return;
        for (DWORD j = 0; j < gelesen; ++j) {
            if (r[j].EventType == WINDOW_BUFFER_SIZE_EVENT) {
                k.gezeigt_gilt = false;
                neu_zeichnen();
            }
            if (r[j].EventType != KEY_EVENT) continue;
            const KEY_EVENT_RECORD& e = r[j].Event.KeyEvent;
            auto code = konsole::pc_taste({e.bKeyDown != 0, e.wVirtualKeyCode, e.wVirtualScanCode,
                                           static_cast<char16_t>(e.uChar.UnicodeChar)});
            if (code) k.tasten.insert(k.tasten.end(), std::max<WORD>(e.wRepeatCount, 1), *code);
        }
    }
}

// A line of code page 437 text on the standard output, after the end.
void melden(const std::string& zeile) {
    HANDLE aus = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD modus = 0, n = 0;
    if (::GetConsoleMode(aus, &modus)) {
        std::wstring w;
        for (unsigned char b : zeile) w += static_cast<wchar_t>(cp437::zeichen[b]);
        w += L"\r\n";
        ::WriteConsoleW(aus, w.c_str(), static_cast<DWORD>(w.size()), &n, nullptr);
    } else {
        std::string z = zeile + "\r\n";
        ::WriteFile(aus, z.data(), static_cast<DWORD>(z.size()), &n, nullptr);
    }
}

// Whether no other program shares the console: no command prompt it was
// started from, which keeps the window and the message in it.
bool konsole_allein() {
    DWORD prozesse[2];
    return ::GetConsoleProcessList(prozesse, 2) == 1;
}

// Until a key goes down (keys pressed before do not count).
void auf_taste_warten() {
    HANDLE ein = k.offen ? k.ein : konsole_oeffnen(L"CONIN$");
    ::FlushConsoleInputBuffer(ein);
    for (;;) {
        INPUT_RECORD r;
        DWORD gelesen = 0;
        if (!::ReadConsoleInputW(ein, &r, 1, &gelesen)) return;
        if (gelesen == 1 && r.EventType == KEY_EVENT && r.Event.KeyEvent.bKeyDown) return;
    }
}

}  // namespace

uint16 anzeige_taste_lesen(void) {
    if (!oeffnen()) return TASTE_ESC;
    neu_zeichnen();
    for (;;) {
        ereignisse_holen();
        if (!k.tasten.empty()) {
            std::uint16_t t = k.tasten.front();
            k.tasten.pop_front();
            return t;
        }
        // A console that went without a word (its server ended) signals
        // nothing any more: the wait looks now and then whether it is still
        // there, rather than wait for ever without a window.
        DWORD warten = ::WaitForSingleObject(k.ein, 1000);
        if (warten == WAIT_FAILED || (warten == WAIT_TIMEOUT && !konsole_da())) {
            zurueckgeben();
            std::exit(1);
        }
    }
}

int anzeige_taste_wartet(uint16* taste) {
    if (!oeffnen()) return 0;
    neu_zeichnen();
    ereignisse_holen();
    if (k.tasten.empty()) return 0;
    *taste = k.tasten.front();
    return 1;
}

void anzeige_pause(void) {
    anzeige_zeigen();
    ::Sleep(2000);
}

void anzeige_zeigen(void) {
    if (oeffnen()) neu_zeichnen();
}

void anzeige_beenden(int meldung_zeigen) {
    zurueckgeben();
    if (!meldung_zeigen) return;
    // The status line as plain text, where the user sees it after the end.
    std::string zeile;
    for (const auto& z : scr_zellen[scr_zeilen - 1]) zeile += static_cast<char>(z.zeichen ? z.zeichen : ' ');
    zeile.erase(zeile.find_last_not_of(' ') + 1);
    zeile.erase(0, zeile.find_first_not_of(' '));
    melden(zeile);
    // Started by a double-click the window is the program's alone and would
    // close with it before anybody read why.
    if (konsole_allein()) {
        melden("Weiter mit einer beliebigen Taste ..."_cp);
        auf_taste_warten();
    }
}

#endif
