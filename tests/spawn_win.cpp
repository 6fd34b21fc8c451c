// Starting a scenario on Windows: the test program again, as a process of its
// own, with the arguments quoted the way the C runtime takes them apart.
#ifdef _WIN32
#include <direct.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "tests/harness.h"

namespace test {

namespace {

std::wstring breit(const std::string& s) {
    int n = ::MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
    std::wstring w(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1) ::MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w.data(), n);
    return w;
}

// One argument in quotes: backslashes before a quote, and the quote itself,
// are doubled or escaped so that the child's argv gets it back unchanged.
std::wstring zitiert(const std::wstring& a) {
    std::wstring z = L"\"";
    std::size_t schraeg = 0;
    for (wchar_t c : a) {
        if (c == L'\\') {
            ++schraeg;
            continue;
        }
        z.append(c == L'"' ? 2 * schraeg + 1 : schraeg, L'\\');
        schraeg = 0;
        z += c;
    }
    z.append(2 * schraeg, L'\\');
    return z + L"\"";
}

// The program the test runs in: its own file, whatever argv[0] said.
std::wstring dieses_programm(const std::string& programm) {
    std::wstring pfad(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = ::GetModuleFileNameW(nullptr, pfad.data(), static_cast<DWORD>(pfad.size()));
        if (n == 0) return breit(programm);
        if (n < pfad.size()) return pfad.substr(0, n);
        pfad.resize(pfad.size() * 2);
    }
}

// One start of the scenario process: its exit code, an exception code,
// kein_start when Windows did not start it, or angehalten when it hung.
constexpr DWORD kein_start = 0xFFFFFFFFu, angehalten = 0xFFFFFFFEu;

DWORD starte_einmal(const std::wstring& exe, std::wstring zeile) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(exe.c_str(), zeile.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "scenario: CreateProcess failed with error %lu\n", ::GetLastError());
        return kein_start;
    }
    ::CloseHandle(pi.hThread);
    // A scenario that hangs ends as a failure, not as a stuck test run.
    DWORD status = 0;
    bool fertig = ::WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0;
    if (!fertig) {
        ::TerminateProcess(pi.hProcess, 1);
        ::WaitForSingleObject(pi.hProcess, INFINITE);
    }
    bool gelesen = ::GetExitCodeProcess(pi.hProcess, &status);
    ::CloseHandle(pi.hProcess);
    if (!fertig) return angehalten;
    return gelesen ? status : kein_start;
}

}  // namespace

int starte_szenario(const std::string& programm, const std::string& verzeichnis,
                    const std::string& tastendatei, const std::string& ausgabe) {
    std::wstring exe = dieses_programm(programm);
    std::wstring zeile = zitiert(exe) + L" --szenario " + zitiert(breit(verzeichnis)) + L" " +
                         zitiert(breit(tastendatei)) + L" " + zitiert(breit(ausgabe));
    // Under heavy load Wine now and then fails to start a process: the start
    // is refused, or the process ends by an exception code before the test
    // program's first line. Only such a start is tried again: a scenario that
    // ran has made its output file, whatever became of it after.
    DWORD status = kein_start;
    for (int versuch = 1; versuch <= 3; ++versuch) {
        status = starte_einmal(exe, zeile);
        bool nicht_gelaufen = status >= 0xC0000000u && status != angehalten && !gibt_es(ausgabe);
        if (!nicht_gelaufen) break;
        std::fprintf(stderr, "scenario not started (status 0x%08lx), start %d of 3\n",
                     static_cast<unsigned long>(status), versuch);
    }
    // An exception code (a crash) is what a signal is on the other systems.
    if (status >= 0xC0000000u) return -1;
    return static_cast<int>(status);
}

}  // namespace test

// The harness makes its folders with mkdtemp, which the Windows C runtime
// lacks: the same with _mkdir.
extern "C" char* mkdtemp(char* vorlage) {
    std::size_t n = std::strlen(vorlage);
    if (n < 6 || std::strcmp(vorlage + n - 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return nullptr;
    }
    static std::mt19937 zufall{std::random_device{}() ^ static_cast<unsigned>(::GetCurrentProcessId())};
    static const char zeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int versuch = 0; versuch < 100; ++versuch) {
        for (std::size_t i = n - 6; i < n; ++i) vorlage[i] = zeichen[zufall() % 36];
        if (::_mkdir(vorlage) == 0) return vorlage;
        if (errno == ENOENT && versuch == 0) {
            // A plain Windows has no tmp folder at the root of its drive: made once.
            std::string ordner(vorlage, std::strrchr(vorlage, '/') ? std::strrchr(vorlage, '/') - vorlage : 0);
            if (!ordner.empty() && ::_mkdir(ordner.c_str()) == 0) continue;
        }
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}
#endif
