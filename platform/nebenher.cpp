// The printer stream written while the next bytes are made: a stream whose
// full buffers a second thread writes into the output file, so that the job
// renders the next rows while the system copies the last ones. Where the C
// library cannot make such a stream (Windows) the output is written as it is.
#include "platform/devices.h"

#if defined(__GLIBC__)
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <exception>
#include <new>
#include <thread>
#include <vector>

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

namespace {

// Buffers handed over and not yet written, at most `plaetze`: the stream
// fills its own buffer while the thread writes the older ones.
constexpr int plaetze = 2;

struct Nebenher {
    std::FILE* ziel;
    std::vector<char> platz[plaetze];
    std::size_t laenge[plaetze] = {};
    // Under `schloss`: `belegt` buffers from `zu_schreiben` on wait for the thread.
    std::mutex schloss;
    std::condition_variable geaendert;
    int belegt = 0, zu_schreiben = 0;
    int fehler = 0;  // errno of the failed write; nothing is written after it
    bool ende = false;
    // The stream's side only.
    int frei = 0;
    std::thread schreiber;
};

// The thread: each buffer handed over into the output, until the stream closes.
void schreiben(Nebenher* n) {
    std::unique_lock<std::mutex> l(n->schloss);
    for (;;) {
        n->geaendert.wait(l, [n] { return n->belegt > 0 || n->ende; });
        if (n->belegt == 0) return;
        const int i = n->zu_schreiben;
        const bool gut_bisher = n->fehler == 0;
        l.unlock();
        errno = 0;
        const bool gut = !gut_bisher || std::fwrite(n->platz[i].data(), 1, n->laenge[i], n->ziel) == n->laenge[i];
        const int nr = errno ? errno : EIO;
        l.lock();
        if (!gut) n->fehler = nr;
        n->zu_schreiben = (i + 1) % plaetze;
        --n->belegt;
        n->geaendert.notify_all();
    }
}

// The stream hands over its full buffer: copied into a free one, or the
// error a write met, as a count of 0 (the C library takes a short count as
// its error and must never see a negative one).
ssize_t uebergeben(void* kontext, const char* b, std::size_t groesse) {
    Nebenher* n = static_cast<Nebenher*>(kontext);
    std::size_t getan = 0;
    while (getan < groesse) {
        const int i = n->frei;
        {
            std::unique_lock<std::mutex> l(n->schloss);
            n->geaendert.wait(l, [n] { return n->belegt < plaetze || n->fehler; });
            if (n->fehler) {
                errno = n->fehler;
                return 0;
            }
        }
        // Slot i is the stream's until it is counted in `belegt`.
        const std::size_t stueck = std::min(groesse - getan, n->platz[i].size());
        std::memcpy(n->platz[i].data(), b + getan, stueck);
        {
            std::lock_guard<std::mutex> l(n->schloss);
            n->laenge[i] = stueck;
            ++n->belegt;
        }
        n->geaendert.notify_all();
        n->frei = (i + 1) % plaetze;
        getan += stueck;
    }
    return static_cast<ssize_t>(groesse);
}

// The close: the last buffers written, the thread ended; the output stays open.
int schliessen(void* kontext) {
    Nebenher* n = static_cast<Nebenher*>(kontext);
    {
        std::lock_guard<std::mutex> l(n->schloss);
        n->ende = true;
    }
    n->geaendert.notify_all();
    if (n->schreiber.joinable()) n->schreiber.join();
    const int fehler = n->fehler;
    delete n;
    if (fehler == 0) return 0;
    errno = fehler;
    return -1;
}

// The writing thread, which leaves Ctrl-C and the other signals to the
// thread that runs the program, as without it.
std::thread thread_ohne_signale(Nebenher* n) {
    sigset_t alle, vorher;
    sigfillset(&alle);
    pthread_sigmask(SIG_SETMASK, &alle, &vorher);
    struct Zurueck {
        sigset_t* maske;
        ~Zurueck() { pthread_sigmask(SIG_SETMASK, maske, nullptr); }
    } zurueck{&vorher};
    return std::thread(schreiben, n);
}

}  // namespace

FILE* geraet_nebenher(FILE* ziel) {
    // A device or a pipe takes the bytes at its own pace; a file takes them
    // as fast as they are copied, which is worth doing beside the job.
    struct stat st;
    if (::fstat(::fileno(ziel), &st) != 0 || !S_ISREG(st.st_mode)) return ziel;
    Nebenher* n = new (std::nothrow) Nebenher;
    if (!n) return ziel;
    n->ziel = ziel;
    std::FILE* strom = nullptr;
    try {
        for (auto& p : n->platz) p.resize(AUSGABEPUFFER);
        strom = ::fopencookie(n, "wb", {nullptr, uebergeben, nullptr, schliessen});
        if (strom) n->schreiber = thread_ohne_signale(n);
    } catch (const std::exception&) {
        if (strom) std::fclose(strom);  // frees n
        else delete n;
        return ziel;
    }
    if (!strom) {
        delete n;
        return ziel;
    }
    // The thread writes whole buffers: straight into the output, past its own buffer.
    std::setvbuf(ziel, nullptr, _IONBF, 0);
    return strom;
}

#else

FILE* geraet_nebenher(FILE* ziel) { return ziel; }

#endif
