// The POSIX form; platform/files_win.cpp is the Windows one.
#ifndef _WIN32
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <strings.h>

namespace balko::dateien {

namespace {

bool stat_von(const std::string& name, struct stat& st) { return ::stat(name.c_str(), &st) == 0; }

bool gleich_ohne_fall(const std::string& a, const std::string& b) {
    return a.size() == b.size() && ::strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// The entry of `verzeichnis` whose name equals `teil` without regard to case.
std::string finde_eintrag(const std::string& verzeichnis, const std::string& teil) {
    DIR* d = ::opendir(verzeichnis.empty() ? "." : verzeichnis.c_str());
    if (!d) return teil;
    std::vector<std::string> treffer;
    while (dirent* e = ::readdir(d))
        if (gleich_ohne_fall(e->d_name, teil)) treffer.emplace_back(e->d_name);
    ::closedir(d);
    if (treffer.empty()) return teil;
    std::sort(treffer.begin(), treffer.end());
    return treffer.front();
}

}  // namespace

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

std::vector<std::string> suchen(const std::string& verzeichnis, const std::string& maske) {
    std::vector<std::string> namen;
    std::string v = aufloesen(verzeichnis.empty() ? "." : verzeichnis);
    DIR* d = ::opendir(v.c_str());
    if (!d) return namen;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n.empty() || n[0] == '.') continue;
        std::string voll = v + (v.back() == trenner ? "" : "/") + n;
        struct stat st;
        if (!stat_von(voll, st) || !S_ISREG(st.st_mode)) continue;
        if (passt(maske, n)) namen.push_back(n);
    }
    ::closedir(d);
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

bool entfernen(const std::string& name) { return ::unlink(aufloesen(name).c_str()) == 0; }

namespace {

bool melden(std::string* fehler, int nr) {
    if (fehler) *fehler = std::strerror(nr ? nr : EIO);
    return false;
}

std::string verzeichnis_von(const std::string& ziel) {
    std::size_t schnitt = ziel.rfind(trenner);
    return schnitt == std::string::npos ? "." : ziel.substr(0, schnitt == 0 ? 1 : schnitt);
}

// The bits the new file takes: those of the old one, or those a new file gets.
mode_t rechte_fuer(const std::string& ziel) {
    struct stat alt;
    if (stat_von(ziel, alt)) return alt.st_mode & 07777;
    mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

}  // namespace

bool anlegen(Neufassung& n, const std::string& ziel_name, std::string* fehler) {
    n.ziel = aufloesen(ziel_name);
    std::string verzeichnis = verzeichnis_von(n.ziel);
    std::string vorlage = verzeichnis + (verzeichnis.back() == trenner ? "" : "/") + ".balkomat-XXXXXX";
    std::vector<char> tmp(vorlage.begin(), vorlage.end());
    tmp.push_back('\0');
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return melden(fehler, errno);
    n.temp = tmp.data();
    n.datei = ::fdopen(fd, "wb");
    if (n.datei) return true;
    int nr = errno;
    ::close(fd);
    ::unlink(n.temp.c_str());
    return melden(fehler, nr);
}

bool einsetzen(Neufassung& n, std::string* fehler) {
    std::FILE* f = n.datei;
    n.datei = nullptr;
    int fd = ::fileno(f);
    bool gut = true;
    int nr = 0;
    if (std::fflush(f) != 0 || std::ferror(f)) gut = false, nr = errno;
    if (gut && ::fchmod(fd, rechte_fuer(n.ziel)) != 0) gut = false, nr = errno;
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

}  // namespace balko::dateien
#endif
