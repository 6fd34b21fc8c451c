/* The stand-in platform of the 8086 build check: enough of a system for the
 * core to link into a DOS program in the small model. The screen is the
 * array of cells, there are no keys (every key read is Esc), no output has
 * a device behind it and there is no print service. Files are the DOS
 * platform's own (platform/dos_dateien.c).
 *
 * It proves that the core compiles and fits; the real DOS back end comes
 * with the DOS builds. */
#include "platform/cbib.h"

#include "frame/frame.h"
#include "platform/backend.h"
#include "platform/devices.h"
#include "platform/druckdienst.h"
#include "platform/files.h"
#include "platform/keys.h"

/* Made by scripts/kern8086: one public name of every core file in the
 * build, so that the linker takes them all in. */
extern int* kern_halter[];

int main(void) { return kern_halter[0] ? programm() : 1; }

/* --- The display ---------------------------------------------------------- */

uint16 anzeige_taste_lesen(void) { return TASTE_ESC; }
int anzeige_taste_wartet(uint16* taste) {
    (void)taste;
    return 0;
}
void anzeige_pause(void) {}
void anzeige_zeigen(void) {}
void anzeige_beenden(int meldung_zeigen) { (void)meldung_zeigen; }

/* --- Devices and the print service ----------------------------------------- */

static const char* const geraet[6] = {"PRN", "LPT1", "LPT2", "COM1", "COM2", "DRUCK.DAT"};
char geraet_ersatz_ausgabe[6][PFADRAUM];
int geraet_ersatz_status = -1;

const char* geraet_name(int schnittstelle) {
    if (schnittstelle < 0 || schnittstelle > 5) return "";
    return geraet_ersatz_ausgabe[schnittstelle][0] ? geraet_ersatz_ausgabe[schnittstelle] : geraet[schnittstelle];
}
int geraet_ist_geraet(const char* name) {
    (void)name;
    return 0;
}
FILE* geraet_oeffnen(const char* name) { return fopen(name, "wb"); }
int geraet_da(const char* name) {
    (void)name;
    return 1;
}
int geraet_druckerstatus(void) { return geraet_ersatz_status >= 0 ? geraet_ersatz_status : 0x90; }
int geraet_bios_von_parallel(int roh) { return (roh & 0xF8) ^ 0x48; }
int geraet_bios_von_usb(int roh) { return roh; }

enum Dienstziel dienst_verbinden(void) { return dienst_keiner; }
int dienst_status(void) { return 0x18; }
FILE* dienst_spool(void) { return NULL; }
int dienst_senden(FILE* spool, const char* titel) {
    (void)titel;
    if (spool) fclose(spool);
    return 0;
}
const char* dienst_ohne_standard(void) { return "Kein Standarddrucker !"; }
void dienst_verwerfen(FILE* spool) {
    if (spool) fclose(spool);
}
