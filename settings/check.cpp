// The test that a chosen data file exists, is a regular file and may be read
// and written, before it is deleted or sorted (a print needs only to read
// it); and the one way every command takes a chosen name.
#include "frame/frame.h"
#include "platform/files.h"
#include "settings/settings.h"

// What the command needs of the file.
enum { pruef_datei, pruef_lesen, pruef_schreiben };

static void pruefen(int anspruch) {
    lz();
    name_nehmen(einstellungen.dateiname);
    if (!datei_existiert(einstellungen.dateiname)) {
        zeile(22, 25, "Die Datei existiert nicht !", farbwerte()->bhg);
        einstellungen.dateiname[0] = '\0';
    } else if (!datei_ist_datei(einstellungen.dateiname)) {
        // A FIFO or a device would make a read wait for ever, or a delete
        // take away what is no data file.
        zeile(15, 25, "Keine normale Datei (Gerät, Pipe oder Verzeichnis) !", farbwerte()->bhg);
        einstellungen.dateiname[0] = '\0';
    } else if (anspruch == pruef_schreiben && !datei_les_und_schreibbar(einstellungen.dateiname)) {
        zeile(19, 25, "Datei kann nicht gelesen bzw. beschrieben werden !", farbwerte()->bhg);
        einstellungen.dateiname[0] = '\0';
    } else if (anspruch == pruef_lesen && !datei_lesbar(einstellungen.dateiname)) {
        zeile(24, 25, "Datei kann nicht gelesen werden !", farbwerte()->bhg);
        einstellungen.dateiname[0] = '\0';
    }
    if (einstellungen.dateiname[0] == '\0') warten();
    lz();
}

void name_nehmen(char* name) {
    size_t n = strlen(name);
    while (n > 0 && name[n - 1] == ' ') --n;
    name[n] = '\0';
}

void ueberpruef(void) { pruefen(pruef_schreiben); }

void ueberpruef_lesbar(void) { pruefen(pruef_lesen); }

void ueberpruef_datei(void) { pruefen(pruef_datei); }

