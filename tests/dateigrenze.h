// A limit on the size of the files this process may write, standing in for a
// full disk, for as long as the object lives (POSIX only).
#pragma once
#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>

namespace test {

class Dateigrenze {
public:
    explicit Dateigrenze(rlim_t bytes) : signal_vorher_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &vorher_);
        rlimit grenze = vorher_;
        grenze.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &grenze);
    }
    ~Dateigrenze() {
        ::setrlimit(RLIMIT_FSIZE, &vorher_);
        std::signal(SIGXFSZ, signal_vorher_);
    }
    Dateigrenze(const Dateigrenze&) = delete;
    Dateigrenze& operator=(const Dateigrenze&) = delete;

private:
    rlimit vorher_{};
    void (*signal_vorher_)(int);
};

}  // namespace test
#endif
