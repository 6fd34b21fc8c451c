/* The stand-in platform of the 8086 build check: enough of a system for the
 * core to link into a DOS program in the small model. The screen is the
 * array of cells, there are no keys (every key read is Esc), files go
 * through the C library, no output has a device behind it and there is no
 * print service.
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

/* --- Files through the C library ------------------------------------------- */

static void abgeben(const char* text, char* ziel, int raum) {
    int i;
    if (raum <= 0) return;
    for (i = 0; i < raum - 1 && text[i]; ++i) ziel[i] = text[i];
    ziel[i] = '\0';
}

int datei_fehler_jetzt(void) { return dateifehler_sonst; }
void datei_aufloesen(const char* name, char* ziel, int raum) { abgeben(name, ziel, raum); }
int datei_existiert(const char* name) { return datei_ist_datei(name); }
int datei_ist_verzeichnis(const char* name) {
    (void)name;
    return 0;
}
int datei_ist_datei(const char* name) {
    FILE* f = fopen(name, "rb");
    if (!f) return 0;
    fclose(f);
    return 1;
}
int datei_les_und_schreibbar(const char* name) {
    FILE* f = fopen(name, "r+b");
    if (!f) return 0;
    fclose(f);
    return 1;
}
int datei_lesbar(const char* name) { return datei_ist_datei(name); }
int datei_ordner_da(const char* name) {
    (void)name;
    return 1;
}
int datei_gleich(const char* a, const char* b) { return strcmp(a, b) == 0; }
int datei_hin(FILE* f, dateipos stelle) { return fseek(f, stelle, SEEK_SET) == 0; }
dateipos datei_laenge(const char* name) {
    FILE* f = fopen(name, "rb");
    long n;
    if (!f) return -1;
    n = fseek(f, 0L, SEEK_END) == 0 ? ftell(f) : -1L;
    fclose(f);
    return n;
}
FILE* datei_oeffnen_wie(const char* name, const char* modus) { return fopen(name, modus); }
FILE* datei_oeffnen(const char* name, const char* modus) { return fopen(name, modus); }
void datei_echter_name(const char* name, char* ziel, int raum) { abgeben(name, ziel, raum); }
int datei_hat_weitere_namen(const char* name) {
    (void)name;
    return 0;
}
int datei_passt(const char* maske, const char* name) {
    (void)maske;
    (void)name;
    return 1;
}
int datei_suchen(const char* verzeichnis, const char* maske, char namen[][NAMENRAUM], int hoechstens) {
    (void)verzeichnis;
    (void)maske;
    (void)namen;
    (void)hoechstens;
    return 0;
}
void datei_arbeitsverzeichnis(char* ziel, int raum) { abgeben(".", ziel, raum); }
int datei_entfernen(const char* name) { return unlink(name) == 0; }

int datei_sicher_schreiben(const char* ziel, Schreiber schreiber, void* kontext, int* fehler) {
    Neufassung n;
    datei_neufassung_anfangen(&n);
    if (!datei_anlegen(&n, ziel, fehler)) return 0;
    if (schreiber(n.datei, kontext)) return datei_einsetzen(&n, fehler);
    datei_verwerfen(&n);
    if (fehler) *fehler = dateifehler_ein_aus;
    return 0;
}
void datei_neufassung_anfangen(Neufassung* n) {
    n->datei = NULL;
    n->auf_platte = 1;
    n->ziel[0] = n->temp[0] = '\0';
}
/* Without rename: written in place. */
int datei_anlegen(Neufassung* n, const char* ziel, int* fehler) {
    abgeben(ziel, n->ziel, PFADRAUM);
    n->datei = fopen(ziel, "wb");
    if (!n->datei && fehler) *fehler = dateifehler_sonst;
    return n->datei != NULL;
}
int datei_einsetzen(Neufassung* n, int* fehler) {
    int gut = fclose(n->datei) == 0;
    n->datei = NULL;
    if (!gut && fehler) *fehler = dateifehler_ein_aus;
    return gut;
}
void datei_verwerfen(Neufassung* n) {
    if (n->datei) fclose(n->datei);
    n->datei = NULL;
}
int datei_reste_entfernen(const char* verzeichnis) {
    (void)verzeichnis;
    return 0;
}
int datei_inhalt_kopieren(FILE* quelle, FILE* ziel, int* lesefehler, Kopierstand weiter, void* kontext) {
    static char puffer[512];
    size_t n;
    (void)weiter;
    (void)kontext;
    *lesefehler = 0;
    while ((n = fread(puffer, 1, sizeof puffer, quelle)) > 0)
        if (fwrite(puffer, 1, n, ziel) != n) return 0;
    *lesefehler = ferror(quelle) != 0;
    return !*lesefehler;
}
