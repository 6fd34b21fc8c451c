// The printer driver file: its control sequences and label blocks, and the
// print geometry derived from a block before a job.
#include "barcode/barcode.h"
#include "barcode/code.h"
#include "barcode/treiber.h"
#include "frame/frame.h"
#include "platform/hilfen.h"
#include "platform/cbib.h"
#include "platform/files.h"
#include "settings/settings.h"

// The sequence at `adresse` of a copy of the file's first `laenge` bytes, into
// `f`. The length byte counts as signed: 0 and 128 and above send nothing. A
// sequence byte past the end of the file goes out as 255, as it always did.
static void folge_in(struct Folge* f, const unsigned char* datei, int laenge, int32 adresse) {
    int n = adresse < laenge ? datei[adresse] : 0;
    int i;
    f->laenge = 0;
    if (n >= 128) return;
    f->laenge = n;
    for (i = 1; i <= n; ++i) f->bytes[i - 1] = adresse + i < laenge ? datei[adresse + i] : 255;
}

// The slots of the open driver file, read once: a row sends some hundred
// sequences, and a seek on the stream costs a system call each time. The
// copy is taken again whenever the file is opened or a label block is read,
// that is at the start of every job and of its last row.
enum { abbild_folgen = (treiber_mindestlaenge - treiber_slotabstand) / treiber_slotabstand + 1 };
struct Abbild {
    FILE* datei;
#if REIHEN_MERKEN
    uint32 fassung;                      // counts the copies taken
#endif
    struct Folge folgen[abbild_folgen];  // the sequence of each slot
    // The file's first bytes. A job's driver reaches past the free room (the
    // job's check wants a label block), so its fields are always read.
    unsigned char bytes[treiber_mindestlaenge];
};
static struct Abbild abbild;

static void abbild_verwerfen(void) { abbild.datei = NULL; }

static const struct Abbild* abbild_von_ds(void) {
    unsigned char* bytes = abbild.bytes;
    int laenge = 0, k;
    if (abbild.datei != ddatei.ds) {
        if (fseek(ddatei.ds, 0L, SEEK_SET) == 0) laenge = (int)fread(bytes, 1, sizeof abbild.bytes, ddatei.ds);
        for (k = 0; k < abbild_folgen; ++k) folge_in(&abbild.folgen[k], bytes, laenge, (int32)k * treiber_slotabstand);
        abbild.datei = ddatei.ds;
#if REIHEN_MERKEN
        ++abbild.fassung;
#endif
    }
    return &abbild;
}

// The sequence in `slot`, from the copy.
const struct Folge* folge_bei(enum Treiberslot slot) {
    static struct Folge keine;  // never written
    if (!ddatei.ds) return &keine;
    return &abbild_von_ds()->folgen[(int)slot / treiber_slotabstand];
}

Treiberdatei ddatei;

int ddateioeffnen(void) {
    abbild_verwerfen();
    // Read only: a print needs no more; the label format dialog writes its
    // two bytes through a stream of its own.
    ddatei.ds = datei_oeffnen(einstellung()->druckerdatei, "rb");
    if (ddatei.ds) return 1;
    // A FIFO or a device in the driver's place would make the job wait or read rubbish.
    if (datei_existiert(einstellung()->druckerdatei) && !datei_ist_datei(einstellung()->druckerdatei))
        meldung(20, "Die Druckerdatei ist keine normale Datei !");
    else
        meldung(20, "Fehler beim Öffnen der Drucker-Datei");
    return 0;
}

void ddatei_schliessen(void) {
    if (ddatei.ds) fclose(ddatei.ds);
    ddatei.ds = NULL;
}

int folge(enum Treiberslot slot, unsigned char* ziel) {
    const struct Folge* f = folge_bei(slot);
    memcpy(ziel, f->bytes, (size_t)f->laenge);
    return f->laenge;
}

int folgenlaenge(enum Treiberslot slot) { return folge_bei(slot)->laenge; }

int treiberfeld(int adresse, int sonst) {
    const unsigned char* b;
    int wert;
    if (!ddatei.ds) return sonst;
    b = abbild_von_ds()->bytes + adresse;
    wert = b[0] | (b[1] & 0x7F) << 8;
    return wert != 0 ? wert : sonst;
}

int16 druckerart(void) { return (int16)treiberfeld(feld_druckerart, einstellung()->drucker); }

#if REIHEN_MERKEN
uint32 treiberfassung(void) { return ddatei.ds ? abbild_von_ds()->fassung : 0; }
#endif

// The label block whose first `n` bytes are `bytes`: a byte past the end
// of the file reads as -1, a header text pitch past it as 0.
static void block_aus(Etikettblock* b, const unsigned char* bytes, int n) {
    int16 w[treiber_blockwerte];
    int i;
    for (i = 0; i < treiber_blockwerte; ++i) w[i] = (int16)(i < n ? bytes[i] : -1);
    b->hoehe = w[blockwert_hoehe];
    b->hmax = w[blockwert_hmax];
    b->breitedruck = w[blockwert_breitedruck];
    b->ab = w[blockwert_ab];
    b->zv = w[blockwert_zv];
    b->druckmax = w[blockwert_druckmax];
    b->zvor = w[blockwert_zvor];
    b->zeiv = w[blockwert_zeiv];
    b->tab0 = w[blockwert_tab0];
    b->dm = w[blockwert_dm];
    b->textteilung = (int16)(n > blockwert_textteilung ? bytes[blockwert_textteilung] : 0);
}

void etiparalesen(int groesse) {
    unsigned char bytes[blockwert_textteilung + 1];
    int n = 0;
    abbild_verwerfen();
    if (ddatei.ds && fseek(ddatei.ds, (long)TREIBER_BLOCK(groesse), SEEK_SET) == 0) n = (int)fread(bytes, 1, sizeof bytes, ddatei.ds);
    block_aus(&ddatei.geometrie.block, bytes, n);
}

void vorarbeit(int etikett, int16 bahnen) {
    Geometrie* geo = &ddatei.geometrie;
    int16 b;
    char text[12];
    etiparalesen(etikett);
    geo->etikett = (int16)etikett;
    // 16-bit arithmetic, as the count bytes of the graphics command expect.
    geo->breiteges = (int16)((geo->block.hmax + 95) * geo->block.breitedruck);
    geo->breite2 = (int16)(geo->breiteges / 256);
    geo->breite1 = (int16)(geo->breiteges % 256);
    if (druckerart() != druckerart_seite) return;
    // A page printer takes whole bytes per lane; the row covers every lane.
    b = (int16)(geo->breiteges / 8 + (geo->breiteges % 8 != 0 ? 1 : 0));
    geo->breite2 = (int16)(8 * b - geo->breiteges);
    geo->breiteges = (int16)(8 * b * bahnen);
    geo->breite1 = (int16)(b * bahnen);
    // Five characters hold every row the renderer accepts; a wrapped value
    // from nonsense geometry is cut, and the job refuses it before printing.
    zahl_text(text, (int32)geo->breite1);
    kopiere_text(geo->breitec, text, (int)sizeof geo->breitec - 1);
}

// A file shorter than the block it is asked for, or a block without module
// width, would print no readable symbol (or -1 everywhere): such a file is
// not taken for a driver. Longer files and any slot contents stay the
// driver's own business.
static int ist_treiber(FILE* f) {
    static unsigned char b[treiber_mindestlaenge];
    const int16 groesse = etikett_gueltig(einstellung()->etikett) ? einstellung()->etikett : 0;
    const int32 block = TREIBER_BLOCK(groesse);
    Etikettblock blk;
    size_t n;
    if (!f || fseek(f, 0L, SEEK_SET) != 0) return 0;
    n = fread(b, 1, sizeof b, f);
    if ((int32)n < block + treiber_blockwerte) return 0;
    block_aus(&blk, b + block, treiber_blockwerte);
    return blk.breitedruck > 0 && blk.druckmax > 0;
}

int treiber_pruefen(FILE* f) {
    abbild_verwerfen();  // the check moves the stream
    if (ist_treiber(f)) return 1;
    meldung(27, "Keine gültige Druckerdatei !");
    return 0;
}
