// The time from the start of the program to its first screen, against
// `dialog --msgbox` drawing its box in the same run: each on a terminal of
// 80 x 25 of its own, started in turns, the time up to the last byte of what
// it draws before it waits for a key.
//
//   start_bench [program] [runs]     (default the program of this build, 21)
//
// The program runs in a copy of the sample directory. A screen counts as
// drawn when no byte has come for a quarter of a second; that wait is not
// counted. Also shown: the shared objects mapped once the screen is there.
#ifndef _WIN32  // the programs run on a pseudo terminal of POSIX
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench/messen.h"

namespace {

namespace fs = std::filesystem;
using messen::uhr;

constexpr int ruhe_ms = 250;  // no byte for this long: the screen is complete
constexpr int hoechstens_ms = 5000;
const char titel[] = "EAN-Barcode-Drucker V1.3";  // on the program's first screen

struct Start {
    double ms = -1;       // up to the last byte of the first screen
    std::string bild;     // what was drawn
    int objekte = 0;      // shared objects mapped then
};

// The shared objects that process `pid` has mapped.
int geteilte_objekte(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> namen;
    for (std::string zeile; std::getline(maps, zeile);) {
        std::size_t pfad = zeile.find('/');
        if (pfad != std::string::npos && zeile.find(".so", pfad) != std::string::npos) namen.insert(zeile.substr(pfad));
    }
    return static_cast<int>(namen.size());
}

// Reads what the program draws until it falls silent, then ends it.
Start beobachten(pid_t pid, int terminal, uhr::time_point t0) {
    Start s;
    char puffer[65536];
    pollfd p{terminal, POLLIN, 0};
    while (messen::sekunden_seit(t0) * 1000 < hoechstens_ms) {
        if (::poll(&p, 1, s.bild.empty() ? hoechstens_ms : ruhe_ms) <= 0) break;
        ssize_t n = ::read(terminal, puffer, sizeof puffer);
        if (n <= 0) break;
        s.bild.append(puffer, static_cast<std::size_t>(n));
        s.ms = messen::sekunden_seit(t0) * 1000;
    }
    s.objekte = geteilte_objekte(pid);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return s;
}

Start starten(const std::vector<std::string>& befehl, const std::string& ordner) {
    winsize groesse{25, 80, 0, 0};
    int terminal = -1;
    auto t0 = uhr::now();
    pid_t pid = ::forkpty(&terminal, nullptr, nullptr, &groesse);
    if (pid < 0) return {};
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& a : befehl) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (::chdir(ordner.c_str()) != 0) ::_exit(126);
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("LANG", "C.UTF-8", 1);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    Start s = beobachten(pid, terminal, t0);
    ::close(terminal);
    return s;
}

bool im_pfad(const std::string& name) {
    const char* pfad = std::getenv("PATH");
    std::string rest = pfad ? pfad : "";
    for (std::size_t a = 0, e; a <= rest.size(); a = e + 1) {
        e = std::min(rest.find(':', a), rest.size());
        if (::access((rest.substr(a, e - a) + "/" + name).c_str(), X_OK) == 0) return true;
    }
    return false;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::string programm = fs::absolute(argc > 1 ? argv[1] : BALKO_PROGRAMM).string();
    int laeufe = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
    fs::path ordner = fs::temp_directory_path() / ("balkostart-" + std::to_string(::getpid()));
    fs::copy(fs::path(BALKO_QUELLEN) / "beispiel", ordner, fs::copy_options::recursive);
    bool mit_dialog = im_pfad("dialog");
    const std::vector<std::string> balkomat = {programm};
    const std::vector<std::string> dialog = {"dialog", "--msgbox", titel, "6", "40"};

    std::vector<double> wir, sie;
    int objekte = 0, objekte_dialog = 0;
    for (int i = 0; i < laeufe; ++i) {
        Start s = starten(balkomat, ordner.string());
        if (s.bild.find(titel) == std::string::npos) {
            std::fprintf(stderr, "the program did not show its first screen\n");
            return 1;
        }
        wir.push_back(s.ms);
        objekte = s.objekte;
        if (!mit_dialog) continue;
        Start d = starten(dialog, ordner.string());
        sie.push_back(d.ms);
        objekte_dialog = d.objekte;
    }
    fs::remove_all(ordner);

    std::printf("start to the first screen, median of %d runs, milliseconds\n", laeufe);
    std::printf("%-22s %8s %8s %15s\n", "", "median", "fastest", "shared objects");
    std::printf("%-22s %8.2f %8.2f %15d\n", "balkomat", median(wir), *std::min_element(wir.begin(), wir.end()), objekte);
    if (!mit_dialog) {
        std::printf("dialog --msgbox: not installed (Debian package dialog), no reference\n");
        return 0;
    }
    std::printf("%-22s %8.2f %8.2f %15d\n", "dialog --msgbox", median(sie), *std::min_element(sie.begin(), sie.end()),
                objekte_dialog);
    std::printf("ratio (balkomat / dialog): %.2f\n", median(wir) / median(sie));
}
#else
int main() {}
#endif
