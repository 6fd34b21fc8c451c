// Starting a scenario on a POSIX system.
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/harness.h"

namespace test {

int starte_szenario(const std::string& programm, const std::string& verzeichnis,
                    const std::string& tastendatei, const std::string& ausgabe) {
    pid_t kind = ::fork();
    if (kind < 0) return -1;
    if (kind == 0) {
        const char* argv[] = {programm.c_str(), "--szenario", verzeichnis.c_str(), tastendatei.c_str(),
                              ausgabe.c_str(), nullptr};
        ::execv(programm.c_str(), const_cast<char* const*>(argv));
        ::_exit(127);
    }
    // A scenario that hangs ends as a failure, not as a stuck test run.
    int status = 0;
    auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (::waitpid(kind, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > frist) {
            ::kill(kind, SIGKILL);
            ::waitpid(kind, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test
#endif
