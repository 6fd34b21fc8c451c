// The label dispatcher and the dot-matrix renderer.
//
// A row goes out as a text line, `hoehe` + 1 bands of graphics columns (the
// lowest band carries only the guard bars and the digits) and a final feed to
// the top of the next row. Every printer command comes from the driver file.
#include "barcode/barcode.h"
#include "barcode/code.h"
#include "barcode/treiber.h"
#include "frame/frame.h"
#include "platform/backend.h"
#include "platform/cbib.h"
#include "platform/keys.h"
#include "print/ausgabe.h"
#include "print/print.h"
#include "print/reihe.h"

static int nicht_unter_null(int a) { return a < 0 ? 0 : a; }

// The first six characters of a label text (`ziel` has room for 7).
static void kuerzen(char* ziel, const char* quelle) {
    int n = 0;
    while (n < 6 && quelle[n]) {
        ziel[n] = quelle[n];
        ++n;
    }
    ziel[n] = '\0';
}

// Slot 100 and a parameter byte around each text.
static void textschalter_senden(int parameter) {
    steuern((int32)slot_textschalter);
    ausgabe_byte(parameter);
}

// Label size 3 switches its large print with slot 400 and a byte.
static void grossschrift_senden(int an) {
    steuern((int32)slot_grossschrift);
    ausgabe_byte(an);
}

static void kopfzeile(void) {
    tabges = 0;
    for (g = 0; g < etizahl; ++g) {
        schritt();
        textschalter_senden(ab - 1);
        steuern((int32)slot_kopftext);
        ausgabe_text(tfirma[g]);
        ausgabe_byte(' ');
        ausgabe_text(waehrung);
        ausgabe_byte(' ');
        ausgabe_text(tartpreis[g]);
        textschalter_senden(0);
        tabges = (int16)(tabges + tab0 + (dm == 2 ? 4 : 0));
    }
}

// The thirteen digits as decimal text with nothing between them, in one
// block: a digit outside 0-9 (with its sign) as ausgabe_zahl writes it.
static void ziffern_senden(const int16* ziffern) {
    char text[13 * 12];
    int i, n = 0;
    for (i = 0; i < 13; ++i) {
        if (ziffern[i] >= 0 && ziffern[i] <= 9)
            text[n++] = (char)('0' + ziffern[i]);
        else
            n += zahl_text(text + n, (int32)(ziffern[i]));
    }
    ausgabe_block(text, (size_t)n);
}

// The thirteen digits under the bars of lane g, in the lowest band. Label size
// 3 moves down three steps first, which the final feed gives back.
static void ziffernzeile(void) {
    int i;
    schritt();
    textschalter_senden(ab);
    if (etikett == 3) {
        for (i = 0; i < 3; ++i) vorschub();
        grossschrift_senden(1);
    }
    ziffern_senden(tean[g]);
    textschalter_senden(0);
}

// Where balken and keinbalken write the pass being made next; the pass has
// its room before they start. NULL: a pass that found no room goes straight
// into the output stream.
static unsigned char* bau_stelle = NULL;

static void anhaengen(const unsigned char* b, int n) {
    if (!bau_stelle) {
        ausgabe_block(b, (size_t)n);
        return;
    }
    memcpy(bau_stelle, b, (size_t)n);
    bau_stelle += n;
}

// `anzahl` bytes of `wert`.
static void fuellen(int wert, int anzahl) {
    if (anzahl <= 0) return;
    if (!bau_stelle) {
        ausgabe_bytes(wert, anzahl);
        return;
    }
    memset(bau_stelle, wert, (size_t)anzahl);
    bau_stelle += anzahl;
}

// Above the lowest band a module is `druckmax` bytes of this value.
static int modulbyte(int balken_da) { return balken_da ? 255 : 0; }

// Bytes that grow as they are needed and keep their room.
struct Vorrat {
    unsigned char* bytes;
    size_t laenge, raum;
};

// Room for `n` bytes; 0 when there is none (also when `n` does not fit the
// system's sizes).
static int platz(struct Vorrat* v, int32 n) {
    unsigned char* neu;
    if (n < 0 || (int32)(size_t)n != n) return 0;
    if ((size_t)n <= v->raum) return 1;
    neu = (unsigned char*)realloc(v->bytes, (size_t)n);
    if (!neu) return 0;
    v->bytes = neu;
    v->raum = (size_t)n;
    return 1;
}

// The bytes of every run of eight modules above the lowest band, for a
// module of `breite` bytes: a pass is made of these rather than module by
// module. NULL when there is no room for them.
static const unsigned char* achtergruppen(int breite) {
    static struct Vorrat tabelle;
    static int fuer = -1;
    int muster, k;
    if (fuer != breite) {
        fuer = -1;
        if (!platz(&tabelle, 256L * 8 * breite)) return NULL;
        for (muster = 0; muster < 256; ++muster)
            for (k = 0; k < 8; ++k)
                memset(tabelle.bytes + ((int32)muster * 8 + k) * breite, modulbyte((muster >> (7 - k)) & 1), (size_t)breite);
        fuer = breite;
    }
    return tabelle.bytes;
}

// The modules of a pass above the lowest band: the quiet zone, then runs of
// eight modules from the table, the rest one by one. A module is 0 or 1.
static void module_oben(const unsigned char* modul) {
    const int breite = nicht_unter_null(druckmax);
    const unsigned char* gruppen = achtergruppen(breite);
    const unsigned char* m;
    int i = 0, muster;
    fuellen(modulbyte(0), nicht_unter_null(hmax) * breite);
    for (; gruppen && i + 8 <= 95; i += 8) {
        m = modul + i;
        muster = m[0] << 7 | m[1] << 6 | m[2] << 5 | m[3] << 4 | m[4] << 3 | m[5] << 2 | m[6] << 1 | m[7];
        anhaengen(gruppen + (int32)muster * 8 * breite, 8 * breite);
    }
    for (; i < 95; ++i) fuellen(modulbyte(modul[i]), breite);
}

// The modules of a pass in the lowest band: the bars one by one (the
// driver's column), the spaces between them in one piece each.
static void module_unten(const unsigned char* modul) {
    const int breite = nicht_unter_null(druckmax);
    int i = 0, j;
    fuellen(modulbyte(0), nicht_unter_null(hmax) * breite);
    while (i < 95) {
        if (modul[i]) {
            balken(NULL);
            ++i;
            continue;
        }
        j = i;
        while (j < 95 && !modul[j]) ++j;
        fuellen(modulbyte(0), (j - i) * breite);
        i = j;
    }
}

// One pass over lane g after its positioning: the graphics command, the
// quiet zone, the symbol; into `ziel` when it has room for it (1), else
// straight into the output stream (0).
static int durchgang_machen(struct Vorrat* ziel) {
    unsigned char modul[95];
    unsigned char f[folge_max];
    const int befehl = folge((int32)slot_grafik, f);
    int32 je_modul = nicht_unter_null(druckmax);
    int32 noetig;
    int gebaut;
    module_der_bahn(g, lauf == 3, modul);
    if ((int32)breitedruck * folgenlaenge((int32)slot_fussspalte) > je_modul) je_modul = (int32)breitedruck * folgenlaenge((int32)slot_fussspalte);
    noetig = befehl + 2 + (int32)(nicht_unter_null(hmax) + 95) * je_modul;
    gebaut = ziel && platz(ziel, noetig);
    bau_stelle = gebaut ? ziel->bytes : NULL;
    anhaengen(f, befehl);
    fuellen(breite1, 1);
    fuellen(breite2, 1);
    if (lauf == 3)
        module_unten(modul);
    else
        module_oben(modul);
    if (gebaut) ziel->laenge = (size_t)(bau_stelle - ziel->bytes);
    bau_stelle = NULL;
    return gebaut;
}

// What one pass of a lane depends on: the lane's digits, the band, the
// geometry and the driver's sequences, compared as bytes.
struct Passmerkmale {
    uint32 treiber;
    int16 werte[13 + 6];
};

// Those of the present lane g and band.
static void merkmale(struct Passmerkmale* m) {
    memset(m, 0, sizeof *m);  // the padding too
    m->treiber = treiberfassung();
    // The lowest band draws the guards alone: its pass is the same for
    // every code.
    if (lauf != 3) memcpy(m->werte, tean[g], sizeof tean[g]);
    m->werte[13] = (int16)(lauf == 3);
    m->werte[14] = hmax;
    m->werte[15] = druckmax;
    m->werte[16] = breitedruck;
    m->werte[17] = breite1;
    m->werte[18] = breite2;
}

// The passes, lane by lane and for the two kinds of band: every pass of a
// band sends the same bytes, and so does every lane with the same code, row
// after row; each is made when what it depends on changes and goes out as
// one block.
struct Durchgaenge {
    struct Vorrat bytes[10][2];
    struct Passmerkmale von[10][2];
    int gemacht[10][2];
};

// The pass of lane g in the present band, sent.
static void durchgang_senden(struct Durchgaenge* d) {
    static struct Passmerkmale jetzt;
    const int art = lauf == 3 ? 1 : 0;
    merkmale(&jetzt);
    if (!d->gemacht[g][art] || memcmp(&d->von[g][art], &jetzt, sizeof jetzt) != 0) {
        d->gemacht[g][art] = 0;
        if (!durchgang_machen(&d->bytes[g][art])) return;  // sent as it was made
        d->von[g][art] = jetzt;
        d->gemacht[g][art] = 1;
    }
    ausgabe_block(d->bytes[g][art].bytes, d->bytes[g][art].laenge);
}

static void band(struct Durchgaenge* d) {
    const int unterstes = lauf == 3;
    int pass;
    tabges = 0;
    for (g = 0; g < etizahl; ++g) {
        for (pass = 0; pass < dm; ++pass) {
            schritt();
            durchgang_senden(d);
            if (unterstes && pass == 0) ziffernzeile();
        }
        if (g == etizahl - 1) {
            steuern((int32)slot_vorschub);
            ausgabe_byte(2 * zv);
        }
        tabges = (int16)(tabges + tab0);
    }
    vorschub();
}

// The bands of a row. The bands above the lowest are alike byte for byte:
// the first is made and collected, and every one of them sends that block.
static void baender(void) {
    // Kept from row to row, so that the blocks keep their room.
    static struct Durchgaenge d;
    static Sammlung oberes;
    Sammlung* vorher;
    int oberes_fertig = 0;
    for (lauf = (int16)(3 - hoehe); lauf <= 3; ++lauf) {
        if (lauf == 3) {
            band(&d);
            continue;
        }
        if (!oberes_fertig) {
            vorher = ausgabe_sammlung;
            sammlung_leeren(&oberes);
            ausgabe_sammlung = &oberes;
            band(&d);
            ausgabe_sammlung = vorher;
            oberes_fertig = 1;
        }
        ausgabe_block(oberes.bytes, oberes.laenge);
    }
}

void reihe_drucken(void) { reihe_mit_wiederholung(drucker == 2 ? zdrucken2 : zdrucken1); }

void drucken(void) {
    info_artikel(artnummer, artmenge, artpreis);
    etiketten_einreihen();
}

void etiketten_einreihen(void) {
    uint16 taste;
    if (anzeige_taste_wartet(&taste) && taste == TASTE_ESC) s_eof = 26;
    umrechnen();
    while (menge > 0) {
        kuerzen(tfirma[g], firma);
        kuerzen(tartpreis[g], artpreis);
        memcpy(tean[g], ean, sizeof tean[g]);
        tean[g][12] = pruef(tean[g]);
        --menge;
        ++g;
        if (g == etizahl) reihe_drucken();
        // A stream that can take no more ends the job at once, as Esc would;
        // the close reports it.
        if (ausgabe_gestoert()) {
            menge = 0;
            s_eof = 26;
        }
    }
    steuern((int32)slot_aufrufende);
}

int schlussvorschub(int16 bahnen) {
    const int ziffern_tiefer = etikett == 3 && dm >= 1 && hoehe >= 0;
    return zvor - (ziffern_tiefer ? 24 * bahnen : 0);
}

void vorschub_um(int betrag) {
    // One amount byte holds 255 units; a longer feed is split so that the
    // paper still reaches the next row.
    while (betrag > 255) {
        steuern((int32)slot_vorschub);
        ausgabe_byte(255);
        betrag -= 255;
    }
    steuern((int32)slot_vorschub);
    ausgabe_byte(betrag);
}

void zdrucken1(void) {
    steuern((int32)slot_einleitung);
    ausgabe_byte(0);
    steuern((int32)slot_vorspann);
    steuern((int32)slot_reihenanfang);
    if (etikett != 1) steuern((int32)slot_kopfsatz);
    if (etikett == 3) grossschrift_senden(1);
    vorschub();
    kopfzeile();
    if (etikett == 3) grossschrift_senden(0);
    steuern((int32)slot_vorschub);
    ausgabe_byte(2 * zv);
    steuern((int32)slot_nachkopf);
    vorschub();
    baender();
    vorschub_um(schlussvorschub(etizahl));
    g = 0;
}

void vorschub(void) {
    steuern((int32)slot_vorschub);
    ausgabe_byte(zv);
    steuern((int32)slot_schrittende);
}

// The position goes out in two forms every time: low byte first, then high
// byte first followed by "X". Mode 2 has a short form of one byte.
void schritt(void) {
    const int t = tabges;
    unsigned char f[folge_max + 5];
    int n;
    if (dm == 2) {
        steuern((int32)slot_schrittende);
        steuern((int32)slot_position);
        ausgabe_byte(t);
        return;
    }
    n = folge((int32)slot_position, f);
    f[n++] = (unsigned char)(t % 256);
    f[n++] = (unsigned char)(t / 256);
    f[n++] = (unsigned char)(t / 256);
    f[n++] = (unsigned char)(t % 256);
    f[n++] = 88;
    ausgabe_block(f, (size_t)n);
}

// A bar module: `druckmax` full columns, or in the lowest band the driver's
// column for the band of the digits, `breitedruck` times, added to the pass
// being made. On a page printer the next `druckmax` cells of the row buffer.
void balken(unsigned char* ptab) {
    unsigned char f[folge_max];
    int i, n;
    if (drucker == 2) {
        for (i = 0; i < druckmax; ++i) ptab[pointer + i] = 1;
        pointer = (int16)(pointer + druckmax);
    } else if (lauf == 3) {
        n = folge((int32)slot_fussspalte, f);
        for (i = 0; i < breitedruck; ++i) anhaengen(f, n);
    } else {
        fuellen(modulbyte(1), druckmax);
    }
}

void keinbalken(unsigned char* ptab) {
    int i;
    if (drucker == 2) {
        for (i = 0; i < druckmax; ++i) ptab[pointer + i] = 0;
        pointer = (int16)(pointer + druckmax);
    } else {
        fuellen(modulbyte(0), druckmax);
    }
}
