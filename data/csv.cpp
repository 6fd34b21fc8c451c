// Reading a CSV file: the separator, the field names, the code page and the
// records, in one pass over the file; a record read on demand.
#include "data/csv.h"

#include "data/data.h"
#include "data/satz.h"
#include "frame/frame.h"
#include "settings/settings.h"

enum { namen_max = 100 };  // the lists hold 100 entries

enum Csvfehler { csvfehler_keiner, csvfehler_lang, csvfehler_offen, csvfehler_felder };

// What one record gives: up to three of its fields, and what it is like.
typedef struct Csvsatz {
    int16 nummer[3];  // the fields to keep, counted from 0; -1 keeps none
    char* ziel[3];    // room for feldraum bytes each
    int16 laenge[3];
    int messen;       // the first pass: field widths and the UTF-8 check
    int felder;       // the fields the record holds: no more than a read window has bytes
    int fehler;       // a Csvfehler
    int crlf;         // it ended in CR LF
} Csvsatz;

Csvdatei csvdatei;

// A byte of a field: kept where it is wanted, and measured in the first pass.
static void ablegen(Csvsatz* s, int feld, int c, int laenge) {
    int i;
#if KLEINER_CODE
    if (s->messen) probe_nehmen(&csvdatei.probe, c);
#else
    // An ASCII byte outside a sequence changes no vote (probe_lesen): no call for it.
    if (s->messen && (c >= 128 || csvdatei.probe.lauf.fehlt != 0)) probe_nehmen(&csvdatei.probe, c);
#endif
    for (i = 0; i < 3; ++i)
        if (s->nummer[i] == feld && s->laenge[i] < feldraum - 1 && c != 0) s->ziel[i][s->laenge[i]++] = (char)c;
    if (s->messen && feld < feldzahl_max && laenge > datenlage.dbflaenge[feld])
        datenlage.dbflaenge[feld] = (int16)(laenge < feldraum - 1 ? laenge : feldraum - 1);
}

#if !KLEINER_CODE
// The `n` bytes at `b` of field `feld`, none of them 0 or above 127, as
// ablegen takes them one by one; the field's length is `laenge` after them.
static void stueck_ablegen(Csvsatz* s, int feld, const unsigned char* b, size_t n, int laenge) {
    int i;
    size_t platz;
    for (i = 0; i < 3; ++i) {
        if (s->nummer[i] != feld) continue;
        platz = (size_t)(feldraum - 1 - s->laenge[i]);
        if (n < platz) platz = n;
        if (platz == 0) continue;  // an empty piece may come without bytes
        memcpy(s->ziel[i] + s->laenge[i], b, platz);
        s->laenge[i] = (int16)(s->laenge[i] + platz);
    }
    if (s->messen && feld < feldzahl_max && laenge > datenlage.dbflaenge[feld])
        datenlage.dbflaenge[feld] = (int16)(laenge < feldraum - 1 ? laenge : feldraum - 1);
}

// The bytes of the read window that a record is read from, as dz_bytes gave
// them last: a byte among them is taken with no call into the record
// access. It holds for one record only, since other readers move the window.
typedef struct Sicht {
    const unsigned char* b;
    dateipos anfang, ende;
} Sicht;

// The byte at `pos`, or -1 beyond either end of the file, as dz_byte gives it.
static int byte_bei(Sicht* v, dateipos pos) {
    size_t n;
    if (pos < v->anfang || pos >= v->ende) {
        v->b = dz_bytes(pos, &n);
        v->anfang = pos;
        v->ende = pos + (dateipos)n;
        if (n == 0) return -1;
    }
    return v->b[pos - v->anfang];
}
#define BYTE_BEI(v, pos) byte_bei(v, pos)

// Whether `c` is text of its field that needs no look at the bytes around it:
// no quote, no line end, and outside quotes no separator and no CR.
static int schlicht(int c, int zitat) {
    if (c == '"' || c == '\n') return 0;
    return zitat || (c != csvdatei.trenner && c != '\r');
}

// What each byte is to the plain reads, for the separator the table was made
// for: where plain text ends outside quotes and inside them (a quote or a
// line end), a byte that the probe and the kept text must see alone (0, and
// above 127), the separator.
enum { ende_draussen = 1, ende_drinnen = 2, byte_einzeln = 4, ist_trenner = 8 };
static unsigned char bytearten[256];
static int bytearten_trenner = -1;

static const unsigned char* bytearten_holen(void) {
    int c;
    if (bytearten_trenner == csvdatei.trenner) return bytearten;
    for (c = 0; c < 256; ++c)
        bytearten[c] = (unsigned char)((schlicht(c, 0) ? 0 : ende_draussen) | (schlicht(c, 1) ? 0 : ende_drinnen) |
                                       (c == 0 || c >= 128 ? byte_einzeln : 0) | (c == csvdatei.trenner ? ist_trenner : 0));
    bytearten_trenner = csvdatei.trenner;
    return bytearten;
}

// The `m` plain bytes at `b` of field `feld`, which has `*laenge` bytes
// before them; `arten` joins their kinds (bytearten). Bytes 1 to 127 with no
// UTF-8 sequence open say nothing to the probe and are all kept: they are
// taken as one piece.
static void schlicht_ablegen(Csvsatz* s, int feld, const unsigned char* b, size_t m, unsigned int arten, int* laenge) {
    size_t i;
    if (m == 0) return;
    if (!(arten & byte_einzeln) && (!s->messen || csvdatei.probe.lauf.fehlt == 0))
        stueck_ablegen(s, feld, b, m, *laenge += (int)m);
    else
        for (i = 0; i < m; ++i) ablegen(s, feld, b[i], ++*laenge);
}

// The bytes of field `feld` from `pos` on that are plain text (schlicht),
// within the record's limit of SATZFENSTER bytes, taken at once from the read
// window rather than each with a call; gives where they end.
static dateipos schlicht_lesen(Sicht* v, dateipos pos, Csvsatz* s, int feld, int zitat, int* laenge, int* gelesen) {
    size_t n, m;
    const unsigned char *b, *art = bytearten_holen();
    unsigned int ende = zitat ? ende_drinnen : ende_draussen, arten = 0;
    if (byte_bei(v, pos) < 0) return pos;
    b = v->b + (pos - v->anfang);
    n = (size_t)(v->ende - pos);
    if (n > (size_t)(SATZFENSTER - *gelesen)) n = (size_t)(SATZFENSTER - *gelesen);
    for (m = 0; m < n && !(art[b[m]] & ende); ++m) arten |= art[b[m]];
    schlicht_ablegen(s, feld, b, m, arten, laenge);
    *gelesen += (int)m;
    return pos + (dateipos)m;
}

// A record with no quote whose line end lies in the read window within the
// record's limit: its fields are the pieces between its separators, taken
// with no look at the neighbours of each byte. 0, with nothing taken, for
// any other record (the byte-by-byte loop reads it).
static int ohne_zitat_lesen(Sicht* v, dateipos* pos, Csvsatz* s, int* feld) {
    const unsigned char *b, *z, *anfang, *ende, *art = bytearten_holen();
    size_t n, i;
    unsigned int arten;
    int laenge;
    if (byte_bei(v, *pos) < 0) return 0;
    b = v->b + (*pos - v->anfang);
    n = (size_t)(v->ende - *pos);
    if (n > SATZFENSTER) n = SATZFENSTER;
    for (i = 0; i < n && !(art[b[i]] & ende_drinnen); ++i) {
    }
    if (i == n || b[i] != '\n') return 0;
    *pos += (dateipos)i + 1;
    ++csvdatei.zeile;
    ende = b + i;
    if (ende > b && ende[-1] == '\r') {
        --ende;
        s->crlf = 1;
    }
    for (z = b;; ++z, ++*feld) {
        for (anfang = z, arten = 0; z < ende && !(art[*z] & ist_trenner); ++z) arten |= art[*z];
        laenge = 0;
        schlicht_ablegen(s, *feld, anfang, (size_t)(z - anfang), arten, &laenge);
        if (z == ende) return 1;
    }
}
#else
#define BYTE_BEI(v, pos) dz_byte(pos)
#endif

// Reads the record at `pos`; gives the position after its line end.
static dateipos satz_lesen(dateipos pos, Csvsatz* s) {
    int c, zitat = 0, feldanfang = 1, feld = 0, i, laenge = 0, gelesen = 0;
#if !KLEINER_CODE
    Sicht sicht;
    Sicht* v = &sicht;
    sicht.anfang = sicht.ende = 0;
#endif
    s->fehler = csvfehler_keiner;
    s->crlf = 0;
    for (i = 0; i < 3; ++i) s->laenge[i] = 0;
#if !KLEINER_CODE
    if (ohne_zitat_lesen(v, &pos, s, &feld))
        c = '\n';
    else
#endif
    while ((c = BYTE_BEI(v, pos)) >= 0) {
        ++pos;
        if (c == '\n') ++csvdatei.zeile;
        if (++gelesen > SATZFENSTER) {
            s->fehler = csvfehler_lang;
            break;
        }
        if (zitat && c == '"' && BYTE_BEI(v, pos) == '"') {
            ++pos;  // a doubled quote is one
        } else if (c == '"' && (zitat || feldanfang)) {
            zitat = !zitat;
            feldanfang = 0;
            continue;
        } else if (!zitat && c == csvdatei.trenner) {
            ++feld;
            laenge = 0;
            feldanfang = 1;
            continue;
        } else if (!zitat && c == '\n') {
            break;
        } else if (!zitat && c == '\r' && BYTE_BEI(v, pos) == '\n') {
            s->crlf = 1;
            continue;
        }
        feldanfang = 0;
#if !KLEINER_CODE
        if (schlicht(c, zitat)) {
            --gelesen;  // counted again with the plain bytes it begins
            pos = schlicht_lesen(v, pos - 1, s, feld, zitat, &laenge, &gelesen);
            continue;
        }
#endif
        ablegen(s, feld, c, ++laenge);
#if !KLEINER_CODE
        pos = schlicht_lesen(v, pos, s, feld, zitat, &laenge, &gelesen);
#endif
    }
    if (c < 0 && zitat) s->fehler = csvfehler_offen;
    for (i = 0; i < 3; ++i)
        if (s->nummer[i] >= 0) s->ziel[i][s->laenge[i]] = '\0';
    s->felder = feld + 1;
    if (s->felder > feldzahl_max && s->fehler == csvfehler_keiner) s->fehler = csvfehler_felder;
    return pos;
}

// Past empty lines to where the next record begins.
static dateipos leer_ueberspringen(dateipos pos) {
    int c;
    while ((c = dz_byte(pos)) == '\n' || (c == '\r' && dz_byte(pos + 1) == '\n')) {
        if (c == '\n') ++csvdatei.zeile;
        pos += c == '\r' ? 2 : 1;
    }
    return pos;
}

// A record read for none of its fields.
static void satz_leer(Csvsatz* s) {
    s->nummer[0] = s->nummer[1] = s->nummer[2] = -1;
    s->messen = 0;
}

// The message of each Csvfehler.
static const char* const fehlertexte[4] = {"", "CSV-Datei, Zeile %s: der Satz ist zu lang !",
                                           "CSV-Datei, Zeile %s: ein Anführungszeichen ist nicht geschlossen !",
                                           "Zu viele Felder in Zeile %s !"};

// The file refused: the message stays, the command ends.
static int abgelehnt(const char* text, int32 zeile) {
    char meldung[81], ziffern[12];
    zahl_text(ziffern, zeile);
    text_einsetzen(meldung, sizeof meldung, text, ziffern);
    hinweis_mittig(meldung);
    return 0;
}

// The separator that splits the first line (from `pos`) into the most
// fields, the first of the candidates on a tie.
static void trenner_finden(dateipos pos) {
    static const char kandidaten[3] = {';', ',', '\t'};
    Csvsatz s;
    int i, bester = 0, meiste = 0;
    satz_leer(&s);
    for (i = 0; i < 3; ++i) {
        csvdatei.trenner = kandidaten[i];
        satz_lesen(pos, &s);
        if (s.felder > meiste) {
            meiste = s.felder;
            bester = i;
        }
    }
    csvdatei.trenner = kandidaten[bester];
}

#if CSV_OHNE_GRENZE
// Record k begins at `pos`: kept in csvdatei.anfaenge while there is room.
static void anfang_merken(dateipos k, dateipos pos) {
    uint32* neu;
    if (k == 0) csvdatei.anfaenge_raum = 0;
    if (k > 0 && !csvdatei.anfaenge) return;
    if (k >= csvdatei.anfaenge_raum) {
        csvdatei.anfaenge_raum = k < 4096 ? 4096 : 2 * k;
        neu = (uint32*)realloc(csvdatei.anfaenge, (size_t)csvdatei.anfaenge_raum * sizeof(uint32));
        if (!neu) free(csvdatei.anfaenge);
        csvdatei.anfaenge = neu;
    }
    if (pos > (dateipos)0xFFFFFFFFUL) {
        free(csvdatei.anfaenge);
        csvdatei.anfaenge = NULL;
    }
    if (csvdatei.anfaenge) csvdatei.anfaenge[k] = (uint32)pos;
}
#define ANFANG_MERKEN(k, pos) anfang_merken(k, pos)
#else
#define ANFANG_MERKEN(k, pos)
#endif

// Record after record from `pos` on: the field widths, the code page's
// probe, the count. False (after the message) for a file that cannot be read as CSV.
static int durchlaufen(dateipos pos, Csvsatz* s) {
    int32 zeile;
    for (;;) {
        zeile = csvdatei.zeile + 1;
        pos = satz_lesen(pos, s);
        if (s->fehler != csvfehler_keiner) return abgelehnt(fehlertexte[s->fehler], zeile);
        pos = leer_ueberspringen(pos);
        // After the first line the widths begin afresh.
        if (++csvdatei.satzzahl == 0) {
            memset(datenlage.dbflaenge, 0, sizeof datenlage.dbflaenge);
            csvdatei.crlf = s->crlf;
            csvdatei.felder = (int16)s->felder;
            csvdatei.erster = pos;
        }
        ANFANG_MERKEN((dateipos)csvdatei.satzzahl, pos);
        if (dz_byte(pos) < 0 || dz_byte(pos) == dateiende_zeichen) break;
#if !CSV_OHNE_GRENZE
        if (csvdatei.satzzahl == marken_max) break;
#endif
    }
    csvdatei.ende = pos;
    return 1;
}

int csv_namen_lesen(void) {
    static char name[feldraum];
    Csvsatz s;
    int16 k;
    int benannt = 0;
    satz_leer(&s);
    s.ziel[0] = name;
    for (k = 0; k < csvdatei.felder && k < namen_max; ++k) {
        s.nummer[0] = k;
        satz_lesen(csvdatei.kopf, &s);
        nach437(name, datenlage.zeichensatz);
        feldname_eintragen(k, name);
        benannt = benannt || name[0] != '\0';
    }
    return benannt;
}

// The separator, the first line, the records and the code page of `dz`.
static int datei_lesen(void) {
    Csvsatz s;
    dateipos kopf = 0;
    int k;
    dz_messen();
#if CSV_OHNE_GRENZE
    free(csvdatei.anfaenge);
#endif
    memset(&csvdatei, 0, sizeof csvdatei);
    if (dz_byte(kopf) == 0xEF && dz_byte(kopf + 1) == 0xBB && dz_byte(kopf + 2) == 0xBF) kopf = 3;  // the byte order mark
    csvdatei.kopf = kopf;
    trenner_finden(kopf);
    csvdatei.zeile = 0;
    csvdatei.satzzahl = -1;  // the first line is no record
    satz_leer(&s);
    s.messen = 1;
    if (!durchlaufen(kopf, &s)) return 0;
    datenlage.zeichensatz = zeichensatz_raten(&csvdatei.probe, -1, zeichensatz_1252);
    if (!csv_namen_lesen()) return abgelehnt("Die erste Zeile der CSV-Datei nennt keine Feldnamen !", (int32)1);
    csvdatei.danach = csvdatei.erster;
    for (k = 0; k < csvdatei.felder; ++k)
        if (datenlage.dbflaenge[k] < 1) datenlage.dbflaenge[k] = 1;
    return 1;
}

// What the file cannot give is said before the fields are asked for: a
// print of a file without records, and on DOS a sort beyond its records.
static int brauchbar(enum Zweck zweck) {
    const char* grund = NULL;
    if (zweck == zweck_drucken && csvdatei.satzzahl == 0) grund = "Die Datei enthält keine Sätze !";
#if !CSV_OHNE_GRENZE
    if (zweck == zweck_sortieren && csvdatei.satzzahl == marken_max) grund = "Nicht sortiert: die Datei hat mehr als 29999 Sätze !";
#endif
    if (grund) meldung_mittig(grund);
    return grund == NULL;
}

int csv_oeffnen(enum Zweck zweck) {
    if (!datei_lesen() || !brauchbar(zweck)) return 0;
    datenlage.dl = csvdatei.felder;
    datenlage.sz = csvdatei.satzzahl;
    kopfzahl_setzen((dateipos)csvdatei.satzzahl);
    datenlage.csv = 1;
    return 1;
}

void csv_lage(void) {
    // The offset of record k is k.
    datenlage.bas = datenlage.basis = datenlage.nrpos = 0;
    datenlage.sl = 1;
    datenlage.preispos = datenlage.dbflaenge[datenlage.wal[0] - 1];
    datenlage.mengepos = datenlage.preispos + datenlage.dbflaenge[datenlage.wal[1] - 1];
}

dateipos csv_weiter(dateipos stelle, char* nummer, char* preis, char* menge_text, int* passt) {
    Csvsatz s;
    int i;
    s.ziel[0] = nummer;
    s.ziel[1] = preis;
    s.ziel[2] = menge_text;
    s.messen = 0;
    for (i = 0; i < 3; ++i) s.nummer[i] = (int16)(datenlage.wal[i] - 1);
    stelle = satz_lesen(stelle, &s);
    for (i = 0; i < 3; ++i) datenlage.ersetzte_zeichen += nach437(s.ziel[i], datenlage.zeichensatz);
    *passt = s.felder <= csvdatei.felder;
    return leer_ueberspringen(stelle);
}

int csv_felder(dateipos satz, char* nummer, char* preis, char* menge_text) {
    Csvsatz s;
    int passt;
    // satz_da keeps `satz` within the records; one beyond them reads as empty.
    if (satz < csvdatei.naechster) {
        csvdatei.naechster = 0;
        csvdatei.danach = csvdatei.erster;
    }
    satz_leer(&s);
    for (; csvdatei.naechster < satz; ++csvdatei.naechster) csvdatei.danach = leer_ueberspringen(satz_lesen(csvdatei.danach, &s));
    csvdatei.danach = csv_weiter(csvdatei.danach, nummer, preis, menge_text, &passt);
    ++csvdatei.naechster;
    return passt;
}

#if CSV_OHNE_GRENZE
int32 csv_satz_teilen(const unsigned char* b, size_t n, int trenner, const int16 nummer[3], char* const ziel[3]) {
    size_t pos = 0;
    int c, zitat = 0, feldanfang = 1, feld = 0, letztes = -1, i;
    int16 laenge[3] = {0, 0, 0};
    int32 ersetzt = 0;
    for (i = 0; i < 3; ++i)
        if (nummer[i] > letztes) letztes = nummer[i];
    // The rules of satz_lesen; the fields after the last one kept are not read.
    while (pos < n && feld <= letztes) {
        c = b[pos++];
        if (zitat && c == '"' && pos < n && b[pos] == '"') {
            ++pos;  // a doubled quote is one
        } else if (c == '"' && (zitat || feldanfang)) {
            zitat = !zitat;
            feldanfang = 0;
            continue;
        } else if (!zitat && c == trenner) {
            ++feld;
            feldanfang = 1;
            continue;
        } else if (!zitat && c == '\n') {
            break;
        } else if (!zitat && c == '\r' && pos < n && b[pos] == '\n') {
            continue;
        }
        feldanfang = 0;
        for (i = 0; i < 3; ++i)
            if (nummer[i] == feld && laenge[i] < feldraum - 1 && c != 0) ziel[i][laenge[i]++] = (char)c;
    }
    for (i = 0; i < 3; ++i) {
        ziel[i][laenge[i]] = '\0';
        ersetzt += nach437(ziel[i], datenlage.zeichensatz);
    }
    return ersetzt;
}
#endif
