/* The outputs under this system's names, and the printer status in the form
 * the PC BIOS reported it. */
#ifndef PLATFORM_DEVICES_H
#define PLATFORM_DEVICES_H

#include "platform/cbib.h"
#include "platform/grenzen.h"

/* The device or file that output `schnittstelle` (0-5) opens; "" outside 0-5. */
const char* geraet_name(int schnittstelle);

/* Whether output `name` is one of this system's devices, which is opened as
 * it is (geraet_oeffnen) instead of as a file that is replaced whole. */
int geraet_ist_geraet(const char* name);

/* Opens device `name` for writing, never creating it: a printer that is not
 * there must not turn into a file of its name. NULL when it cannot be opened,
 * also for a pipe that no program reads. On Linux a write that finds no room
 * for some seconds says so on the status line and ends with an error at Esc;
 * a reader that goes away is an error too. */
FILE* geraet_oeffnen(const char* name);
#ifndef __BCC__
/* The seconds without progress, in milliseconds, before that is said; tests
 * make it short. */
extern int geraet_stillstand_ms;
#endif

/* A stream in front of output `ziel` that passes its full buffers on to
 * `ziel` while the program makes the next bytes, where `ziel` is a file and
 * the system can do both at once; elsewhere `ziel` itself. A write error of
 * `ziel` shows in the stream's error state at the first buffer handed over
 * after it, or in its fclose, which writes the rest into `ziel` and leaves
 * `ziel` open: the error state and position of `ziel` then tell what was
 * sent. */
#ifdef __BCC__
#define geraet_nebenher(ziel) (ziel) /* DOS runs one thing at a time */
#else
FILE* geraet_nebenher(FILE* ziel);
#endif

/* Whether device `name` is there, for PRN where no print service answers;
 * where the system tells a missing device only when it is opened, 1. */
int geraet_da(const char* name);

/* The printer states the port check tells apart, as the BIOS gives a
 * parallel port's status byte (bit 7 not busy, 6 acknowledge, 5 paper end,
 * 4 selected, 3 error), and the two values beside a status byte. */
enum Druckerstatus {
    drucker_bereit = 0x90,      /* not busy, selected */
    drucker_aus = 0xC8,         /* not busy, acknowledge, error, not selected: switched off */
    drucker_gestoert = 0x18,    /* busy, selected, error */
    drucker_ohne_papier = 0x38, /* busy, paper end, selected, error */
    geraet_seriell = 0x100,     /* plus the line status: a serial port that cannot send */
    geraet_fehlt = 0x200        /* the port is not there */
};

/* The status of the printer at output `schnittstelle` (0-4) in the form the
 * BIOS gives a parallel port's: drucker_bereit is ready. Where this system
 * offers no status the printer counts as ready; where it has no status of
 * each port, the first parallel port's stands for all. Besides a status
 * byte it gives geraet_fehlt or geraet_seriell plus the line status. */
int geraet_druckerstatus(int schnittstelle);

/* For tests: a device in place of output n (when not empty), and a fixed
 * status (-1: none). */
extern char geraet_ersatz_ausgabe[6][PFADRAUM];
extern int geraet_ersatz_status;

/* BIOS form of the status register of a parallel port, and of the port status
 * byte of a USB printer (which has no busy or acknowledge bit). */
int geraet_bios_von_parallel(int roh);
int geraet_bios_von_usb(int roh);

#endif
