// The printer driver file: its control sequences and label blocks, and the
// print geometry derived from a block before a job.
#include <cstdio>
#include <cstring>

#include "barcode/barcode.h"
#include "barcode/code.h"
#include "barcode/treiber.h"
#include "frame/frame.h"
#include "platform/files.h"
#include "print/ausgabe.h"

namespace balko {

int16 tab0_mm, zvor_mm;

void ddateioeffnen() {
    ds = dateien::oeffnen(druckerdatei, "r+b");
    if (ds) return;
    meldung(20, "Fehler beim Oeffnen der Drucker-Datei");
    s_gewaehlt = 2;
}

// The length byte counts as signed: 0 and 128 and above send nothing. A
// sequence byte past the end of the file goes out as 255, as it always did.
void steuern(int32 adresse) {
    if (!ds || std::fseek(ds, adresse, SEEK_SET) != 0) return;
    int laenge = std::fgetc(ds);
    if (laenge == EOF || laenge == 0 || laenge >= 128) return;
    for (int i = 0; i < laenge; ++i) {
        int b = std::fgetc(ds);
        ausgabe::byte(b == EOF ? 255 : b);
    }
}

// A byte past the end of the file reads as -1.
void etiparalesen(int32 adresse) {
    int16* const ziel[treiber::blockwerte] = {&hoehe, &hmax, &breitedruck, &ab,   &zv,
                                              &druckmax, &zvor, &zeiv,      &tab0, &dm};
    for (int16* z : ziel) *z = -1;
    if (!ds || std::fseek(ds, adresse, SEEK_SET) != 0) return;
    for (int16* z : ziel) *z = static_cast<int16>(std::fgetc(ds));
}

void vorarbeit() {
    etiparalesen(treiber::etikettenblock(etikett));
    tab0_mm = tab0;
    zvor_mm = zvor;
    // 16-bit arithmetic, as the count bytes of the graphics command expect.
    breiteges = static_cast<int16>((hmax + 95) * breitedruck);
    breite2 = static_cast<int16>(breiteges / 256);
    breite1 = static_cast<int16>(breiteges % 256);
    if (drucker != 2) return;
    // A page printer takes whole bytes per lane; the row covers every lane.
    int16 b = static_cast<int16>(breiteges / 8 + (breiteges % 8 != 0 ? 1 : 0));
    breite2 = static_cast<int16>(8 * b - breiteges);
    breiteges = static_cast<int16>(8 * b * etizahl);
    breite1 = static_cast<int16>(b * etizahl);
    // Five characters hold every row the renderer accepts; a wrapped value
    // from nonsense geometry is cut, and the job refuses it before printing.
    char text[12];
    std::snprintf(text, sizeof text, "%d", breite1);
    std::memcpy(breitec, text, sizeof breitec - 1);
    breitec[sizeof breitec - 1] = '\0';
}

}  // namespace balko
