/* The outputs as DOS names them: the devices PRN, LPT1, LPT2, COM1, COM2 and
 * the file DRUCK.DAT; the printer status from BIOS interrupt 17h. DOS has no
 * print service: PRN is the device. */
#include "platform/cbib.h"

#include "platform/devices.h"
#include "platform/dos.h"

static const char* const geraet[6] = {"PRN", "LPT1", "LPT2", "COM1", "COM2", "DRUCK.DAT"};
char geraet_ersatz_ausgabe[6][PFADRAUM];
int geraet_ersatz_status = -1;

const char* geraet_name(int schnittstelle) {
    if (schnittstelle < 0 || schnittstelle > 5) return "";
    return geraet_ersatz_ausgabe[schnittstelle][0] ? geraet_ersatz_ausgabe[schnittstelle] : geraet[schnittstelle];
}

int geraet_ist_geraet(const char* name) { return dos_ist_geraet(name); }

/* A device opened by DOS is "cooked": it would take some bytes of the
 * printer stream as commands. Binary mode passes every byte. */
FILE* geraet_oeffnen(const char* name) {
    FILE* f = fopen(name, "wb");
    if (!f) return NULL;
    dos_r.x.ax = 0x4400;
    dos_r.x.bx = (unsigned int)fileno(f);
    if (dos_ruf(0x21)) {
        dos_r.x.dx = (dos_r.x.dx & 0xFF) | 0x20;
        dos_r.x.ax = 0x4401;
        dos_ruf(0x21);
    }
    return f;
}

/* DOS tells a missing device only when it is written to. */
int geraet_da(const char* name) {
    (void)name;
    return 1;
}

/* A serial line can send when its transmit register is empty and it has not
 * timed out. */
enum { linie_sendebereit = 0x20, linie_zeitueberschreitung = 0x80 };

/* PRN and LPT1 are the first parallel port, LPT2 the second, asked through
 * interrupt 17h; COM1 and COM2 the serial ports 0 and 1, through interrupt
 * 14h. The BIOS data area keeps the I/O address of each serial port from
 * 0040:0000 and of each parallel port from 0040:0008, 0 where there is
 * none. */
int geraet_druckerstatus(int schnittstelle) {
    int seriell = schnittstelle >= 3, nummer = seriell ? schnittstelle - 3 : schnittstelle == 2;
    if (geraet_ersatz_status >= 0) return geraet_ersatz_status;
    __set_es(0x40);
    if (!__deek_es((unsigned int)((seriell ? 0 : 8) + 2 * nummer))) return geraet_fehlt;
    dos_r.x.ax = seriell ? 0x0300 : 0x0200;
    dos_r.x.dx = (unsigned int)nummer;
    dos_ruf(seriell ? 0x14 : 0x17);
    if (!seriell) return dos_r.h.ah;
    if ((dos_r.h.ah & (linie_sendebereit | linie_zeitueberschreitung)) == linie_sendebereit) return drucker_bereit;
    return geraet_seriell | dos_r.h.ah;
}

int geraet_bios_von_parallel(int roh) { return (roh & 0xF8) ^ 0x48; }
int geraet_bios_von_usb(int roh) { return roh; }
