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
    steuern(slot_textschalter);
    ausgabe_byte(parameter);
}

// Label size 3 switches its large print with slot 400 and a byte.
static void grossschrift_senden(int an) {
    steuern(slot_grossschrift);
    ausgabe_byte(an);
}

static void kopfzeile(const Reihe* r, const Geometrie* geo) {
    int16 tabges = 0;
    int bahn;
    for (bahn = 0; bahn < r->bahnen; ++bahn) {
        schritt(tabges, geo);
        textschalter_senden(geo->block.ab - 1);
        steuern(slot_kopftext);
        ausgabe_text(r->text[bahn]);
        ausgabe_byte(' ');
        ausgabe_text(r->waehrung);
        ausgabe_byte(' ');
        ausgabe_text(r->preis[bahn]);
        textschalter_senden(0);
        tabges = (int16)(tabges + geo->tab0 + (geo->block.dm == 2 ? 4 : 0));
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

// The thirteen digits under the bars of a lane at `tabges`, in the lowest
// band. Label size 3 moves down three steps first, which the final feed
// gives back.
static void ziffernzeile(const int16* ziffern, int16 tabges, const Geometrie* geo) {
    int i;
    schritt(tabges, geo);
    textschalter_senden(geo->block.ab);
    if (geo->etikett == 3) {
        for (i = 0; i < 3; ++i) vorschub(geo);
        grossschrift_senden(1);
    }
    ziffern_senden(ziffern);
    textschalter_senden(0);
}

// Where the pass being made next goes; the pass has its room before it is
// started. NULL: a pass that found no room goes straight into the output
// stream.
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

#if REIHEN_MERKEN

// The bytes of every run of eight modules above the lowest band, for a
// module of `breite` bytes: a pass is made of these rather than module by
// module. NULL when there is no room for them.
static const unsigned char* achtergruppen(int breite) {
    static struct Vorrat vorrat;
    static int fuer = -1;
    int muster, k;
    if (fuer != breite) {
        fuer = -1;
        if (!platz(&vorrat, 256L * 8 * breite)) return NULL;
        for (muster = 0; muster < 256; ++muster)
            for (k = 0; k < 8; ++k)
                memset(vorrat.bytes + ((int32)muster * 8 + k) * breite, modulbyte((muster >> (7 - k)) & 1), (size_t)breite);
        fuer = breite;
    }
    return vorrat.bytes;
}

// The first 88 modules of a pass above the lowest band in runs of eight
// from the table; the modules sent (0 when the table has no room).
static int achter_anhaengen(const unsigned char* modul, int breite) {
    const unsigned char* gruppen = achtergruppen(breite);
    const unsigned char* m;
    int i, muster;
    if (!gruppen) return 0;
    for (i = 0; i + 8 <= 95; i += 8) {
        m = modul + i;
        muster = m[0] << 7 | m[1] << 6 | m[2] << 5 | m[3] << 4 | m[4] << 3 | m[5] << 2 | m[6] << 1 | m[7];
        anhaengen(gruppen + (int32)muster * 8 * breite, 8 * breite);
    }
    return i;
}
#endif

// The modules of a pass above the lowest band: the quiet zone, then the
// symbol, where there is room in runs of eight modules, and modules of one
// value in one piece. A module is 0 or 1.
static void module_oben(const unsigned char* modul, const Etikettblock* b) {
    const int breite = nicht_unter_null(b->druckmax);
    int i = 0, j;
    fuellen(modulbyte(0), nicht_unter_null(b->hmax) * breite);
#if REIHEN_MERKEN
    i = achter_anhaengen(modul, breite);
#endif
    for (; i < 95; i = j) {
        for (j = i + 1; j < 95 && modul[j] == modul[i];) ++j;
        fuellen(modulbyte(modul[i]), (j - i) * breite);
    }
}

// The modules of a pass in the lowest band: the bars one by one (the
// driver's column), the spaces between them in one piece each.
static void module_unten(const unsigned char* modul, const Geometrie* geo) {
    const int breite = nicht_unter_null(geo->block.druckmax);
    int i = 0, j;
    fuellen(modulbyte(0), nicht_unter_null(geo->block.hmax) * breite);
    while (i < 95) {
        if (modul[i]) {
            balken(NULL, geo);
            ++i;
            continue;
        }
        j = i;
        while (j < 95 && !modul[j]) ++j;
        fuellen(modulbyte(0), (j - i) * breite);
        i = j;
    }
}

// One pass over a lane after its positioning: the graphics command, the
// quiet zone, the symbol's modules.
static void durchgang(const unsigned char* modul, int unterstes, const Geometrie* geo) {
    unsigned char f[folge_max];
    anhaengen(f, folge(slot_grafik, f));
    fuellen(geo->breite1, 1);
    fuellen(geo->breite2, 1);
    if (unterstes)
        module_unten(modul, geo);
    else
        module_oben(modul, &geo->block);
}

// The pass into `ziel` when it has room for it (1), else straight into the
// output stream (0).
static int durchgang_machen(struct Vorrat* ziel, const unsigned char* modul, int unterstes, const Geometrie* geo) {
    const Etikettblock* b = &geo->block;
    const int32 fuss = (int32)b->breitedruck * folgenlaenge(slot_fussspalte);
    int32 je_modul = nicht_unter_null(b->druckmax);
    int gebaut;
    if (fuss > je_modul) je_modul = fuss;
    gebaut = platz(ziel, folgenlaenge(slot_grafik) + 2 + (int32)(nicht_unter_null(b->hmax) + 95) * je_modul);
    bau_stelle = gebaut ? ziel->bytes : NULL;
    durchgang(modul, unterstes, geo);
    if (gebaut) ziel->laenge = (size_t)(bau_stelle - ziel->bytes);
    bau_stelle = NULL;
    return gebaut;
}

#if REIHEN_MERKEN

// What one pass of a lane depends on: the lane's digits (above the lowest
// band), the band, the geometry and the driver's sequences, compared as
// bytes.
struct Passmerkmale {
    uint32 treiber;
    int16 werte[13 + 6];
};

static void merkmale(struct Passmerkmale* m, const int16* ziffern, int unterstes, const Geometrie* geo) {
    memset(m, 0, sizeof *m);  // the padding too
    m->treiber = treiberfassung();
    // The lowest band draws the guards alone: its pass is the same for
    // every code.
    if (!unterstes) memcpy(m->werte, ziffern, 13 * sizeof *ziffern);
    m->werte[13] = (int16)unterstes;
    m->werte[14] = geo->block.hmax;
    m->werte[15] = geo->block.druckmax;
    m->werte[16] = geo->block.breitedruck;
    m->werte[17] = geo->breite1;
    m->werte[18] = geo->breite2;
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

// The pass of lane `bahn` in the lowest band or one above it, sent: the
// modules of the lane's digits `ziffern`.
static void durchgang_senden(const int16* ziffern, const unsigned char* modul, int bahn, int unterstes,
                             const Geometrie* geo) {
    // Kept from row to row, so that the blocks keep their room.
    static struct Durchgaenge passes;
    static struct Passmerkmale jetzt;
    struct Durchgaenge* d = &passes;
    merkmale(&jetzt, ziffern, unterstes, geo);
    if (!d->gemacht[bahn][unterstes] || memcmp(&d->von[bahn][unterstes], &jetzt, sizeof jetzt) != 0) {
        d->gemacht[bahn][unterstes] = 0;
        if (!durchgang_machen(&d->bytes[bahn][unterstes], modul, unterstes, geo)) return;  // sent as it was made
        d->von[bahn][unterstes] = jetzt;
        d->gemacht[bahn][unterstes] = 1;
    }
    ausgabe_block(d->bytes[bahn][unterstes].bytes, d->bytes[bahn][unterstes].laenge);
}
#else
// Every pass is made anew, in one buffer, and goes out as one block: byte
// by byte through the stream it took several times as long as making it.
static void durchgang_senden(const int16* ziffern, const unsigned char* modul, int bahn, int unterstes,
                             const Geometrie* geo) {
    static struct Vorrat pass;  // keeps its room from pass to pass
    (void)ziffern;
    (void)bahn;
    if (durchgang_machen(&pass, modul, unterstes, geo)) ausgabe_block(pass.bytes, pass.laenge);
}
#endif

static void band(const Reihe* r, int unterstes, const Geometrie* geo) {
    unsigned char modul[95];
    int16 tabges = 0;
    int bahn, pass;
    for (bahn = 0; bahn < r->bahnen; ++bahn) {
        module_der_bahn(r->ean[bahn], unterstes, modul);
        for (pass = 0; pass < geo->block.dm; ++pass) {
            schritt(tabges, geo);
            durchgang_senden(r->ean[bahn], modul, bahn, unterstes, geo);
            if (unterstes && pass == 0) ziffernzeile(r->ean[bahn], tabges, geo);
        }
        if (bahn == r->bahnen - 1) {
            steuern(slot_vorschub);
            ausgabe_byte(2 * geo->block.zv);
        }
        tabges = (int16)(tabges + geo->tab0);
    }
    vorschub(geo);
}

// The bands of a row, `hoehe` + 1 of them, the last the lowest. The bands
// above the lowest are alike byte for byte: the first is made and
// collected, and every one of them sends that block (each is made anew
// where the renderers keep nothing, or when the collection finds no room).
static void baender(const Reihe* r, const Geometrie* geo) {
#if REIHEN_MERKEN
    static Sammlung oberes;  // keeps its room from row to row
    Sammlung* vorher;
    int oberes_fertig = 0;
#endif
    int16 lauf;
    for (lauf = (int16)(3 - geo->block.hoehe); lauf <= 3; ++lauf) {
        if (lauf == 3) {
            band(r, 1, geo);
            continue;
        }
#if REIHEN_MERKEN
        if (!oberes_fertig) {
            vorher = ausgabe.sammlung;
            sammlung_leeren(&oberes);
            ausgabe.sammlung = &oberes;
            band(r, 0, geo);
            ausgabe.sammlung = vorher;
            oberes_fertig = 1;
        }
        if (!oberes.uebergelaufen) {
            ausgabe_block(oberes.bytes, oberes.laenge);
            continue;
        }
#endif
        band(r, 0, geo);
    }
}

// The renderer of printer kind `art`.
static void (*renderer(int16 art))(const Reihe*, const Geometrie*) {
    if (art == druckerart_seite) return zdrucken2;
#if ETIKETTDRUCKER
    if (art == druckerart_etikett) return zdrucken3;
#endif
    return zdrucken1;
}

void reihe_drucken(Druckauftrag* a, const Geometrie* geo, int16 bahnen) {
    const int16 art = druckerart();
    Reihe r;
    r.bahnen = bahnen;
    r.ean = a->tean;
    r.text = a->tfirma;
    r.preis = a->tartpreis;
    r.waehrung = a->waehrung;
    if (art == druckerart_seite) seite_fuer_reihe(geo);
    reihe_mit_wiederholung(&r, geo, renderer(art));
    a->g = 0;
}


void drucken(Druckauftrag* a, const Geometrie* geo) {
    info_artikel(a->artnummer, a->artmenge, a->artpreis);
    etiketten_einreihen(a, geo);
}

void etiketten_einreihen(Druckauftrag* a, const Geometrie* geo) {
    uint16 taste;
    if (anzeige_taste_wartet(&taste) && taste == TASTE_ESC) ausgabe.druck_angehalten = 1;
    while (a->menge > 0) {
        kuerzen(a->tfirma[a->g], a->firma);
        kopiere_text(a->tartpreis[a->g], a->artpreis, preisraum - 1);  // the jobs saw to it that it fits
        memcpy(a->tean[a->g], a->ean, sizeof a->tean[a->g]);
        a->tean[a->g][12] = pruef(a->tean[a->g]);
        --a->menge;
        ++a->g;
        if (a->g == a->etizahl) reihe_drucken(a, geo, a->etizahl);
        // A stream that can take no more ends the job at once, as Esc would;
        // the close reports it.
        if (ausgabe_gestoert()) {
            a->menge = 0;
            ausgabe.druck_angehalten = 1;
        }
    }
    aufruf_beenden();
}

void aufruf_beenden(void) {
    steuern(slot_aufrufende);
    seite_nach_aufruf();
}

int schlussvorschub(const Geometrie* geo, int16 bahnen) {
    const int ziffern_tiefer = geo->etikett == 3 && geo->block.dm >= 1 && geo->block.hoehe >= 0;
    return geo->zvor - (ziffern_tiefer ? 24 * bahnen : 0);
}

void vorschub_um(int betrag) {
    // One amount byte holds 255 units; a longer feed is split so that the
    // paper still reaches the next row.
    while (betrag > 255) {
        steuern(slot_vorschub);
        ausgabe_byte(255);
        betrag -= 255;
    }
    steuern(slot_vorschub);
    ausgabe_byte(betrag);
}

void zdrucken1(const Reihe* r, const Geometrie* geo) {
    steuern(slot_einleitung);
    ausgabe_byte(0);
    steuern(slot_vorspann);
    steuern(slot_reihenanfang);
    if (geo->etikett != 1) steuern(slot_kopfsatz);
    if (geo->etikett == 3) grossschrift_senden(1);
    vorschub(geo);
    kopfzeile(r, geo);
    if (geo->etikett == 3) grossschrift_senden(0);
    steuern(slot_vorschub);
    ausgabe_byte(2 * geo->block.zv);
    steuern(slot_nachkopf);
    vorschub(geo);
    baender(r, geo);
    vorschub_um(schlussvorschub(geo, r->bahnen));
}

void vorschub(const Geometrie* geo) {
    steuern(slot_vorschub);
    ausgabe_byte(geo->block.zv);
    steuern(slot_schrittende);
}

// The position goes out in two forms: low byte first, then high byte first
// followed by "X"; the second only where the driver does not say that its
// printer takes the first alone (it would print the second). Mode 2 has a
// short form of one byte.
void schritt(int16 tabges, const Geometrie* geo) {
    const int t = tabges;
    unsigned char f[folge_max + 5];
    int n;
    if (geo->block.dm == 2) {
        steuern(slot_schrittende);
        steuern(slot_position);
        ausgabe_byte(t);
        return;
    }
    n = folge(slot_position, f);
    f[n++] = (unsigned char)(t % 256);
    f[n++] = (unsigned char)(t / 256);
    if (!(treiberfeld(feld_merkmale, 0) & merkmal_eine_stelle)) {
        f[n++] = (unsigned char)(t / 256);
        f[n++] = (unsigned char)(t % 256);
        f[n++] = 88;
    }
    ausgabe_block(f, (size_t)n);
}

// A bar module: on a page printer `druckmax` cells of the row buffer from
// `ptab` on; without a row buffer the dot-matrix column of the lowest band
// (slot 275) `breitedruck` times, added to the pass being made. Above the
// lowest band a dot-matrix pass is made of runs of modules.
void balken(unsigned char* ptab, const Geometrie* geo) {
    unsigned char f[folge_max];
    int i, n;
    if (ptab) {
        for (i = 0; i < geo->block.druckmax; ++i) ptab[i] = 1;
        return;
    }
    n = folge(slot_fussspalte, f);
    for (i = 0; i < geo->block.breitedruck; ++i) anhaengen(f, n);
}

void keinbalken(unsigned char* ptab, const Geometrie* geo) {
    int i;
    if (ptab) {
        for (i = 0; i < geo->block.druckmax; ++i) ptab[i] = 0;
        return;
    }
    fuellen(modulbyte(0), geo->block.druckmax);
}
