// Reading the header of a dBASE table and choosing its three fields.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/data.h"
#include "data/satz.h"
#include "frame/frame.h"
#include "platform/cp437.h"
#include "settings/settings.h"

static constexpr int kopf_fest = 32;       // the fixed part of the header
static constexpr int deskriptor = 32;      // bytes per field descriptor
static constexpr int namen_max = 100;      // the lists hold 100 entries
// The longest header taken: what a 16-bit signed length could describe,
// room for 1022 fields (no table writer goes beyond 255).
static constexpr int32 kopf_max = 32767;

// The header's numbers, little-endian and unsigned: the header and record
// lengths in 16 bits, the record count in 32.
static int32 wort(const std::vector<unsigned char>& kopf, int offset) { return kopf[offset] | (kopf[offset + 1] << 8); }

static dateipos doppelwort(const std::vector<unsigned char>& kopf, int offset) {
    return static_cast<dateipos>(wort(kopf, offset)) | (static_cast<dateipos>(wort(kopf, offset + 2)) << 16);
}

// A header that cannot describe a table is refused with a message, so that
// no reader goes on with numbers that lie outside the file.
static const char* kopffehler(dateipos laenge, dateipos anzahl) {
    if (laenge < kopf_fest + 1 || basis < kopf_fest + 1) return "Keine dBASE-Tabelle: der Dateikopf ist zu kurz !";
    if (basis > kopf_max) return "Keine dBASE-Tabelle: der Dateikopf ist zu lang !";
    if (sl < 1) return "Keine dBASE-Tabelle: die Satzlänge ist ungültig !"_cp;
    if (basis > laenge) return "Der Dateikopf reicht über das Dateiende hinaus !"_cp;
    if (dl < 1) return "Die Tabelle hat keine Felder !";
    if (anzahl > 0 && static_cast<dateipos>(basis) + anzahl * sl > laenge)
        return "Die Sätze reichen über das Dateiende hinaus !"_cp;
    return nullptr;
}

// The name of descriptor k: at most 11 bytes, ending at a NUL or a line feed.
static void feldname(const std::vector<unsigned char>& kopf, int k, char* ziel) {
    const unsigned char* d = kopf.data() + kopf_fest + deskriptor * k;
    int n = 0;
    while (n < 11 && d[n] != 0 && d[n] != '\n') {
        ziel[n] = static_cast<char>(d[n]);
        ++n;
    }
    ziel[n] = '\0';
}

// Fills the field layout from the header; false (after the message) when the
// header cannot describe a table.
static bool kopf_lesen() {
    dz_messen();
    const dateipos laenge = dz_laenge();
    std::vector<unsigned char> kopf(kopf_fest, 0);
    if (laenge >= kopf_fest && std::fseek(dz, 0, SEEK_SET) == 0) std::fread(kopf.data(), 1, kopf_fest, dz);
    const dateipos anzahl = doppelwort(kopf, 4);
    sz = static_cast<int32>(std::min<dateipos>(anzahl, INT32_MAX));
    basis = wort(kopf, 8);
    sl = wort(kopf, 10);
    dl = static_cast<int16>(basis > kopf_fest && basis <= kopf_max ? basis / deskriptor - 1 : 0);
    p = 0;
    kopfzahl_setzen(anzahl);
    if (const char* fehler = kopffehler(laenge, anzahl)) {
        // The message stays on the status line: the caller's command ends here.
        lz();
        zeile(static_cast<int16>((80 - std::strlen(fehler)) / 2 + 1), 25, fehler, bhg);
        warten();
        s_gewaehlt = 2;
        return false;
    }
    kopf.resize(static_cast<std::size_t>(basis));
    if (std::fseek(dz, 0, SEEK_SET) != 0 || std::fread(kopf.data(), 1, kopf.size(), dz) != kopf.size()) {
        lz();
        zeile(22, 25, "Fehler beim Lesen des Dateikopfs !", bhg);
        warten();
        s_gewaehlt = 2;
        return false;
    }
    for (int k = 0; k < dl; ++k) {
        if (k < namen_max) feldname(kopf, k, tab[k]);
        dbflaenge[k] = kopf[kopf_fest + deskriptor * k + 16];
    }
    return true;
}

static int16 namen_zahl() { return static_cast<int16>(dl < namen_max ? dl : namen_max); }

static void auffordern(int16 merk, int k) {
    char text[80];
    if (merk == 0)
        std::snprintf(text, sizeof text, "Bitte geben Sie den %d. Sortierbegriff an !", k);
    else
        std::snprintf(text, sizeof text, "Bitte wählen Sie: %s"_cp, begriff[k - 1]);
    zeile(19, 25, text, bhg);
}

// 1 for the deletion flag, then the lengths of all fields before field `nummer`.
static int32 feldanfang(int16 nummer) {
    int32 summe = 1;
    for (int j = 0; j < nummer - 1; ++j) summe += dbflaenge[j];
    return summe;
}

int ist_dbase(const char* name) {
    std::size_t n = std::strlen(name);
    while (n > 0 && name[n - 1] == ' ') --n;
    return n >= 3 && (name[n - 3] == 'D' || name[n - 3] == 'd');
}

void headerlesen(int16 merk) {
    if (!kopf_lesen()) return;
    s_gewaehlt = 1;
    // The first field list opens on the first field, not on a row another
    // list left; each further one on the row of the field chosen before.
    x = 0;
    for (int k = 1; k <= 3; ++k) {
        auffordern(merk, k);
        // The list pads itself to a full window; only the names are choices.
        p = namen_zahl();
        auflisten(2);
        if (s_gewaehlt == 2) break;
        wal[k - 1] = static_cast<int16>(wahl + x + 1);
    }
    lz();
    if (s_gewaehlt == 2) return;
    nrpos = feldanfang(wal[0]);
    preispos = feldanfang(wal[1]);
    mengepos = feldanfang(wal[2]);
    bas = basis;
    s_gewaehlt = 1;
}

