// Files and directories on Windows. Names are code page 437 bytes in the
// program, as the old system kept them; here they become UTF-16 through the
// same table the screen uses, so that a name shows in the list as it is on
// disk and the Windows calls take it back unchanged. Windows itself matches
// names without regard to case.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/cp437.h"
#include "platform/files_system.h"

namespace dateien {

namespace {

std::wstring breit(const std::string& cp) {
    std::wstring w;
    w.reserve(cp.size());
    for (unsigned char b : cp) w += b < 0x80 ? static_cast<wchar_t>(b) : static_cast<wchar_t>(cp437::zeichen[b]);
    return w;
}

// Back to code page 437; false when a character has no byte there.
bool schmal(const wchar_t* w, std::string& cp) {
    cp.clear();
    for (; *w; ++w) {
        int b = *w < 0x80 ? static_cast<int>(*w) : cp437::byte_von(static_cast<char32_t>(*w));
        if (b < 0) return false;
        cp += static_cast<char>(b);
    }
    return true;
}

DWORD attribute(const std::string& name) {
    return name.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(breit(name).c_str());
}

bool gibt_es(DWORD a) { return a != INVALID_FILE_ATTRIBUTES; }

// The Dateifehler of a system error code.
int fehler_von_windows(DWORD nr) {
    switch (nr) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return dateifehler_voll;
        case ERROR_ACCESS_DENIED: return dateifehler_kein_recht;
        case ERROR_WRITE_PROTECT: return dateifehler_schreibschutz;
        case ERROR_FILE_TOO_LARGE: return dateifehler_zu_gross;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return dateifehler_weg;
        case ERROR_WRITE_FAULT:
        case ERROR_CRC: return dateifehler_ein_aus;
        default: return dateifehler_sonst;
    }
}

bool ist_trenner(char c) { return c == '\\' || c == '/' || c == ':'; }

int klein(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

bool vor_dem_namen(const std::string& a, const std::string& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        int x = klein(static_cast<unsigned char>(a[i])), y = klein(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

// A handle that only names the file, for its identity.
HANDLE kennung_oeffnen(const std::string& name) {
    return ::CreateFileW(breit(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

// Windows finds a name whatever its case; the name is given back spelt as on
// disk, part by part, as on the other systems. The separators and the drive
// stay as typed; from the first part that is not there on, the rest stays too.
std::string aufloesen(const std::string& name) {
    std::string ergebnis;
    std::size_t anfang = 0;
    if (name.size() >= 2 && name[1] == ':') anfang = 2;  // the drive
    if (name.compare(0, 2, "\\\\") == 0 || name.compare(0, 2, "//") == 0) return name;  // a share: as it stands
    ergebnis = name.substr(0, anfang);
    while (anfang < name.size()) {
        std::size_t ende = name.find_first_of("\\/", anfang);
        if (ende == std::string::npos) ende = name.size();
        std::string teil = name.substr(anfang, ende - anfang);
        WIN32_FIND_DATAW e;
        HANDLE h = INVALID_HANDLE_VALUE;
        if (!teil.empty() && teil != "." && teil != ".." && teil.find_first_of("*?") == std::string::npos)
            h = ::FindFirstFileW(breit(ergebnis + teil).c_str(), &e);
        if (h != INVALID_HANDLE_VALUE) {
            ::FindClose(h);
            std::string auf_platte;
            if (schmal(e.cFileName, auf_platte)) teil = auf_platte;
        } else if (!teil.empty() && teil != "." && teil != "..") {
            return ergebnis + name.substr(anfang);
        }
        ergebnis += teil;
        if (ende < name.size()) ergebnis += name[ende];
        anfang = ende + 1;
    }
    return ergebnis;
}

bool existiert(const std::string& name) { return gibt_es(attribute(name)); }

bool ist_verzeichnis(const std::string& name) {
    DWORD a = attribute(name);
    return gibt_es(a) && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool ist_datei(const std::string& name) {
    DWORD a = attribute(name);
    return gibt_es(a) && !(a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

// The read-only attribute is what the old system knew; a file that another
// program holds open or that the user may not write counts as read-only too.
bool les_und_schreibbar(const std::string& name) {
    DWORD a = attribute(name);
    if (!gibt_es(a) || (a & FILE_ATTRIBUTE_READONLY)) return false;
    if (a & FILE_ATTRIBUTE_DIRECTORY) return true;
    HANDLE h = ::CreateFileW(breit(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(h);
    return true;
}

bool lesbar(const std::string& name) {
    DWORD a = attribute(name);
    if (!gibt_es(a) || (a & FILE_ATTRIBUTE_DIRECTORY)) return gibt_es(a);
    HANDLE h = ::CreateFileW(breit(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(h);
    return true;
}

// "C:" and "C:\" are folders too.
bool ordner_da(const std::string& name) {
    std::size_t schnitt = name.find_last_of("\\/:");
    if (schnitt == std::string::npos) return true;  // the working directory
    return ist_verzeichnis(name.substr(0, schnitt + 1));
}

bool gleiche_datei(const std::string& a, const std::string& b) {
    HANDLE ha = kennung_oeffnen(a);
    if (ha == INVALID_HANDLE_VALUE) return false;
    HANDLE hb = kennung_oeffnen(b);
    BY_HANDLE_FILE_INFORMATION ia{}, ib{};
    bool gleich = hb != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(ha, &ia) &&
                  ::GetFileInformationByHandle(hb, &ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
                  ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
    ::CloseHandle(ha);
    if (hb != INVALID_HANDLE_VALUE) ::CloseHandle(hb);
    return gleich;
}

long long laenge(const std::string& name) {
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (name.empty() || !::GetFileAttributesExW(breit(name).c_str(), GetFileExInfoStandard, &d)) return -1;
    return (static_cast<long long>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

std::FILE* oeffnen(const std::string& name, const char* modus) {
    if (name.empty()) return nullptr;
    return ::_wfopen(breit(name).c_str(), breit(modus).c_str());
}

namespace {

// A handle on a file of a disk: not a console, a pipe or a printer.
bool auf_platte(std::FILE* f) {
    HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(f)));
    return h != INVALID_HANDLE_VALUE && ::GetFileType(h) == FILE_TYPE_DISK;
}

// The final name of a link, without the prefix "\\?\" of the long form.
bool endgueltiger_name(HANDLE h, std::string& name) {
    std::wstring w(32768, L'\0');
    DWORD n = ::GetFinalPathNameByHandleW(h, w.data(), static_cast<DWORD>(w.size()), FILE_NAME_NORMALIZED);
    if (n == 0 || n >= w.size()) return false;
    w.resize(n);
    if (w.compare(0, 8, L"\\\\?\\UNC\\") == 0)
        w = L"\\" + w.substr(7);
    else if (w.compare(0, 4, L"\\\\?\\") == 0)
        w = w.substr(4);
    return schmal(w.c_str(), name);
}

}  // namespace

// Each call here turns the names it is given: they stay as the program keeps them.
std::string systemname(const std::string& name) { return name; }
std::string programmname(const std::string& name) { return name; }

std::FILE* datei_oeffnen(const std::string& name, const char* modus) {
    if (!ist_datei(name)) return nullptr;
    std::FILE* f = oeffnen(name, modus);
    if (f && !auf_platte(f)) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

std::string echter_name(const std::string& name) {
    DWORD a = attribute(name);
    if (!gibt_es(a) || !(a & FILE_ATTRIBUTE_REPARSE_POINT)) return name;
    HANDLE h = kennung_oeffnen(name);
    if (h == INVALID_HANDLE_VALUE) return name;
    std::string echt;
    bool gut = endgueltiger_name(h, echt);
    ::CloseHandle(h);
    return gut ? echt : name;
}

bool hat_weitere_namen(const std::string& name) {
    HANDLE h = kennung_oeffnen(name);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION i{};
    bool weitere = ::GetFileInformationByHandle(h, &i) && !(i.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                   i.nNumberOfLinks > 1;
    ::CloseHandle(h);
    return weitere;
}

std::vector<std::string> suchen(const std::string& verzeichnis, const std::string& maske) {
    std::vector<std::string> namen;
    std::string v = verzeichnis.empty() ? "." : verzeichnis;
    std::wstring alle = breit(v) + (ist_trenner(v.back()) ? L"*" : L"\\*");
    WIN32_FIND_DATAW e;
    HANDLE suche = ::FindFirstFileExW(alle.c_str(), FindExInfoStandard, &e, FindExSearchNameMatch, nullptr, 0);
    if (suche == INVALID_HANDLE_VALUE) return namen;
    constexpr DWORD keine_datei =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;
    do {
        if (e.dwFileAttributes & keine_datei || e.cFileName[0] == L'.') continue;
        // A long name that code page 437 cannot spell is offered by its short
        // name, as Windows does for the programs of the old system.
        std::string n;
        if (!schmal(e.cFileName, n) && (!e.cAlternateFileName[0] || !schmal(e.cAlternateFileName, n))) continue;
        if (passt(maske, n)) namen.push_back(n);
    } while (::FindNextFileW(suche, &e));
    ::FindClose(suche);
    std::sort(namen.begin(), namen.end(), vor_dem_namen);
    return namen;
}

// With its drive letter and backslashes, as the data path read on the old system.
std::string arbeitsverzeichnis() {
    DWORD n = ::GetCurrentDirectoryW(0, nullptr);
    std::wstring w(n, L'\0');
    if (n == 0 || ::GetCurrentDirectoryW(n, w.data()) == 0) return ".";
    std::string cp;
    if (schmal(w.c_str(), cp)) return cp;
    std::wstring kurz(MAX_PATH, L'\0');
    DWORD k = ::GetShortPathNameW(w.c_str(), kurz.data(), MAX_PATH);
    if (k > 0 && k < MAX_PATH && schmal(kurz.c_str(), cp)) return cp;
    return ".";
}

bool entfernen(const std::string& name) { return ist_datei(name) && ::DeleteFileW(breit(name).c_str()); }

namespace {

bool melden(int* fehler, DWORD nr) {
    if (fehler) *fehler = fehler_von_windows(nr ? nr : ERROR_WRITE_FAULT);
    return false;
}

std::wstring verzeichnis_von(const std::wstring& ziel) {
    std::size_t schnitt = ziel.find_last_of(L"\\/:");
    std::wstring verzeichnis = schnitt == std::wstring::npos ? L"." : ziel.substr(0, schnitt + 1);
    if (verzeichnis.back() == L':') verzeichnis += L'.';
    if (verzeichnis.back() != L'\\' && verzeichnis.back() != L'/') verzeichnis += L'\\';
    return verzeichnis;
}

}  // namespace

bool anlegen(Neufassung& n, const std::string& ziel_name, int* fehler) {
    // A link is followed. Windows keeps no owner and group pair: the new file
    // takes the permissions its folder hands down.
    n.ziel = echter_name(ziel_name);
    DWORD vorher = attribute(n.ziel);
    if (gibt_es(vorher) && (vorher & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return melden(fehler, ERROR_ACCESS_DENIED);
    if (hat_weitere_namen(n.ziel)) return melden(fehler, ERROR_TOO_MANY_LINKS);
    std::wstring verzeichnis = verzeichnis_von(breit(n.ziel));
    // A hidden file of our own beside the target: never listed, never a name
    // that another running copy of the program picks.
    std::wstring tmp;
    HANDLE h = INVALID_HANDLE_VALUE;
    static unsigned zaehler = 0;
    for (int versuch = 0; versuch < 100 && h == INVALID_HANDLE_VALUE; ++versuch) {
        tmp = verzeichnis + breit(rest_vorsilbe) + std::to_wstring(::GetCurrentProcessId()) + L"-" +
              std::to_wstring(::GetTickCount64() % 100000) + L"-" + std::to_wstring(++zaehler);
        h = ::CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) return melden(fehler, ::GetLastError());
    }
    if (h == INVALID_HANDLE_VALUE) return melden(fehler, ERROR_FILE_EXISTS);
    schmal(tmp.c_str(), n.temp);
    int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY | _O_WRONLY);
    n.datei = fd < 0 ? nullptr : ::_fdopen(fd, "wb");
    if (n.datei) return true;
    if (fd >= 0) ::_close(fd); else ::CloseHandle(h);
    ::DeleteFileW(tmp.c_str());
    return melden(fehler, ERROR_OPEN_FAILED);
}

bool einsetzen(Neufassung& n, int* fehler) {
    std::FILE* f = n.datei;
    n.datei = nullptr;
    std::wstring ziel = breit(n.ziel), tmp = breit(n.temp);
    HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(f)));
    bool gut = true;
    DWORD nr = 0;
    if (std::fflush(f) != 0 || std::ferror(f)) gut = false, nr = ERROR_WRITE_FAULT;
    if (gut && n.auf_platte && !::FlushFileBuffers(h)) gut = false, nr = ::GetLastError();
    if (std::fclose(f) != 0 && gut) gut = false, nr = ERROR_WRITE_FAULT;

    // The target keeps its attributes; a read-only one is replaced all the
    // same (as a rename does on the other systems) and stays read-only.
    DWORD alt = ::GetFileAttributesW(ziel.c_str());
    bool war_da = alt != INVALID_FILE_ATTRIBUTES;
    if (gut && war_da && (alt & FILE_ATTRIBUTE_READONLY))
        ::SetFileAttributesW(ziel.c_str(), alt & ~FILE_ATTRIBUTE_READONLY);
    if (gut && !::MoveFileExW(tmp.c_str(), ziel.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        gut = false, nr = ::GetLastError();
    if (war_da) ::SetFileAttributesW(ziel.c_str(), alt);
    else if (gut) ::SetFileAttributesW(ziel.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!gut) {
        ::DeleteFileW(tmp.c_str());
        return melden(fehler, nr);
    }
    return true;
}

void verwerfen(Neufassung& n) {
    if (n.datei) std::fclose(n.datei);
    n.datei = nullptr;
    ::DeleteFileW(breit(n.temp).c_str());
}

namespace {

// The temporary files of anlegen: rest_vorsilbe, then the process,
// the clock and a counter in digits, each after a '-' but the first.
bool ist_rest(const std::string& name) {
    const std::size_t vorsilbe = sizeof rest_vorsilbe - 1;
    if (name.compare(0, vorsilbe, rest_vorsilbe) != 0 || name.size() == vorsilbe) return false;
    int striche = 0;
    for (std::size_t i = vorsilbe; i < name.size(); ++i) {
        if (name[i] == '-')
            ++striche;
        else if (name[i] < '0' || name[i] > '9')
            return false;
    }
    return striche == 2;
}

// Not written to for ten minutes: a writer that still holds its file open
// keeps it anyway, since the file is not shared.
constexpr unsigned long long rest_alter = 10ull * 60 * 10000000;  // in units of 100 ns

bool alt_genug(const FILETIME& geschrieben) {
    FILETIME jetzt;
    ::GetSystemTimeAsFileTime(&jetzt);
    auto zahl = [](const FILETIME& t) { return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return zahl(jetzt) > zahl(geschrieben) && zahl(jetzt) - zahl(geschrieben) >= rest_alter;
}

}  // namespace

int reste_entfernen(const std::string& verzeichnis) {
    std::string v = verzeichnis.empty() ? "." : verzeichnis;
    if (!ist_trenner(v.back())) v += '\\';
    WIN32_FIND_DATAW e;
    HANDLE suche = ::FindFirstFileW(breit(v + rest_vorsilbe + "*").c_str(), &e);
    if (suche == INVALID_HANDLE_VALUE) return 0;
    int entfernt = 0;
    do {
        std::string n;
        if (e.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY))
            continue;
        if (!schmal(e.cFileName, n) || !ist_rest(n) || !alt_genug(e.ftLastWriteTime)) continue;
        if (::DeleteFileW(breit(v + n).c_str())) ++entfernt;
    } while (::FindNextFileW(suche, &e));
    ::FindClose(suche);
    return entfernt;
}

bool inhalt_kopieren(std::FILE* quelle, std::FILE* ziel, bool& lesefehler, const Kopierstand& weiter) {
    lesefehler = false;
    const long long laenge = ::_filelengthi64(::_fileno(quelle));
    long long erreicht = 0;
    if (weiter && !weiter(0, laenge)) return false;
    std::vector<char> puffer(1u << 20);
    std::size_t n;
    while ((n = std::fread(puffer.data(), 1, puffer.size(), quelle)) > 0) {
        if (std::fwrite(puffer.data(), 1, n, ziel) != n) return false;
        erreicht += static_cast<long long>(n);
        if (weiter && !weiter(std::min(erreicht, laenge), laenge)) return false;
    }
    lesefehler = std::ferror(quelle) != 0;
    return !lesefehler;
}

}  // namespace dateien
#endif
