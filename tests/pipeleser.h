// A FIFO in place of an output and the program at its other end that reads
// it (POSIX only): all of it, only its first bytes before it goes away, or
// nothing while it holds the pipe open. Its thread gives up after half a
// minute without a writer, so that a test that never opens the pipe ends.
#pragma once
#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace test {

class Pipeleser {
public:
    enum Art { alles, anfang, nichts };

    // `art` anfang: reads a first buffer, then closes its end.
    Pipeleser(const std::string& pfad, Art art) : pfad_(pfad) {
        ::mkfifo(pfad.c_str(), 0644);
        // Opened without waiting: a writer that tests whether anyone reads finds it.
        fd_ = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK);
        faden_ = std::thread([this, art] { lesen(art); });
    }
    ~Pipeleser() { ende(); }
    Pipeleser(const Pipeleser&) = delete;
    Pipeleser& operator=(const Pipeleser&) = delete;

    // What arrived, once the writer has gone (or the reader stopped).
    std::string ende() {
        loslassen_ = true;
        if (faden_.joinable()) faden_.join();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return gelesen_;
    }

private:
    void lesen(Art art) {
        char b[4096];
        for (int still = 0; still < 300;) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) {
                ++still;
                if (art == nichts && loslassen_) return;
                continue;
            }
            if (art == nichts) {
                // Holds the pipe without reading until the test lets it go.
                while (!loslassen_) ::usleep(10000);
                return;
            }
            ssize_t n = ::read(fd_, b, sizeof b);
            if (n > 0) gelesen_.append(b, static_cast<std::size_t>(n)), still = 0;
            if (n == 0 || (n > 0 && art == anfang)) break;
        }
        if (art == anfang) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    std::string pfad_;
    int fd_ = -1;
    std::string gelesen_;
    std::atomic<bool> loslassen_{false};
    std::thread faden_;
};

}  // namespace test
#endif
