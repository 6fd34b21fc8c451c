// The POSIX form; platform/devices_win.cpp is the Windows one.
#ifndef _WIN32
#include "platform/devices.h"

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/lp.h>
#endif


namespace {
// Output names of the old system and their devices here.
const char* const geraet[6] = {"/dev/usb/lp0", "/dev/lp0", "/dev/lp1", "/dev/ttyS0", "/dev/ttyS1", "druck.dat"};

// The raw status of a device through LPGETSTATUS, or -1.
int roh_status(const char* name) {
#ifdef LPGETSTATUS
    // Opened for reading, as only the status is asked; O_NONBLOCK keeps the open from waiting on
    // the device.
    int fd = ::open(name, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return -1;
    int status = 0;
    int r = ::ioctl(fd, LPGETSTATUS, &status);
    ::close(fd);
    return r == 0 ? status : -1;
#else
    (void)name;
    return -1;
#endif
}
}  // namespace

const char* geraet_name(int schnittstelle) {
    if (schnittstelle < 0 || schnittstelle > 5) return "";
    // An empty entry means no replacement, so the table's name is used.
    if (geraet_ersatz_ausgabe[schnittstelle][0]) return geraet_ersatz_ausgabe[schnittstelle];
    return geraet[schnittstelle];
}

int geraet_ist_geraet(const char* name) { return std::strncmp(name, "/dev/", 5) == 0; }

int geraet_da(const char* name) { return ::access(name, F_OK) == 0; }

int geraet_druckerstatus(int schnittstelle) {
    (void)schnittstelle;  // the first parallel port stands for all
    if (geraet_ersatz_status >= 0) return geraet_ersatz_status;
    if (::access("/dev/lp0", F_OK) == 0) {
        int roh = roh_status("/dev/lp0");
        return roh < 0 ? drucker_bereit : geraet_bios_von_parallel(roh);
    }
    if (::access("/dev/usb/lp0", F_OK) == 0) {
        int roh = roh_status("/dev/usb/lp0");
        return roh < 0 ? drucker_bereit : geraet_bios_von_usb(roh);
    }
    return drucker_bereit;
}

#endif
