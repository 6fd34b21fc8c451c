#include "tools/vorschau/stromdatei.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vorschau {

namespace {
constexpr const char* was = "Der Druckstrom";
}

#ifdef _WIN32

void bei_kuerzung_entfernen(const std::vector<std::string>*) {}

Stromdatei::Stromdatei(const std::string& pfad) : inhalt_(datei_lesen(pfad, was)) {
    anfang_ = inhalt_.data();
    laenge_ = inhalt_.size();
}
Stromdatei::~Stromdatei() = default;
void Stromdatei::abgeben() const {}

#else

namespace {

const std::vector<std::string>* zu_entfernen = nullptr;

// The fault comes from the program's own read of the mapping, never from
// inside a change of the list, so the list is whole when it is walked; what
// the handler calls is safe in a signal handler.
extern "C" void gekuerzt(int) {
    static const char meldung[] =
        "vorschau: Der Druckstrom ist beim Lesen kürzer geworden (ein anderes Programm hat ihn geändert)\n";
    if (zu_entfernen)
        for (const std::string& name : *zu_entfernen) ::unlink(name.c_str());
    [[maybe_unused]] ssize_t n = ::write(2, meldung, sizeof meldung - 1);
    ::_exit(1);
}

}  // namespace

void bei_kuerzung_entfernen(const std::vector<std::string>* namen) { zu_entfernen = namen; }

Stromdatei::Stromdatei(const std::string& pfad) {
    struct sigaction sa {};
    sa.sa_handler = gekuerzt;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGBUS, &sa, nullptr);
    int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw datei_fehler(was, pfad, "öffnen");
    struct stat st {};
    bool gut = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    laenge_ = gut ? static_cast<std::size_t>(st.st_size) : 0;
    // An empty file has no mapping; the readers refuse it as empty.
    if (gut && laenge_ > 0) {
        void* p = ::mmap(nullptr, laenge_, PROT_READ, MAP_PRIVATE, fd, 0);
        gut = p != MAP_FAILED;
        if (gut) {
            anfang_ = static_cast<const char*>(p);
            // Read front to back: the system may read ahead.
            ::madvise(p, laenge_, MADV_SEQUENTIAL);
        }
    }
    ::close(fd);
    if (!gut) throw datei_fehler(was, pfad, "lesen");
}

Stromdatei::~Stromdatei() {
    if (anfang_) ::munmap(const_cast<char*>(anfang_), laenge_);
}

// The pages leave this process; they stay in the file cache, and a page
// looked at again comes back from there.
void Stromdatei::abgeben() const {
    if (anfang_) ::madvise(const_cast<char*>(anfang_), laenge_, MADV_DONTNEED);
}

#endif

Strom Stromdatei::strom() const {
    return Strom(std::string_view(anfang_ ? anfang_ : "", laenge_), [this] { abgeben(); });
}

}  // namespace vorschau
