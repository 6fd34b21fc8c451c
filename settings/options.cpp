// The options file "druck.opt": two name fields of 64 bytes, nine single
// bytes, fifteen values of six characters, in the DOS text convention (every
// byte 10 stands in the file as 13 10).
#include "frame/dateifehler.h"
#include "frame/frame.h"
#include "platform/files.h"
#include "print/reihe.h"
#include "settings/settings.h"
#include "print/print.h"
#include "data/satz.h"

static const char optionsdatei[] = "druck.opt";

Einstellungen einstellungen = {"", "", 0, 0, schnittstelle_com1, "", "", ""};

// Reads bytes as a DOS text stream: the pair 13 10 comes back as one 10.
// `ende` is set once the file ended before a value was read whole.
typedef struct Textleser {
    FILE* f;
    int ende;
    int zurueck;  // the byte read after a 13 that was no 10, or EOF (held here, not by ungetc)
} Textleser;

static int textleser_naechstes(Textleser* l) {
    int c = l->zurueck;
    if (c == EOF)
        c = fgetc(l->f);
    else
        l->zurueck = EOF;
    if (c == EOF) l->ende = 1;
    if (c == 13) {
        int d = fgetc(l->f);
        if (d == 10) return 10;
        l->zurueck = d;
    }
    return c;
}

// At most `hoechstens` bytes, ending after a byte 10; 0 when none was left.
static int textleser_stueck(Textleser* l, char* ziel, int hoechstens) {
    int n = 0;
    while (n < hoechstens) {
        int c = textleser_naechstes(l);
        if (c == EOF) break;
        ziel[n++] = (char)c;
        if (c == 10) break;
    }
    ziel[n] = '\0';
    return n > 0;
}

// The one-byte values, in file order.
static int16* const einzelwerte[9] = {&einstellungen.drucker, &einstellungen.etikett, &einstellungen.schnittstelle, &farben.hg1, &farben.hg2, &farben.bhg, &farben.bk, &farben.bm, &farben.tc};

// The six-character values, in file order.
static char* const textwerte[15] = {
    auftrag.eanst,      auftrag.eananfangst, auftrag.firma,      auftrag.etizahlst,  auftrag.mengest,
    auftrag.artpreis,   auftrag.artnummer,   datenlage.ascii[0], datenlage.ascii[1], datenlage.ascii[2],
    datenlage.ascii[3], datenlage.ascii[4],  datenlage.ascii[5], datenlage.ascii[6], auftrag.waest};

// True when the field held a name as the layout has it: ended by a zero byte.
static int namensfeld_lesen(Textleser* leser, char* ziel, int raum) {
    char feld[65];
    textleser_stueck(leser, feld, 64);
    kopiere_text(ziel, feld, raum - 1);
    return strlen(feld) < 64;
}

// The highest value of each one-byte value, in file order (all from 0).
static const int16 hoechstwerte[9] = {99, 3, schnittstelle_zahl - 1, 7, 7, 7, 7, 7, 15};

static int in_bereichen(void) {
    int i;
    for (i = 0; i < ANZAHL(einzelwerte); ++i)
        if (*einzelwerte[i] < 0 || *einzelwerte[i] > hoechstwerte[i]) return 0;
    return 1;
}

// A name with control bytes is no path anybody wrote: it is dropped rather
// than shown as glyphs.
static int lesbar(const char* name) {
    const unsigned char* c;
    for (c = (const unsigned char*)name; *c; ++c)
        if (*c < 32 || *c == 127) return 0;
    return 1;
}

// The menu bar is drawn in the text colour on its background, its highlight
// in the text colour on the highlight's background, which must differ from
// the bar's. A pair of one colour takes the start values.
// Colours as drawn: a text colour in 4 bits, a background in 3.
typedef struct Farbpaar {
    int16* vorn;
    int vorn_bits;
    int16* hinten;
    int16 vorn_start, hinten_start;
} Farbpaar;
static const Farbpaar farbpaare[3] = {{&farben.tc, 15, &farben.bhg, 15, 7}, {&farben.tc, 15, &farben.bk, 15, 3}, {&farben.bk, 7, &farben.bhg, 3, 7}};

// True when a pair was changed.
static int farben_lesbar_machen(void) {
    // A pair set to its start values can make another one alike: again
    // until none is (at the latest all hold their start values).
    int geaendert = 0, nochmal = 1, i;
    while (nochmal) {
        nochmal = 0;
        for (i = 0; i < ANZAHL(farbpaare); ++i) {
            const Farbpaar* paar = &farbpaare[i];
            if ((*paar->vorn & paar->vorn_bits) != (*paar->hinten & 7)) continue;
            *paar->vorn = paar->vorn_start, *paar->hinten = paar->hinten_start;
            geaendert = nochmal = 1;
        }
    }
    return geaendert;
}

static int beschaedigt = 0;

// The file's layout: two name fields, the one-byte values, the six-character values.
enum { namensfeld = 64, textwert = 6, bildlaenge = 2 * namensfeld + 9 + 15 * textwert };

// Writes bytes as a DOS text stream.
static int text_schreiben(FILE* f, const char* daten, int n) {
    int i;
    for (i = 0; i < n; ++i) {
        if (daten[i] == 10 && fputc(13, f) == EOF) return 0;
        if (fputc((unsigned char)daten[i], f) == EOF) return 0;
    }
    return 1;
}

// The file's image: every field at its offset, names padded with zero
// bytes, the six-character values with blanks.
static void inhalt(char* bild) {
    size_t pfadlaenge = strlen(einstellungen.path);
    char* stelle = bild + 2 * namensfeld;
    int i, k;
    preis_anbieten();
    memset(bild, 0, 2 * namensfeld);
    memcpy(bild, einstellungen.druckerdatei, strlen(einstellungen.druckerdatei));
    // The data path of a run is its working directory, so a stored path is
    // never read back; one that does not fit is left out rather than cut.
    if ((int32)pfadlaenge <= namensfeld - 1) memcpy(bild + namensfeld, einstellungen.path, pfadlaenge);
    for (i = 0; i < ANZAHL(einzelwerte); ++i) *stelle++ = (char)(*einzelwerte[i] & 0xFF);
    for (i = 0; i < ANZAHL(textwerte); ++i)
        for (k = 0; k < textwert; ++k) *stelle++ = (char)(k < (int)strlen(textwerte[i]) ? textwerte[i][k] : ' ');
}

int optload(void) {
    Textleser leser;
    int name_gut, i;
    FILE* f = datei_oeffnen(optionsdatei, "rb");
    if (!f) {
        // A FIFO of that name would hold the start for ever.
        if (datei_existiert(optionsdatei) && !datei_ist_datei(optionsdatei))
            zeile(20, 25, "Die Option-Datei ist keine normale Datei !", farben.bhg);
        else
            zeile(13, 25, "Fehler beim Öffnen der Option-Datei !", farben.bhg);
        return 0;
    }
    leser.f = f;
    leser.ende = 0;
    leser.zurueck = EOF;
    name_gut = namensfeld_lesen(&leser, einstellungen.druckerdatei, sizeof einstellungen.druckerdatei) && lesbar(einstellungen.druckerdatei);
    if (!name_gut) einstellungen.druckerdatei[0] = '\0';
    namensfeld_lesen(&leser, einstellungen.path, PFADRAUM);
    for (i = 0; i < ANZAHL(einzelwerte); ++i) {
        int c = textleser_naechstes(&leser);
        *einzelwerte[i] = (int16)(c == EOF ? -1 : c);
    }
    for (i = 0; i < ANZAHL(textwerte); ++i) {
        char wert[textwert + 1];
        if (textleser_stueck(&leser, wert, textwert)) strcpy(textwerte[i], wert);
    }
    fclose(f);
    auftrag.etizahl = (int16)zahl(auftrag.etizahlst);
    beschaedigt = !name_gut || leser.ende || !in_bereichen();
    if (farben_lesbar_machen()) beschaedigt = 1;
    return 1;
}

void optionen_melden(void) {
    if (beschaedigt) meldung(13, "Option-Datei unvollständig oder beschädigt !");
    beschaedigt = 0;
}

// The options file's image (bildlaenge bytes) into `f`.
static int bild_schreiben(FILE* f, void* kontext) { return text_schreiben(f, (const char*)kontext, bildlaenge); }

void optsave(void) {
    static char bild[bildlaenge];
    char text[81];
    int gut, fehler = dateifehler_keiner;
    // The rename below could replace a file that may not be written.
    if (datei_existiert(optionsdatei) && !datei_les_und_schreibbar(optionsdatei)) {
        meldung(11, "Die Option-Datei ist schreibgeschützt - nichts gespeichert !");
        return;
    }
    // A new file would leave the file's other names with the old settings.
    if (datei_hat_weitere_namen(optionsdatei)) {
        meldung(14, "Die Option-Datei hat harte Links - nicht gespeichert !");
        return;
    }
    inhalt(bild);
    gut = datei_sicher_schreiben(optionsdatei, bild_schreiben, bild, &fehler);
    if (!gut) {
        fehlschlag_text(text, (int)sizeof text, "Nicht gespeichert: ", dateifehler_grund(fehler));
        zeile(13, 25, text, farben.bhg);
        warten();
        lz();
    } else {
        meldung(31, "Optionen gespeichert");
    }
}

