// The POSIX form; platform/files_win.cpp is the Windows one.
#ifndef _WIN32
#include "platform/files_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>

#include "platform/namen.h"

namespace dateien {

namespace {

bool stat_von(const std::string& name, struct stat& st) { return ::stat(name.c_str(), &st) == 0; }

bool gleich_ohne_fall(const std::string& a, const std::string& b) {
    return a.size() == b.size() && ::strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// Every entry of a directory but "." and "..".
std::vector<std::string> eintraege(const std::string& verzeichnis) {
    std::vector<std::string> namen;
    DIR* d = ::opendir(verzeichnis.empty() ? "." : verzeichnis.c_str());
    if (!d) return namen;
    while (dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) namen.emplace_back(e->d_name);
    ::closedir(d);
    return namen;
}

// The entry of `verzeichnis` whose name equals `teil` without regard to case.
std::string finde_eintrag(const std::string& verzeichnis, const std::string& teil) {
    std::vector<std::string> treffer;
    for (const std::string& e : eintraege(verzeichnis))
        if (gleich_ohne_fall(e, teil)) treffer.push_back(e);
    if (treffer.empty()) return teil;
    std::sort(treffer.begin(), treffer.end());
    return treffer.front();
}

std::string darin(const std::string& verzeichnis, const std::string& name) {
    if (verzeichnis.empty()) return name;
    return verzeichnis + (verzeichnis.back() == trenner ? "" : "/") + name;
}

// The path turned part by part: `teil` is given the directory that the parts
// before name, in the system's form, and the part; the separators stay.
template <class Teil>
std::string teilweise(const std::string& pfad, bool zum_system, Teil teil) {
    std::string ergebnis, system;
    std::size_t anfang = 0;
    while (anfang <= pfad.size()) {
        std::size_t ende = std::min(pfad.find(trenner, anfang), pfad.size());
        const std::string stueck = pfad.substr(anfang, ende - anfang);
        const std::string neu = stueck.empty() ? stueck : teil(system, stueck);
        ergebnis += neu;
        system += zum_system ? neu : stueck;
        if (ende < pfad.size()) ergebnis += trenner, system += trenner;
        anfang = ende + 1;
    }
    return ergebnis;
}

}  // namespace

std::string systemname(const std::string& name) {
    return teilweise(name, true, [](const std::string& verzeichnis, const std::string& cp) {
        const std::string einfach = namen::system_von(cp);
        struct stat st;
        if (cp.find(namen::ersatz) == std::string::npos || ::lstat(darin(verzeichnis, einfach).c_str(), &st) == 0)
            return einfach;
        const std::vector<std::string> alle = eintraege(verzeichnis);
        const std::size_t i = namen::gezeigt_als(alle, cp);
        return i < alle.size() ? alle[i] : einfach;
    });
}

std::string programmname(const std::string& name) {
    return teilweise(name, false, [](const std::string& verzeichnis, const std::string& system) {
        std::string cp;
        if (namen::genau(system, cp)) return cp;
        const std::vector<std::string> alle = eintraege(verzeichnis);
        const std::vector<std::string> form = namen::formen(alle);
        for (std::size_t i = 0; i < alle.size(); ++i)
            if (alle[i] == system) return form[i];
        return cp;  // not there (yet): its substitutes alone
    });
}

std::string aufloesen(const std::string& name) {
    if (name.empty()) return name;
    struct stat st;
    if (stat_von(name, st)) return name;
    std::string ergebnis;
    std::size_t anfang = 0;
    if (name[0] == trenner) {
        ergebnis = "/";
        anfang = 1;
    }
    while (anfang <= name.size()) {
        std::size_t ende = name.find(trenner, anfang);
        if (ende == std::string::npos) ende = name.size();
        std::string teil = name.substr(anfang, ende - anfang);
        if (!teil.empty()) {
            std::string verzeichnis = ergebnis.empty() ? "." : ergebnis;
            std::string kandidat = ergebnis + teil;
            if (!stat_von(kandidat, st)) teil = finde_eintrag(verzeichnis, teil);
            ergebnis += teil;
        }
        if (ende < name.size()) ergebnis += trenner;
        anfang = ende + 1;
    }
    return ergebnis;
}

bool existiert(const std::string& name) {
    struct stat st;
    return !name.empty() && stat_von(aufloesen(name), st);
}

bool ist_verzeichnis(const std::string& name) {
    struct stat st;
    return !name.empty() && stat_von(aufloesen(name), st) && S_ISDIR(st.st_mode);
}

bool ist_datei(const std::string& name) {
    struct stat st;
    return !name.empty() && stat_von(aufloesen(name), st) && S_ISREG(st.st_mode);
}

bool les_und_schreibbar(const std::string& name) {
    std::string n = aufloesen(name);
    struct stat st;
    if (!stat_von(n, st)) return false;
    if ((st.st_mode & S_IWUSR) == 0) return false;
    return ::access(n.c_str(), R_OK | W_OK) == 0;
}

bool lesbar(const std::string& name) { return ::access(aufloesen(name).c_str(), R_OK) == 0; }

bool ordner_da(const std::string& name) {
    std::size_t schnitt = name.rfind(trenner);
    if (schnitt == std::string::npos) return true;  // the working directory
    return ist_verzeichnis(schnitt == 0 ? std::string(1, trenner) : name.substr(0, schnitt));
}

bool gleiche_datei(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat_von(aufloesen(a), sa) && stat_von(aufloesen(b), sb) && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

long long laenge(const std::string& name) {
    struct stat st;
    if (!stat_von(aufloesen(name), st)) return -1;
    return static_cast<long long>(st.st_size);
}

std::FILE* oeffnen(const std::string& name, const char* modus) {
    if (name.empty()) return nullptr;
    return std::fopen(aufloesen(name).c_str(), modus);
}

std::FILE* datei_oeffnen(const std::string& name, const char* modus) {
    if (!ist_datei(name)) return nullptr;
    const bool schreibend = std::strchr(modus, '+') != nullptr;
    // Without waiting: should the name have become a FIFO meanwhile, the open
    // returns at once and the test below refuses it.
    int fd = ::open(aufloesen(name).c_str(), (schreibend ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    std::FILE* f = nullptr;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
        f = ::fdopen(fd, modus);
    if (!f) ::close(fd);
    return f;
}

std::string echter_name(const std::string& name) {
    std::string n = aufloesen(name);
    if (char* echt = ::realpath(n.c_str(), nullptr)) {
        n = echt;
        std::free(echt);
    }
    return n;
}

bool hat_weitere_namen(const std::string& name) {
    struct stat st;
    return stat_von(aufloesen(name), st) && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

std::vector<std::string> suchen(const std::string& verzeichnis, const std::string& maske) {
    std::vector<std::string> namen;
    const std::string v = aufloesen(verzeichnis.empty() ? "." : verzeichnis);
    const std::vector<std::string> alle = eintraege(v);
    const std::vector<std::string> form = namen::formen(alle);
    for (std::size_t i = 0; i < alle.size(); ++i) {
        if (alle[i][0] == '.') continue;
        struct stat st;
        if (!stat_von(darin(v, alle[i]), st) || !S_ISREG(st.st_mode)) continue;
        if (passt(maske, form[i])) namen.push_back(form[i]);
    }
    std::sort(namen.begin(), namen.end(), [](const std::string& a, const std::string& b) {
        int c = ::strcasecmp(a.c_str(), b.c_str());
        return c != 0 ? c < 0 : a < b;
    });
    return namen;
}

std::string arbeitsverzeichnis() {
    std::vector<char> puffer(4096);
    while (!::getcwd(puffer.data(), puffer.size())) {
        if (errno != ERANGE) return ".";
        puffer.resize(puffer.size() * 2);
    }
    return puffer.data();
}

bool entfernen(const std::string& name) {
    std::string n = aufloesen(name);
    struct stat st;
    return stat_von(n, st) && S_ISREG(st.st_mode) && ::unlink(n.c_str()) == 0;
}

namespace {

// The temporary files of anlegen: the hidden name rest_vorsilbe and six
// characters that mkstemp chooses, beside the target.
constexpr int rest_zufall = 6;

bool ist_rest(const char* name) {
    const std::size_t vorsilbe = sizeof rest_vorsilbe - 1;
    if (std::strncmp(name, rest_vorsilbe, vorsilbe) != 0 || std::strlen(name) != vorsilbe + rest_zufall) return false;
    for (const char* c = name + vorsilbe; *c; ++c)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9'))) return false;
    return true;
}

// A writer holds its temporary file locked while it writes, so that a
// leftover is told from the file of a program still at work. Where the file
// system has no locks, only the age tells: then a leftover must be a day old.
constexpr std::time_t rest_alter = 10 * 60;
constexpr std::time_t rest_alter_ohne_sperre = 24 * 60 * 60;

bool rest_verlassen(const std::string& voll) {
    struct stat st;
    if (::lstat(voll.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const std::time_t alter = std::time(nullptr) - st.st_mtime;
    if (alter < rest_alter) return false;
    int fd = ::open(voll.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    bool frei = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    bool ohne_sperre = !frei && errno != EWOULDBLOCK;
    ::close(fd);
    return frei || (ohne_sperre && alter >= rest_alter_ohne_sperre);
}

bool melden(int* fehler, int nr) {
    if (fehler) *fehler = fehler_von_errno(nr ? nr : EIO);
    return false;
}

std::string verzeichnis_von(const std::string& ziel) {
    std::size_t schnitt = ziel.rfind(trenner);
    return schnitt == std::string::npos ? "." : ziel.substr(0, schnitt == 0 ? 1 : schnitt);
}

// What the old file was: its owner and group, where this process may set them
// (root always; another user at least a group of his own), then its bits,
// which a change of owner may have cleared; a new file takes the bits a new
// file gets.
int rechte_geben(int fd, const std::string& ziel) {
    struct stat alt;
    if (!stat_von(ziel, alt)) {
        mode_t maske = ::umask(0);
        ::umask(maske);
        return ::fchmod(fd, 0666 & ~maske);
    }
    if (::fchown(fd, alt.st_uid, alt.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), alt.st_gid);
    return ::fchmod(fd, alt.st_mode & 07777);
}

}  // namespace

bool anlegen(Neufassung& n, const std::string& ziel_name, int* fehler) {
    n.ziel = echter_name(ziel_name);
    struct stat alt;
    if (stat_von(n.ziel, alt)) {
        if (S_ISDIR(alt.st_mode)) return melden(fehler, EISDIR);
        if (!S_ISREG(alt.st_mode)) return melden(fehler, EINVAL);
        if (alt.st_nlink > 1) return melden(fehler, EMLINK);
    }
    std::string verzeichnis = verzeichnis_von(n.ziel);
    std::string vorlage = verzeichnis + (verzeichnis.back() == trenner ? "" : "/") + rest_vorsilbe +
                          std::string(rest_zufall, 'X');
    std::vector<char> tmp(vorlage.begin(), vorlage.end());
    tmp.push_back('\0');
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return melden(fehler, errno);
    (void)::flock(fd, LOCK_EX | LOCK_NB);  // held until the file is closed
    n.temp = tmp.data();
    n.datei = ::fdopen(fd, "wb");
    if (n.datei) return true;
    int nr = errno;
    ::close(fd);
    ::unlink(n.temp.c_str());
    return melden(fehler, nr);
}

bool einsetzen(Neufassung& n, int* fehler) {
    std::FILE* f = n.datei;
    n.datei = nullptr;
    int fd = ::fileno(f);
    bool gut = true;
    int nr = 0;
    if (std::fflush(f) != 0 || std::ferror(f)) gut = false, nr = errno;
    if (gut && rechte_geben(fd, n.ziel) != 0) gut = false, nr = errno;
    if (gut && n.auf_platte && ::fsync(fd) != 0) gut = false, nr = errno;
    if (std::fclose(f) != 0 && gut) gut = false, nr = errno;
    if (gut && ::rename(n.temp.c_str(), n.ziel.c_str()) != 0) gut = false, nr = errno;
    if (!gut) {
        ::unlink(n.temp.c_str());
        return melden(fehler, nr);
    }
    // The rename reaches the disk with the directory.
    int dfd = n.auf_platte ? ::open(verzeichnis_von(n.ziel).c_str(), O_RDONLY | O_DIRECTORY) : -1;
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void verwerfen(Neufassung& n) {
    if (n.datei) std::fclose(n.datei);
    n.datei = nullptr;
    ::unlink(n.temp.c_str());
}

int reste_entfernen(const std::string& verzeichnis) {
    std::string v = aufloesen(verzeichnis.empty() ? "." : verzeichnis);
    DIR* d = ::opendir(v.c_str());
    if (!d) return 0;
    std::vector<std::string> reste;
    while (dirent* e = ::readdir(d))
        if (ist_rest(e->d_name)) reste.push_back(v + (v.back() == trenner ? "" : "/") + e->d_name);
    ::closedir(d);
    int entfernt = 0;
    for (const std::string& r : reste)
        if (rest_verlassen(r) && ::unlink(r.c_str()) == 0) ++entfernt;
    return entfernt;
}

namespace {

constexpr std::size_t kopierblock = 1u << 20;

// From `pos` on, `laenge` bytes of one file to the same place in the other,
// or with `laenge` below 0 up to the end of the source, whatever its length
// said (a file of /proc says 0). The system copies a known length without the
// bytes passing through this program where it can; the rest, and everything
// from its first refusal on, goes through `puffer`. `pos` ends behind the
// last byte copied. `stand` is told the position after each block.
bool block_kopieren(int von, int nach, off_t& pos, off_t laenge, std::vector<char>& puffer, bool& system_kopiert,
                    bool& lesefehler, const std::function<bool(off_t)>& stand) {
    while (laenge != 0) {
        const off_t block = static_cast<off_t>(kopierblock);
        const std::size_t n = static_cast<std::size_t>(laenge < 0 ? block : std::min(laenge, block));
        ssize_t k = -1;
#ifdef __linux__
        if (system_kopiert && laenge > 0) {
            off_t a = pos, b = pos;
            k = ::copy_file_range(von, &a, nach, &b, n, 0);
            if (k <= 0) system_kopiert = false, k = -1;  // another file system, or one that cannot
        }
#endif
        if (k < 0) {
            if (puffer.empty()) puffer.resize(kopierblock);
            k = ::pread(von, puffer.data(), n, pos);
            if (k == 0 && laenge < 0) return true;  // the end
            if (k <= 0) {
                lesefehler = true;  // an error, or the file grew shorter under the copy
                return false;
            }
            for (ssize_t geschrieben = 0; geschrieben < k;) {
                ssize_t w = ::pwrite(nach, puffer.data() + geschrieben, static_cast<std::size_t>(k - geschrieben),
                                     pos + geschrieben);
                if (w <= 0) return false;
                geschrieben += w;
            }
        }
        pos += k;
        if (laenge > 0) laenge -= k;
        if (!stand(pos)) return false;
    }
    return true;
}

}  // namespace

bool inhalt_kopieren(std::FILE* quelle, std::FILE* ziel, bool& lesefehler, const Kopierstand& weiter) {
    lesefehler = false;
    if (std::fflush(ziel) != 0) return false;
    const int von = ::fileno(quelle), nach = ::fileno(ziel);
    struct stat st;
    if (::fstat(von, &st) != 0) return lesefehler = true, false;
    const off_t ende = st.st_size;
    // A hole passed over counts as dealt with: the position is what is told.
    const std::function<bool(off_t)> stand = [&](off_t pos) {
        return !weiter || weiter(std::min<long long>(pos, ende), ende);
    };
    if (!stand(0)) return false;
    std::vector<char> puffer;
    bool system_kopiert = true;
    // From data to hole to data: only the data is copied; a system that
    // cannot tell holes gives the whole file as data.
    for (off_t pos = 0; pos < ende;) {
        off_t daten = ::lseek(von, pos, SEEK_DATA);
        if (daten < 0 && errno == ENXIO) break;  // only a hole up to the end
        if (daten < 0) daten = pos;
        off_t loch = ::lseek(von, daten, SEEK_HOLE);
        if (loch < 0 || loch > ende) loch = ende;
        if (!block_kopieren(von, nach, daten, loch - daten, puffer, system_kopiert, lesefehler, stand)) return false;
        pos = loch;
    }
    // Whatever lies beyond the measured length, then the length itself,
    // which also makes a hole at the end.
    off_t pos = ende;
    if (!block_kopieren(von, nach, pos, -1, puffer, system_kopiert, lesefehler, stand)) return false;
    return ::ftruncate(nach, pos) == 0;
}

}  // namespace dateien
#endif
