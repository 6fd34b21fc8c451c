// The test that a chosen data file exists and may be read and written, before
// it is deleted or sorted; a print needs only to read it.
#include "frame/frame.h"
#include "platform/files.h"
#include "settings/settings.h"

namespace balko {

namespace {

void pruefen(bool schreiben) {
    lz();
    if (!dateien::existiert(dateiname)) {
        zeile(22, 25, "Die Datei existiert nicht !", bhg);
        dateiname[0] = '\0';
    } else if (schreiben && !dateien::les_und_schreibbar(dateiname)) {
        zeile(19, 25, "Datei kann nicht gelesen bzw. beschrieben werden !", bhg);
        dateiname[0] = '\0';
    } else if (!dateien::lesbar(dateiname)) {
        zeile(24, 25, "Datei kann nicht gelesen werden !", bhg);
        dateiname[0] = '\0';
    }
    if (dateiname[0] == '\0') warten();
    lz();
}

}  // namespace

void ueberpruef() { pruefen(true); }

void ueberpruef_lesbar() { pruefen(false); }

}  // namespace balko
