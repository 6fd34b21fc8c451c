// The stream into a device or a pipe (POSIX): it writes without blocking and
// waits for room itself, so that an output that stops taking bytes (a pipe
// whose reader stands still, a printer gone offline) never holds the program
// where Esc and Ctrl-C go unheard.
#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/backend.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "platform/screen.h"

int geraet_stillstand_ms = 5000;

namespace {

using Uhr = std::chrono::steady_clock;

// How long one wait for room lasts before the keys are looked at again.
constexpr int nachsehen_ms = 100;
// A device that says it has room and then takes nothing (a printer driver
// without poll) is asked again after this pause, not at once.
constexpr useconds_t nochmal_us = 20000;

const char stillstand_text[] = "Drucker nimmt keine Daten an - Abbruch mit Esc";

struct Strom {
    int fd;
    bool aufgegeben = false;  // ended by Esc: every later write fails at once
};

// The status line while the output stands still, and what stood there before.
struct Stillstand {
    bool gezeigt = false;
    Zelle vorher[scr_spalten];
};

void stillstand_zeigen(Stillstand& s) {
    if (s.gezeigt) return;
    std::memcpy(s.vorher, scr_zellen[scr_zeilen - 1], sizeof s.vorher);
    for (int x = 1; x <= scr_spalten; ++x) scr_zelle(x, scr_zeilen).zeichen = ' ';
    int laenge = static_cast<int>(sizeof stillstand_text - 1);
    int alt_x = scr_cursor_x, alt_y = scr_cursor_y;
    scr_gehe_zu((scr_spalten - laenge) / 2 + 1, scr_zeilen);
    scr_schreibe_farben_lassen(stillstand_text);
    scr_gehe_zu(alt_x, alt_y);
    anzeige_zeigen();
    s.gezeigt = true;
}

void stillstand_beenden(Stillstand& s) {
    if (!s.gezeigt) return;
    std::memcpy(scr_zellen[scr_zeilen - 1], s.vorher, sizeof s.vorher);
    s.gezeigt = false;
}

// Waits a moment for room; true when Esc ended the wait after the output
// had stood still long enough to say so. Ctrl-C ends the program in the
// look at the keys, as it does during a print. `bereit`: the last wait said
// there was room, and yet the write took nothing.
bool warten_auf_platz(int fd, Uhr::time_point seit, Stillstand& s, bool& bereit) {
    pollfd p{fd, POLLOUT, 0};
    if (bereit) ::usleep(nochmal_us);
    bereit = ::poll(&p, 1, nachsehen_ms) > 0;
    if (Uhr::now() - seit >= std::chrono::milliseconds(geraet_stillstand_ms)) stillstand_zeigen(s);
    uint16 taste;
    bool esc = anzeige_taste_wartet(&taste) && taste == TASTE_ESC;
    if (!s.gezeigt || !esc) return false;
    anzeige_taste_lesen();
    return true;
}

// All `n` bytes, or fewer with the reason in errno: a reader that went away
// is EPIPE (SIGPIPE is ignored), Esc at a standstill ECANCELED. (A stream of
// the C library takes a short count as its error; a negative one it must
// never see.)
ssize_t schreiben(void* kontext, const char* b, std::size_t n) {
    Strom* st = static_cast<Strom*>(kontext);
    if (st->aufgegeben) {
        errno = ECANCELED;
        return 0;
    }
    Stillstand s;
    std::size_t getan = 0;
    auto seit = Uhr::now();
    bool bereit = false;
    while (getan < n) {
        ssize_t r = ::write(st->fd, b + getan, n - getan);
        if (r > 0) {
            getan += static_cast<std::size_t>(r);
            seit = Uhr::now();
            bereit = false;
            stillstand_beenden(s);
            continue;
        }
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) break;
        if (warten_auf_platz(st->fd, seit, s, bereit)) {
            st->aufgegeben = true;
            errno = ECANCELED;
            break;
        }
    }
    stillstand_beenden(s);
    return static_cast<ssize_t>(getan);
}

int schliessen(void* kontext) {
    Strom* st = static_cast<Strom*>(kontext);
    int r = ::close(st->fd);
    delete st;
    return r;
}

}  // namespace

FILE* geraet_oeffnen(const char* name) {
    // A pipe or device whose reader went away is a write error, not the end
    // of the program.
    std::signal(SIGPIPE, SIG_IGN);
    // Write-only and without waiting: a FIFO without a reader is refused
    // here (ENXIO) instead of holding the open for ever.
    int fd = ::open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    Strom* st = new (std::nothrow) Strom{fd};
    std::FILE* f = st ? ::fopencookie(st, "wb", {nullptr, schreiben, nullptr, schliessen}) : nullptr;
    if (f) return f;
    delete st;
    ::close(fd);
    return nullptr;
}

#endif
