// The printer driver file: its control sequences and label blocks, and the
// print geometry derived from a block before a job.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "barcode/barcode.h"
#include "barcode/code.h"
#include "barcode/treiber.h"
#include "frame/frame.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "print/ausgabe.h"

int16 tab0_mm, zvor_mm;

// A control sequence as `steuern` sends it.
struct Folge {
    int laenge = 0;
    unsigned char bytes[folge_max];
};

// The sequence at `adresse` of a copy of the file's first `laenge` bytes. The
// length byte counts as signed: 0 and 128 and above send nothing. A sequence
// byte past the end of the file goes out as 255, as it always did.
static Folge folge_in(const unsigned char* datei, int laenge, int32 adresse) {
    Folge f;
    int n = adresse < laenge ? datei[adresse] : 0;
    if (n >= 128) return f;
    f.laenge = n;
    for (int i = 1; i <= n; ++i) f.bytes[i - 1] = adresse + i < laenge ? datei[adresse + i] : 255;
    return f;
}

// The slots of the open driver file, read once: a row sends some hundred
// sequences, and a seek on the stream costs a system call each time. The
// copy is taken again whenever the file is opened or a label block is read,
// that is at the start of every job and of its last row.
struct Abbild {
    static constexpr int schritt = treiber_slotabstand;
    static constexpr int anzahl = (treiber_mindestlaenge - schritt) / schritt + 1;
    std::FILE* datei = nullptr;
    uint32 fassung = 0;  // counts the copies taken
    Folge folgen[anzahl];       // the sequence of each slot
};
static Abbild abbild;

static void abbild_verwerfen() { abbild.datei = nullptr; }

static const Abbild& abbild_von_ds() {
    if (abbild.datei != ds) {
        unsigned char bytes[treiber_mindestlaenge];
        int laenge = 0;
        if (std::fseek(ds, 0, SEEK_SET) == 0) laenge = static_cast<int>(std::fread(bytes, 1, sizeof bytes, ds));
        for (int k = 0; k < Abbild::anzahl; ++k) abbild.folgen[k] = folge_in(bytes, laenge, k * Abbild::schritt);
        abbild.datei = ds;
        ++abbild.fassung;
    }
    return abbild;
}

// The sequence at `adresse`; slots come from the copy, any other offset is
// read from the file.
static const Folge& folge_bei(int32 adresse) {
    static const Folge keine = {};
    static Folge gelesen;  // the last one read from the file
    if (!ds) return keine;
    if (adresse >= 0 && adresse % Abbild::schritt == 0 && adresse / Abbild::schritt < Abbild::anzahl)
        return abbild_von_ds().folgen[adresse / Abbild::schritt];
    gelesen = Folge{};
    if (std::fseek(ds, adresse, SEEK_SET) != 0) return gelesen;
    int n = std::fgetc(ds);
    if (n == EOF || n >= 128) return gelesen;
    gelesen.laenge = n;
    for (int i = 0; i < n; ++i) {
        int b = std::fgetc(ds);
        gelesen.bytes[i] = static_cast<unsigned char>(b == EOF ? 255 : b);
    }
    return gelesen;
}

void ddateioeffnen() {
    abbild_verwerfen();
    // Read only: a print needs no more; the label format dialog writes its
    // two bytes through a stream of its own.
    ds = datei_oeffnen(druckerdatei, "rb");
    if (ds) return;
    // A FIFO or a device in the driver's place would make the job wait or read rubbish.
    if (datei_existiert(druckerdatei) && !datei_ist_datei(druckerdatei))
        meldung(20, "Die Druckerdatei ist keine normale Datei !");
    else
        meldung(20, "Fehler beim Öffnen der Drucker-Datei"_cp);
    s_gewaehlt = 2;
}

int folge(int32 adresse, unsigned char* ziel) {
    const Folge& f = folge_bei(adresse);
    std::memcpy(ziel, f.bytes, static_cast<std::size_t>(f.laenge));
    return f.laenge;
}

void steuern(int32 adresse) {
    const Folge& f = folge_bei(adresse);
    ausgabe_block(f.bytes, static_cast<std::size_t>(f.laenge));
}

int folgenlaenge(int32 adresse) { return folge_bei(adresse).laenge; }

uint32 treiberfassung() { return ds ? abbild_von_ds().fassung : 0; }

// A byte past the end of the file reads as -1.
void etiparalesen(int32 adresse) {
    int16* const ziel[treiber_blockwerte] = {&hoehe, &hmax, &breitedruck, &ab,   &zv,
                                              &druckmax, &zvor, &zeiv,      &tab0, &dm};
    abbild_verwerfen();
    for (int16* z : ziel) *z = -1;
    if (!ds || std::fseek(ds, adresse, SEEK_SET) != 0) return;
    for (int16* z : ziel) *z = static_cast<int16>(std::fgetc(ds));
}

void vorarbeit() {
    etiparalesen(TREIBER_BLOCK(etikett));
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

// A file shorter than the block it is asked for, or a block without module
// width, would print no readable symbol (or -1 everywhere): such a file is
// not taken for a driver. Longer files and any slot contents stay the
// driver's own business.
static bool ist_treiber(std::FILE* f) {
    const int16 groesse = etikett >= 0 && etikett <= 3 ? etikett : int16{0};
    const int32 block = TREIBER_BLOCK(groesse);
    unsigned char b[treiber_mindestlaenge];
    if (!f || std::fseek(f, 0, SEEK_SET) != 0) return false;
    const std::size_t n = std::fread(b, 1, sizeof b, f);
    if (n < static_cast<std::size_t>(block + treiber_blockwerte)) return false;
    const unsigned char modulbreite = b[block + blockwert_breitedruck], modulbytes = b[block + blockwert_druckmax];
    return modulbreite > 0 && modulbytes > 0;
}

int treiber_pruefen(FILE* f) {
    abbild_verwerfen();  // the check moves the stream
    if (ist_treiber(f)) return true;
    meldung(27, "Keine gültige Druckerdatei !"_cp);
    s_gewaehlt = 2;
    return false;
}

