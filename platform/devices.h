/* The outputs under this system's names, and the printer status in the form
 * the PC BIOS reported it. */
#ifndef PLATFORM_DEVICES_H
#define PLATFORM_DEVICES_H

#include "platform/grenzen.h"

/* The device or file that output `schnittstelle` (0-5) opens; "" outside 0-5. */
const char* geraet_name(int schnittstelle);

/* The status of the first parallel port as the BIOS gave it: 0x90 is ready.
 * Where this system offers no status the printer counts as ready. */
int geraet_druckerstatus(void);

/* For tests: a device in place of output n (when not empty), and a fixed
 * status (-1: none). */
extern char geraet_ersatz_ausgabe[6][PFADRAUM];
extern int geraet_ersatz_status;

/* BIOS form of the status register of a parallel port, and of the port status
 * byte of a USB printer (which has no busy or acknowledge bit). */
int geraet_bios_von_parallel(int roh);
int geraet_bios_von_usb(int roh);

#endif
