// The sort of a data file: keys and record positions in memory, a stable
// merge sort, the records copied into a new file in their new order.
#include "data/sort_kern.h"

#include "frame/dateifehler.h"
#include "platform/hilfen.h"
#include "platform/cbib.h"
#include "platform/files.h"
#include "platform/grenzen.h"
#include "platform/schluessel.h"
#if SORT_NEBENHER
#include "platform/faeden.h"
#endif

#define KLEINER_VON(a, b) ((a) < (b) ? (a) : (b))

// The smaller and the larger of two offsets or sizes: functions, since a
// macro would repeat the 32-bit arithmetic of its arguments on the 8086.
static dateipos kleinere(dateipos a, dateipos b) { return a < b ? a : b; }
static dateipos groessere(dateipos a, dateipos b) { return a > b ? a : b; }

// A table of `anzahl` elements of `groesse` bytes, or NULL when it does not
// fit into memory (nor into what one allocation can ask for).
static void* tabelle_holen(dateipos anzahl, dateipos groesse) {
    if (anzahl < 1 || (dateipos)(size_t)anzahl != anzahl || (size_t)anzahl > (size_t)-1 / (size_t)groesse) return NULL;
    return malloc((size_t)(anzahl * groesse));
}

// Reads `n` bytes at `stelle`; 1 when all of them came.
static int lies_bei(FILE* f, unsigned char* ziel, dateipos n, dateipos stelle) {
    if (!datei_hin(f, stelle)) return 0;
    return n == 0 || (dateipos)fread(ziel, 1, (size_t)n, f) == n;
}

// A window onto the file that follows the reader forwards: records are read in
// file order, and the parts of one record lie close together (offsets reach
// 32 KiB to either side), so a new window begins a little before the first
// byte asked for.
typedef struct Sortleser {
    FILE* f;
    dateipos laenge, fenster, vor;
    dateipos anfang, gefuellt, raum;
    unsigned char* puffer;
    int speicher_aus;  // the window could not be had
} Sortleser;

static void leser_anfangen(Sortleser* l, FILE* f, dateipos laenge, int32 fenster) {
    l->f = f;
    l->laenge = laenge;
    l->fenster = groessere(fenster, (dateipos)1);
    l->vor = kleinere((dateipos)64 * 1024, l->fenster / 2);
    l->anfang = 0;
    l->gefuellt = 0;
    l->raum = 0;
    l->puffer = NULL;
    l->speicher_aus = 0;
}

// The bytes [von, bis) of the file, which must lie within it; NULL on a read
// error or when memory runs out.
static const unsigned char* bereich(Sortleser* l, dateipos von, dateipos bis) {
    if (von < l->anfang || bis > l->anfang + l->gefuellt) {
        l->anfang = groessere((dateipos)0, von - l->vor);
        l->gefuellt = kleinere(l->laenge - l->anfang, groessere(l->fenster, bis - l->anfang));
        if (l->gefuellt > l->raum) {
            free(l->puffer);
            l->puffer = (unsigned char*)tabelle_holen(l->gefuellt, (dateipos)1);
            l->raum = l->puffer ? l->gefuellt : 0;
            l->speicher_aus = !l->puffer;
        }
        if (!l->puffer || !lies_bei(l->f, l->puffer, l->gefuellt, l->anfang)) {
            l->gefuellt = 0;
            return NULL;
        }
    }
    return l->puffer + (von - l->anfang);
}

// Tells the caller of a step's progress, each time its per cent changes.
typedef struct Sortmeldung {
    Sortmelder melder;
    int schritt;
    Prozent prozent;
    dateipos naechstes;  // below it the per cent stays: no division a record
} Sortmeldung;

static void meldung_anfangen(Sortmeldung* m, const Sortauftrag* a, int schritt) {
    m->melder = a->fortschritt;
    m->schritt = schritt;
    m->naechstes = 0;
    prozent_anfangen(&m->prozent);
}

static void stand(Sortmeldung* m, dateipos getan, dateipos alle) {
    if (!m->melder || getan < m->naechstes) return;
    if (prozent_geaendert(&m->prozent, getan, alle)) m->melder(m->schritt, m->prozent.zuletzt);
    m->naechstes = prozent_naechstes(&m->prozent, alle);
}

// One record in the order being built: its key lies in the key store in the
// place of its record within the run; its first eight bytes, most
// significant first, decide most comparisons alone.
typedef struct Sorteintrag {
    uint32 praefix_hoch, praefix_tief;
    uint32 satz;
} Sorteintrag;

// The working memory of one run: the keys from the start of the block up,
// the entries from its end down (the newest lowest), and below them, once the
// run is read, the merge sort's scratch table of as many entries. The ziel
// table and the buffers of the write phase later take the place of the keys.
// Every key takes the room of the longest, padded with NUL bytes: a key holds
// none, so the padded keys compare as the keys do, and the place of a key
// follows from its record's number. When the keys do not all fit, each key
// is followed by the bytes of its record: the runs carry the records, and the
// merged order is written from them without going back to the data file
// record by record.
typedef struct Schluessel {
    unsigned char* speicher;  // the block; the keys begin with it
    size_t groesse, belegt;   // memory: 16 bits on the 8086
    Sorteintrag* oben;        // the end of the entries
    Sorteintrag* eintraege;   // once the run is read: its entries in record order
    size_t anzahl;            // records in the run
    dateipos erster;          // the number of its first
    dateipos hoechstens;      // the room one key takes
    dateipos satzraum;        // the record's bytes behind its key: sl, or 0 for one run
    size_t je_satz;           // what one more record takes (more than groesse: none fits)
} Schluessel;

// Whether one more record fits: what is left beside the keys and the entries
// (and their scratch places) holds `je_satz`.
static int passt_noch(const Schluessel* s) {
    return s->groesse - s->belegt - s->anzahl * (2 * sizeof(Sorteintrag)) >= s->je_satz;
}

// The key of record `satz` of the run, and its record behind it.
static unsigned char* schluessel_von(const Schluessel* s, uint32 satz) {
    return s->speicher + (size_t)((dateipos)satz - s->erster) * (size_t)(s->hoechstens + s->satzraum);
}

// The room the three parts of one key can take at most.
static dateipos schluesselraum(const Sortauftrag* a) {
    dateipos r = 0;
    int k;
    for (k = 0; k < 3; ++k)
        if (a->teile[k].laenge > 0) r += a->teile[k].laenge;
    return r;
}

// Whether the runs carry the records (each then fits memory, and an
// unsigned int its length) and every part lies within its record: then each
// record is fetched once and its parts taken from it with no arithmetic on
// offsets.
static int teile_im_satz(const Sortauftrag* a, const Schluessel* s) {
    const Sortteil* t;
    unsigned int sl = (unsigned int)s->satzraum;
    for (t = a->teile; t < a->teile + 3; ++t)
        if (t->laenge > 0 && (t->pos < 0 || (unsigned int)t->pos + (unsigned int)t->laenge > sl)) return 0;
    return sl != 0;
}

// Reads the keys of the records from `s->erster` on, as many as the block
// holds and at most up to record `n`; 1, 0 on a read error, -1 when not even
// one key fits or the read window finds no memory.
static int lauf_lesen(Sortleser* leser, Sortmeldung* m, const Sortauftrag* a, dateipos dateilaenge, dateipos n,
                      Schluessel* s) {
    dateipos r, satzanfang = a->bas + s->erster * a->sl;
    Sorteintrag *u, *o;
    int innen = teile_im_satz(a, s);
    s->belegt = 0;
    s->anzahl = 0;
    for (r = s->erster; r < n && passt_noch(s); ++r, satzanfang += a->sl) {
        unsigned char *schluessel = s->speicher + s->belegt, *ende = schluessel;
        Sorteintrag* e = s->oben - 1 - s->anzahl;
        const unsigned char* satz = NULL;
        int k;
        stand(m, r, n);
        if (innen) {
            satz = bereich(leser, satzanfang, satzanfang + a->sl);
            if (!satz) return leser->speicher_aus ? -1 : 0;
            schluessel_fassen(schluessel, satz, &a->teile[0].pos, (unsigned int)s->hoechstens);
        } else
            memset(schluessel, 0, (size_t)s->hoechstens);
        for (k = 0; !innen && k < 3; ++k) {
            const Sortteil* t = &a->teile[k];
            dateipos anfang = satzanfang + t->pos;
            dateipos von = groessere((dateipos)0, anfang);
            dateipos bis = kleinere(dateilaenge, anfang + t->laenge);
            const unsigned char* b;
            if (t->laenge <= 0 || von >= bis) continue;
            b = bereich(leser, von, bis);
            if (!b) return leser->speicher_aus ? -1 : 0;
            ende = schluessel_teil(ende, b, (unsigned int)(bis - von));
        }
        s->belegt += (size_t)s->hoechstens;
        if (s->satzraum) {
            const unsigned char* b = satz ? satz : bereich(leser, satzanfang, satzanfang + a->sl);
            if (!b) return leser->speicher_aus ? -1 : 0;
            memcpy(s->speicher + s->belegt, b, (size_t)a->sl);
            s->belegt += (size_t)a->sl;
        }
        e->satz = (uint32)r;
        schluessel_praefix(schluessel, (unsigned int)s->hoechstens, &e->praefix_hoch, &e->praefix_tief);
        ++s->anzahl;
    }
    if (s->anzahl == 0) return -1;
    if (r == n) stand(m, n, n);
    // The entries into record order.
    s->eintraege = s->oben - s->anzahl;
    for (u = s->eintraege, o = s->oben - 1; u < o; ++u, --o) {
        Sorteintrag t = *u;
        *u = *o;
        *o = t;
    }
    return 1;
}

// key(a) < key(b), bytes unsigned, the shorter key with the same beginning
// smaller (its padding is).
static int kleiner(const Schluessel* s, const Sorteintrag* a, const Sorteintrag* b) {
    if (a->praefix_hoch != b->praefix_hoch) return a->praefix_hoch < b->praefix_hoch;
    if (a->praefix_tief != b->praefix_tief) return a->praefix_tief < b->praefix_tief;
    return s->hoechstens > 8 &&
           memcmp(schluessel_von(s, a->satz) + 8, schluessel_von(s, b->satz) + 8, (size_t)s->hoechstens - 8) < 0;
}

// What the ordering compares with: `x` comes before `y` in the new order only
// when its key is smaller (ascending) or greater (descending), so that equal
// keys keep their order in both directions.
typedef struct Vergleich {
    const Schluessel* s;
    int aufsteigend;
} Vergleich;

static int vor(const Vergleich* v, const Sorteintrag* x, const Sorteintrag* y) {
    return v->aufsteigend ? kleiner(v->s, x, y) : kleiner(v->s, y, x);
}

#if KLEINER_CODE
// The entries merged pairwise, a round at a time, from single ones: the
// merge is in assembler (platform/dos_schluessel.c), an insertion sort would
// be the compiler's.
#define EINFUEGESTRECKE ((size_t)1)

static int vor_bei_gleichem_praefix(const void* v, const void* x, const void* y) {
    return vor((const Vergleich*)v, (const Sorteintrag*)x, (const Sorteintrag*)y);
}

static void mischen(const Vergleich* v, const Sorteintrag* von, size_t mitte, size_t n, Sorteintrag* ziel) {
    eintraege_mischen(von, (unsigned int)mitte, (unsigned int)n, ziel, v->aufsteigend, vor_bei_gleichem_praefix, v);
}
#else
// The records are first ordered in short stretches by insertion, then the
// stretches merged pairwise, a round at a time.
#define EINFUEGESTRECKE ((size_t)16)

static void einfuegen(const Vergleich* v, Sorteintrag* e, size_t n) {
    size_t i, j;
    for (i = 1; i < n; ++i) {
        Sorteintrag x = e[i];
        for (j = i; j > 0 && vor(v, &x, &e[j - 1]); --j) e[j] = e[j - 1];
        e[j] = x;
    }
}

// Merges the ordered [0, mitte) and [mitte, n) of `von` into `ziel`; on equal
// keys the left one first.
static void mischen(const Vergleich* v, const Sorteintrag* von, size_t mitte, size_t n, Sorteintrag* ziel) {
    size_t i = 0, j = mitte, k = 0;
    while (i < mitte && j < n) ziel[k++] = vor(v, &von[j], &von[i]) ? von[j++] : von[i++];
    while (i < mitte) ziel[k++] = von[i++];
    while (j < n) ziel[k++] = von[j++];
}
#endif

// The number of merge rounds that join stretches of `breite` into one of `n`.
static size_t runden_von(size_t n, size_t breite) {
    size_t r = 0;
    for (; breite < n; breite *= 2) ++r;
    return r;
}

#if SORT_NEBENHER
// A round of the ordering shared out among the processors: the stretches of
// `breite` entries of `von` merged pairwise into `nach`, or with `breite` 0
// the stretches of `nach` ordered by insertion, in parts of `je_teil`
// entries (a multiple of two stretches).
typedef struct Runde {
    const Vergleich* v;
    Sorteintrag *von, *nach;
    size_t n, breite, je_teil;
} Runde;

// Rounds of fewer entries are not worth the threads.
#define NEBENHER_AB ((size_t)1 << 16)

static void runde_teil(void* kontext, int teil) {
    const Runde* r = (const Runde*)kontext;
    size_t i = (size_t)teil * r->je_teil, ende = KLEINER_VON(r->n, i + r->je_teil);
    size_t schritt = r->breite ? 2 * r->breite : EINFUEGESTRECKE;
    for (; i < ende; i += schritt) {
        size_t stueck = KLEINER_VON(schritt, r->n - i);
        if (r->breite)
            mischen(r->v, r->von + i, KLEINER_VON(r->breite, stueck), stueck, r->nach + i);
        else
            einfuegen(r->v, r->nach + i, stueck);
    }
}

// The round done by the processors at once; 0 when it is too small for
// that and is left to the caller.
static int runde_geteilt(const Vergleich* v, Sorteintrag* von, Sorteintrag* nach, size_t n, size_t breite) {
    Runde r;
    size_t schritt = breite ? 2 * breite : EINFUEGESTRECKE, stuecke = (n + schritt - 1) / schritt;
    size_t teile = KLEINER_VON(stuecke, (size_t)faeden_zahl());
    if (n < NEBENHER_AB || teile < 2) return 0;
    r.v = v;
    r.von = von;
    r.nach = nach;
    r.n = n;
    r.breite = breite;
    r.je_teil = (stuecke + teile - 1) / teile * schritt;
    faeden_teilen((int)((n + r.je_teil - 1) / r.je_teil), runde_teil, &r);
    return 1;
}
#endif

// Orders the entries of the run stably: a bottom-up merge sort between the
// entries and the scratch table below them. A round that the processors
// share is told at its end.
static void ordnen(Schluessel* s, const Sortauftrag* a, int melden) {
    Vergleich v;
    Sortmeldung m;
    Sorteintrag *hier = s->eintraege, *dort;
    size_t n = s->anzahl, i, breite, getan = 0, alle;
    dort = s->eintraege - n;
    v.s = s;
    v.aufsteigend = a->aufsteigend;
    meldung_anfangen(&m, a, sortschritt_ordnen);
    if (!melden) m.melder = NULL;
    alle = n * (!KLEINER_CODE + runden_von(n, EINFUEGESTRECKE));
    stand(&m, (dateipos)0, (dateipos)alle);
#if SORT_NEBENHER
    if (runde_geteilt(&v, hier, hier, n, (size_t)0))
        getan = n;
    else
#endif
#if !KLEINER_CODE
    for (i = 0; i < n; i += EINFUEGESTRECKE) {
        einfuegen(&v, hier + i, KLEINER_VON(EINFUEGESTRECKE, n - i));
        getan += KLEINER_VON(EINFUEGESTRECKE, n - i);
        stand(&m, (dateipos)getan, (dateipos)alle);
    }
#endif
    for (breite = EINFUEGESTRECKE; breite < n; breite *= 2) {
        Sorteintrag* t;
#if SORT_NEBENHER
        if (runde_geteilt(&v, hier, dort, n, breite))
            stand(&m, (dateipos)(getan += n), (dateipos)alle);
        else
#endif
        for (i = 0; i < n; i += 2 * breite) {
            size_t stueck = KLEINER_VON(2 * breite, n - i);
            mischen(&v, hier + i, KLEINER_VON(breite, stueck), stueck, dort + i);
            getan += stueck;
            stand(&m, (dateipos)getan, (dateipos)alle);
        }
        t = hier;
        hier = dort;
        dort = t;
    }
    if (hier != s->eintraege) memcpy(s->eintraege, hier, n * sizeof(Sorteintrag));
}

// The run's order is the order of its records in the file.
static int schon_in_ordnung(const Schluessel* s) {
    size_t i;
    for (i = 0; i < s->anzahl; ++i)
        if ((dateipos)s->eintraege[i].satz != s->erster + i) return 0;
    return 1;
}

// What went wrong while the new file was filled: the Dateifehler of a failed
// write, or a read error on the original, or no memory for the buffers.
typedef struct Stoerung {
    int schreibfehler;
    int lesefehler;
    int speicher_aus;
} Stoerung;

static int schreibe_alles(FILE* f, const unsigned char* b, dateipos n, Stoerung* st) {
    if (n == 0 || (dateipos)fwrite(b, 1, (size_t)n, f) == n) return 1;
    st->schreibfehler = datei_fehler_jetzt();
    return 0;
}

static int lies_fuer_kopie(FILE* alt, unsigned char* ziel, dateipos n, dateipos stelle, Stoerung* st) {
    if (lies_bei(alt, ziel, n, stelle)) return 1;
    st->lesefehler = 1;
    return 0;
}

// Copies the bytes [von, bis) of the original unchanged.
static int unveraendert_kopieren(FILE* alt, FILE* f, dateipos von, dateipos bis, unsigned char* puffer, dateipos raum,
                                 Stoerung* st) {
    while (von < bis) {
        dateipos n = kleinere(bis - von, raum);
        if (!lies_fuer_kopie(alt, puffer, n, von, st) || !schreibe_alles(f, puffer, n, st)) return 0;
        von += n;
    }
    return 1;
}

// The records of `sl` bytes that a buffer of `raum` bytes holds: at
// least 1, at most `n`.
static size_t saetze_in(dateipos raum, dateipos sl, size_t n) {
    dateipos k = raum / sl;
    return k < 1 ? 1 : k > (dateipos)n ? n : (size_t)k;
}

// Writes the records in their new order. `ziel[r]` is the new place of record
// r, at the start of a block of `raum` bytes; the rest of the block holds the
// read window and the copy buffer. Each pass fills the copy buffer with the records of one stretch of
// new places, reading the old records in file order. The records of the one
// run lie in memory: every count here is a count in memory.
static int saetze_kopieren(FILE* alt, FILE* f, const Sortauftrag* a, const uint32* ziel, size_t n, size_t raum,
                           Stoerung* st) {
    const size_t sl = (size_t)a->sl;
    size_t erster, r0, i;
    dateipos getan = 0, alle;
    unsigned char* frei = (unsigned char*)(ziel + n);
    // What is left holds two records at least: half of it for the window.
    size_t je_lesen = saetze_in(kleinere((dateipos)a->lesefenster, (dateipos)((raum -= n * sizeof(uint32)) / 2)), a->sl, n);
    size_t je_pass = saetze_in(kleinere((dateipos)(raum - je_lesen * sl), (dateipos)a->kopierpuffer), a->sl, n);
    unsigned char* ein = frei;
    unsigned char* aus = frei + je_lesen * sl;
    Sortmeldung m;
    int gut = 1;
    meldung_anfangen(&m, a, sortschritt_schreiben);
    // Each pass reads every record once.
    alle = (dateipos)((n + je_pass - 1) / je_pass) * (dateipos)n;
    for (erster = 0; gut && erster < n; erster += je_pass) {
        size_t stueck = KLEINER_VON(je_pass, n - erster);
        for (r0 = 0; gut && r0 < n; r0 += je_lesen) {
            size_t anzahl = KLEINER_VON(je_lesen, n - r0);
            stand(&m, getan, alle);
            getan += (dateipos)anzahl;
            gut = lies_fuer_kopie(alt, ein, (dateipos)(anzahl * sl), a->bas + (dateipos)r0 * a->sl, st);
            for (i = 0; gut && i < anzahl; ++i) {
                size_t platz = (size_t)ziel[r0 + i] - erster;  // wraps below the stretch
                if (platz < stueck) memcpy(aus + platz * sl, ein + i * sl, sl);
            }
        }
        gut = gut && schreibe_alles(f, aus, (dateipos)(stueck * sl), st);
    }
    if (gut) stand(&m, alle, alle);
    return gut;
}

void sort_fehlschlag(Sortergebnis* e, const char* grund) {
    e->ausgang = sortausgang_fehler;
    fehlschlag_text(e->grund, SORTGRUND_RAUM, "Nicht sortiert: ", grund);
}

// --- Several runs: each written sorted into a file of its own, then merged.

// A run file's name: the first `gleich` characters of the data file's name,
// then `rest`. The runs lie beside the data file, so that only their own
// names differ: a few bytes a run on DOS.
typedef struct Laufname {
    int16 gleich;
    unsigned char stufe;  // how often merged runs were merged into it
    char rest[NAMENRAUM];
} Laufname;

// The temporary files beside the data file, named as those of a rewrite, so
// that the clean-up at the next start removes what a killed sort left. The
// list holds at most `grenze` runs (and a merge's new one): more are merged
// while the runs are read, so that its room is fixed.
typedef struct Laufliste {
    Laufname* laeufe;
    int zahl, grenze;
    const char* datei;  // the data file the runs lie beside
    Neufassung neu;     // the run being written
    size_t puffer;      // the buffer of a run file
    // The run being written goes through it (`voll` bytes of `puffer`): a
    // record is a copy into it, not a call of the library.
    unsigned char* schreib;
    size_t voll;
} Laufliste;

// The smallest stream buffer of a run file.
#define LAUFBODEN 512L

// The name of run `i` into `name` (PFADRAUM bytes).
static void lauf_name(const Laufliste* l, int i, char* name) {
    const Laufname* n = &l->laeufe[i];
    kopiere_text(name, l->datei, n->gleich);
    text_anhaengen(name, PFADRAUM, n->rest);
}

// Removes the file of run `i`.
static void lauf_entfernen(const Laufliste* l, int i) {
    Neufassung n;
    datei_neufassung_anfangen(&n);
    lauf_name(l, i, n.temp);
    datei_verwerfen(&n);
}

// A run file in the making, the last of the list; its stream is `l->neu`'s.
static FILE* lauf_anlegen(Laufliste* l, Stoerung* st) {
    Laufname* n;
    const char* temp = l->neu.temp;
    int g = 0;
    if (!l->laeufe) l->laeufe = (Laufname*)tabelle_holen((dateipos)l->grenze + 1, (dateipos)sizeof(Laufname));
    if (!l->schreib) l->schreib = (unsigned char*)tabelle_holen((dateipos)l->puffer, (dateipos)1);
    if (!l->laeufe || !l->schreib) {
        st->speicher_aus = 1;
        return NULL;
    }
    datei_neufassung_anfangen(&l->neu);
    if (!datei_anlegen(&l->neu, l->datei, &st->schreibfehler)) return NULL;
    while (l->datei[g] && temp[g] == l->datei[g]) ++g;
    if (strlen(temp + g) >= NAMENRAUM) {
        datei_verwerfen(&l->neu);
        st->speicher_aus = 1;
        return NULL;
    }
    n = &l->laeufe[l->zahl++];
    n->gleich = (int16)g;
    n->stufe = 0;
    strcpy(n->rest, temp + g);
    setvbuf(l->neu.datei, NULL, _IONBF, 0);
    l->voll = 0;
    return l->neu.datei;
}

// The run file is written: closed, so that it can be read from its start.
static int lauf_fertig(Laufliste* l, Stoerung* st) {
    Neufassung* n = &l->neu;
    int gut = schreibe_alles(n->datei, l->schreib, (dateipos)l->voll, st) && fflush(n->datei) == 0 && !ferror(n->datei);
    if (!gut) st->schreibfehler = datei_fehler_jetzt();
    if (fclose(n->datei) != 0 && gut) {
        gut = 0;
        st->schreibfehler = datei_fehler_jetzt();
    }
    n->datei = NULL;
    return gut;
}

// Removes the run files from `von` on.
static void laeufe_verwerfen(Laufliste* l, int von) {
    int i;
    if (l->neu.datei) fclose(l->neu.datei);
    l->neu.datei = NULL;
    for (i = von; i < l->zahl; ++i) lauf_entfernen(l, i);
    if (von < l->zahl) l->zahl = von;
}

// The record number in front of each record of a run file, in the
// machine's own order: a run file is read only by the sort that wrote it. A
// merge reads it into the room in front of the head's key, so that a record
// goes on into a run as it came, in one write.
enum { SATZKOPF = sizeof(uint32) };

// Appends `n` bytes to the run being written.
static int lauf_anhaengen(Laufliste* l, const unsigned char* b, size_t n, Stoerung* st) {
    if (l->voll + n > l->puffer) {
        if (!schreibe_alles(l->neu.datei, l->schreib, (dateipos)l->voll, st)) return 0;
        l->voll = 0;
        if (n > l->puffer) return schreibe_alles(l->neu.datei, b, (dateipos)n, st);
    }
    memcpy(l->schreib + l->voll, b, n);
    l->voll += n;
    return 1;
}

// One record of a run file: its number, its padded key and the bytes of the
// record behind it, `groesse` bytes.
static int satz_schreiben(Laufliste* l, uint32 satz, const unsigned char* k, size_t groesse, Stoerung* st) {
    return lauf_anhaengen(l, (const unsigned char*)&satz, SATZKOPF, st) && lauf_anhaengen(l, k, groesse, st);
}

// Writes the ordered run into a run file of its own.
static int lauf_schreiben(Laufliste* l, const Schluessel* s, Stoerung* st) {
    FILE* f = lauf_anlegen(l, st);
    size_t i;
    int gut = f != NULL;
    for (i = 0; gut && i < s->anzahl; ++i) {
        const Sorteintrag* e = &s->eintraege[i];
        gut = satz_schreiben(l, e->satz, schluessel_von(s, e->satz), (size_t)(s->hoechstens + s->satzraum), st);
    }
    return f && lauf_fertig(l, st) && gut;
}

// The record a run file comes up with next. The run is read through a
// buffer of its own, a block at a time: the stream has none, since two calls
// of fread a record made a large part of a merge's time on the 8086.
// What the merge's tree compares (platform/schluessel.h) comes first: the
// key, behind its number, hoechstens bytes and the record's behind them.
typedef struct Laufkopf {
    Baumkopf baum;
    FILE* f;
    unsigned char* eigen;       // the head's own room, where a record the buffer holds in part is put together
    unsigned char* puffer;      // `raum` bytes of the run read ahead
    size_t raum;
    unsigned char *naechstes, *ende;  // the next of them, the end of those read
} Laufkopf;

// At most `n` bytes of the run into `ziel`; the number taken, fewer at its end.
static size_t lauf_holen(Laufkopf* k, unsigned char* ziel, size_t n) {
    size_t offen = n, stueck;
    while (offen > 0) {
        if (k->naechstes == k->ende) {
            k->naechstes = k->puffer;
            k->ende = k->puffer + fread(k->puffer, 1, k->raum, k->f);
            if (k->ende == k->puffer) break;
        }
        stueck = (size_t)(k->ende - k->naechstes);
        if (stueck > offen) stueck = offen;
        memcpy(ziel, k->naechstes, stueck);
        k->naechstes += stueck;
        ziel += stueck;
        offen -= stueck;
    }
    return n - offen;
}

// The head's next record: where it lies in the buffer when the buffer holds
// all of it (no copy; the buffer is read anew only once that record is
// taken), else put together in the head's own room.
static int kopf_weiter(Laufkopf* k, size_t hoechstens, size_t satzraum, Stoerung* st) {
    size_t groesse = SATZKOPF + hoechstens + satzraum, n = groesse;
    unsigned char* satz = k->naechstes;
    if ((size_t)(k->ende - k->naechstes) >= groesse)
        k->naechstes += groesse;
    else
        n = lauf_holen(k, satz = k->eigen, groesse);
    k->baum.da = 0;
    if (n == 0 && !ferror(k->f)) return 1;
    if (n != groesse) {
        st->lesefehler = 1;
        return 0;
    }
    k->baum.schluessel = satz + SATZKOPF;
    memcpy(&k->baum.satz, satz, SATZKOPF);
    k->baum.da = 1;
    return 1;
}

// Takes each record the merge gives, in the new order.
typedef int (*Abnehmer)(void* kontext, const Laufkopf* k);

// The merge of runs: the heads of at most `faecher` runs at a time, each with
// its key, its record and stream buffer.
typedef struct Mischung {
    Laufkopf* koepfe;
    Laufliste* ziel;  // whose new run a merge of runs writes
    unsigned char* raum;
    int faecher;
    size_t hoechstens, satzraum;  // they fit, since the budget holds two heads
    size_t puffer;                // a run's stream buffer
    int aufsteigend;
    Stoerung* st;
} Mischung;

// The room of one run's head in a merge.
static size_t kopfraum(const Mischung* m) { return SATZKOPF + m->hoechstens + m->satzraum + m->puffer; }

// The fan-in that `speicher` bytes hold, one head left for the run a merge
// pass writes.
static int faecher_von(const Sortauftrag* a, dateipos hoechstens) {
    dateipos je_lauf = SATZKOPF + hoechstens + a->sl + a->laufpuffer + (dateipos)sizeof(Laufkopf);
    dateipos f = ((dateipos)a->speicher - je_lauf) / je_lauf;
    return f > a->faecher ? a->faecher : (int)f;
}

static int mischung_anfangen(Mischung* m, int faecher, size_t hoechstens, size_t satzraum, const Sortauftrag* a,
                             Stoerung* st) {
    m->faecher = faecher;
    m->hoechstens = hoechstens;
    m->satzraum = satzraum;
    m->puffer = (size_t)a->laufpuffer;
    m->aufsteigend = a->aufsteigend;
    m->st = st;
    m->koepfe = (Laufkopf*)tabelle_holen((dateipos)faecher, (dateipos)(sizeof(Laufkopf)));
    m->raum = (unsigned char*)tabelle_holen((dateipos)faecher, (dateipos)kopfraum(m));
    if (m->koepfe && m->raum) return 1;
    free(m->koepfe);
    free(m->raum);
    st->speicher_aus = 1;
    return 0;
}

// The head that wins at node i of the tree over `zahl` heads: the nodes from
// `zahl` on are the heads, each node below holds the winner of its children
// 2i and 2i + 1, node 1 the record that comes next. A new record of a head
// plays only its way up to node 1: some log2(zahl) comparisons a record.
static int sieger(const Mischung* m, int zahl, int i) { return i >= zahl ? i - zahl : m->koepfe[i].baum.sieger; }

#if KLEINER_CODE
// Node i anew, then the nodes below it on its way to node 1 while they are
// at least `bis`: in assembler (platform/dos_schluessel.c).
static void spielen(Mischung* m, int zahl, int i, int bis) {
    Baum b;
    b.koepfe = m->koepfe;
    b.groesse = sizeof(Laufkopf);
    b.zahl = zahl;
    b.hoechstens = (unsigned int)m->hoechstens;
    b.aufsteigend = m->aufsteigend;
    baum_spielen(&b, i, bis);
}
#else
// x comes before y: by key in the direction of the sort, on equal keys the
// earlier record first, which keeps the order of equal keys.
static int kopf_vor(const Laufkopf* x, const Laufkopf* y, size_t hoechstens, int aufsteigend) {
    int c = memcmp(x->baum.schluessel, y->baum.schluessel, hoechstens);
    if (!aufsteigend) c = -c;
    return c != 0 ? c < 0 : x->baum.satz < y->baum.satz;
}

// Node i anew, then the nodes below it on its way to node 1 while they are
// at least `bis`: of a node's children's heads the one whose record comes
// first; a run used up comes last.
static void spielen(Mischung* m, int zahl, int i, int bis) {
    for (; i >= bis; i /= 2) {
        int a = sieger(m, zahl, 2 * i), b = sieger(m, zahl, 2 * i + 1);
        const Laufkopf *x = &m->koepfe[a], *y = &m->koepfe[b];
        m->koepfe[i].baum.sieger = !y->baum.da || (x->baum.da && !kopf_vor(y, x, m->hoechstens, m->aufsteigend)) ? a : b;
    }
}
#endif

// Merges the runs [von, von + zahl) of the list into `ab`.
static int laeufe_mischen(Mischung* m, Laufliste* l, int von, int zahl, Abnehmer ab, void* kontext) {
    const size_t raum = kopfraum(m);
    Laufkopf *k, *ende = m->koepfe + zahl;
    unsigned char* r = m->raum;
    int gut = 1, i;
    char name[PFADRAUM];
    for (k = m->koepfe; k < ende; ++k, r += raum) {
        k->eigen = r;
        k->baum.da = 0;
        lauf_name(l, von + (int)(k - m->koepfe), name);
        k->f = datei_oeffnen(name, "rb");
        if (!k->f) {
            m->st->lesefehler = 1;
            gut = 0;
        } else {
            setvbuf(k->f, NULL, _IONBF, 0);
            k->raum = m->puffer;
            k->puffer = r + raum - k->raum;
            k->naechstes = k->ende = k->puffer;
            gut = gut && kopf_weiter(k, m->hoechstens, m->satzraum, m->st);
        }
    }
    for (i = zahl - 1; i >= 1; --i) spielen(m, zahl, i, i);
    while (gut && zahl > 0) {
        Laufkopf* bester = &m->koepfe[sieger(m, zahl, 1)];
        if (!bester->baum.da) break;
        gut = ab(kontext, bester) && kopf_weiter(bester, m->hoechstens, m->satzraum, m->st);
        spielen(m, zahl, ((int)(bester - m->koepfe) + zahl) / 2, 1);
    }
    for (k = m->koepfe; k < ende; ++k)
        if (k->f) fclose(k->f);
    return gut;
}

static int in_lauf_schreiben(void* kontext, const Laufkopf* k) {
    Mischung* m = (Mischung*)kontext;
    return lauf_anhaengen(m->ziel, k->baum.schluessel - SATZKOPF, SATZKOPF + m->hoechstens + m->satzraum, m->st);
}

// Merges the runs [von, von + zahl) of the list into a new one, which takes
// their place behind the rest, one stage above the first of them.
static int laeufe_zusammenlegen(Laufliste* l, Mischung* m, int von, int zahl, Stoerung* st) {
    int i, stufe = l->laeufe[von].stufe + 1;
    if (!lauf_anlegen(l, st)) return 0;
    m->ziel = l;
    if (!laeufe_mischen(m, l, von, zahl, in_lauf_schreiben, m) || !lauf_fertig(l, st)) return 0;
    for (i = von; i < von + zahl; ++i) lauf_entfernen(l, i);
    l->zahl -= zahl;
    for (i = von; i < l->zahl; ++i) l->laeufe[i] = l->laeufe[i + zahl];
    l->laeufe[l->zahl - 1].stufe = (unsigned char)stufe;
    return 1;
}

// Merges runs into longer ones until at most `faecher` are left: first the
// newest few, so many that each merge after it takes `faecher` runs and the
// last leaves `faecher` exactly (the records of the fewest runs are merged
// once more), then each time the first `faecher` runs into a new one at the
// end of the list.
static int laeufe_verkuerzen(Laufliste* l, const Sortauftrag* a, int faecher, dateipos hoechstens, Stoerung* st) {
    Mischung m;
    Sortmeldung melder;
    int runde = 0, runden = 0, zahl, von = l->zahl - (l->zahl - 2) % (faecher - 1) - 2;
    int gut = 1;
    // A merge of faecher runs into one: the list shortens by faecher - 1.
    for (zahl = l->zahl; zahl > faecher; zahl -= faecher - 1) ++runden;
    meldung_anfangen(&melder, a, sortschritt_ordnen);
    stand(&melder, (dateipos)0, (dateipos)runden);
    if (runden == 0) return 1;
    if (!mischung_anfangen(&m, faecher, (size_t)hoechstens, (size_t)a->sl, a, st)) return 0;
    while (gut && l->zahl > faecher) {
        gut = laeufe_zusammenlegen(l, &m, von, von ? l->zahl - von : faecher, st);
        von = 0;
        if (gut) stand(&melder, (dateipos)++runde, (dateipos)runden);
    }
    free(m.koepfe);
    free(m.raum);
    return gut;
}

// While the runs are read: the newest `faecher` runs merged into one whenever
// they are of one stage, or whenever the list is full. The block, its run
// written, holds the heads: its key and record room, its stream buffer and
// its place in the table, and the table's place of the new run.
static int laeufe_stapeln(Laufliste* l, Schluessel* s, const Sortauftrag* a, Stoerung* st) {
    Mischung m;
    size_t je;
    int f;
    m.hoechstens = (size_t)s->hoechstens;
    m.satzraum = (size_t)s->satzraum;
    m.puffer = (size_t)a->laufpuffer;
    je = kopfraum(&m) + sizeof(Laufkopf);
    f = (int)KLEINER_VON((s->groesse - sizeof(Laufkopf)) / je, (size_t)a->faecher);
    m.koepfe = (Laufkopf*)s->speicher;
    m.raum = s->speicher + (size_t)(f + 1) * sizeof(Laufkopf);
    m.aufsteigend = a->aufsteigend;
    m.st = st;
    while (f >= 2 && l->zahl >= f &&
           (l->zahl == l->grenze || l->laeufe[l->zahl - f].stufe == l->laeufe[l->zahl - 1].stufe))
        if (!laeufe_zusammenlegen(l, &m, l->zahl - f, f, st)) return 0;
    if (l->zahl < l->grenze) return 1;
    st->speicher_aus = 1;
    return 0;
}

enum { UNVERAENDERT_PUFFER = 1 << 12 };

// What the new file is written from.
typedef struct Neuschrift {
    FILE** alt;
    const Sortauftrag* a;
    const uint32* ziel;  // the new places of one run in memory, and
    size_t raum;         // at the start of a block of `raum` bytes; or
    Laufliste* laeufe;   // the runs whose merge gives the new order
    int faecher;
    dateipos hoechstens;
    dateipos n;
    dateipos laenge;
    Stoerung st;
} Neuschrift;

// Where the merge of the last runs puts each record: its bytes, which the
// run carries, into the new file.
typedef struct Endschrift {
    Neuschrift* w;
    FILE* f;
    Sortmeldung m;
    dateipos getan;
} Endschrift;

static int in_datei_schreiben(void* kontext, const Laufkopf* k) {
    Endschrift* e = (Endschrift*)kontext;
    stand(&e->m, e->getan++, e->w->n);
    return schreibe_alles(e->f, k->baum.schluessel + e->w->hoechstens, e->w->a->sl, &e->w->st);
}

// The records in the order of the merged runs.
static int gemischt_kopieren(FILE* f, Neuschrift* w) {
    Mischung m;
    Endschrift e;
    int gut;
    if (!mischung_anfangen(&m, w->faecher, (size_t)w->hoechstens, (size_t)w->a->sl, w->a, &w->st))
        return 0;
    e.w = w;
    e.f = f;
    e.getan = 0;
    meldung_anfangen(&e.m, w->a, sortschritt_schreiben);
    gut = laeufe_mischen(&m, w->laeufe, 0, w->laeufe->zahl, in_datei_schreiben, &e);
    if (gut) stand(&e.m, w->n, w->n);
    free(m.koepfe);
    free(m.raum);
    return gut;
}

// The header, the records in their new order and the bytes after them.
static int neu_schreiben(FILE* f, void* kontext) {
    Neuschrift* w = (Neuschrift*)kontext;
    const Sortauftrag* a = w->a;
    FILE* alt = *w->alt;
    unsigned char* puffer = (unsigned char*)malloc(UNVERAENDERT_PUFFER);
    int gut = puffer != NULL;
    if (!gut) w->st.speicher_aus = 1;
    gut = gut && unveraendert_kopieren(alt, f, (dateipos)0, a->bas, puffer, (dateipos)UNVERAENDERT_PUFFER, &w->st) &&
          (w->laeufe ? gemischt_kopieren(f, w) : saetze_kopieren(alt, f, a, w->ziel, (size_t)w->n, w->raum, &w->st)) &&
          unveraendert_kopieren(alt, f, a->bas + w->n * a->sl, w->laenge, puffer, (dateipos)UNVERAENDERT_PUFFER, &w->st);
    free(puffer);
    // Closed before the new file takes its name: an open file cannot
    // be replaced on every system.
    fclose(alt);
    *w->alt = NULL;
    return gut;
}

static void neuschrift_anfangen(Neuschrift* w, FILE** alt, dateipos laenge, const Sortauftrag* a, dateipos n) {
    w->alt = alt;
    w->a = a;
    w->ziel = NULL;
    w->laeufe = NULL;
    w->faecher = 0;
    w->hoechstens = 0;
    w->n = n;
    w->laenge = laenge;
    w->st.schreibfehler = 0;
    w->st.lesefehler = 0;
    w->st.speicher_aus = 0;
}

// Why the sort failed, after the Dateifehler `fehler` of the new file.
static void stoerung_melden(const Stoerung* st, int fehler, Sortergebnis* e) {
    if (st->lesefehler)
        sort_fehlschlag(e, "Lesefehler");
    else if (st->speicher_aus)
        sort_fehlschlag(e, "zu wenig Speicher");
    else
        sort_fehlschlag(e, dateifehler_grund(st->schreibfehler ? st->schreibfehler : fehler));
}

// The new file written as `w` says.
static void neu_schreiben_lassen(const char* name, Neuschrift* w, Sortergebnis* e) {
    int fehler = dateifehler_keiner;
    if (datei_sicher_schreiben(name, neu_schreiben, w, &fehler))
        e->ausgang = sortausgang_sortiert;
    else
        stoerung_melden(&w->st, fehler, e);
}

// The order of one run in memory is the order of the whole file: the new
// places into a table that takes the room of the keys, the rest of the block
// the buffers of the copy, and the file written anew.
static void neu_ordnen(const char* name, FILE** alt, dateipos laenge, const Sortauftrag* a, Schluessel* s,
                       Sortergebnis* e) {
    Neuschrift w;
    size_t i;
    uint32* ziel = (uint32*)s->speicher;
    for (i = 0; i < s->anzahl; ++i) ziel[s->eintraege[i].satz] = (uint32)i;
    neuschrift_anfangen(&w, alt, laenge, a, (dateipos)s->anzahl);
    w.ziel = ziel;
    w.raum = s->groesse;
    neu_schreiben_lassen(name, &w, e);
}

// What the reading of the runs has found.
typedef struct Laufstand {
    int gelesen;         // 1, or 0 after a read error, -1 when memory ran out
    int geschrieben;     // the run files were written
    int in_ordnung;      // every run in file order, and each after the one before
    unsigned char* letzter;  // the last key of the run before
} Laufstand;

// Does the ordered run `s` follow the run before it without a change of order?
static int folgt_in_ordnung(const Laufstand* ls, const Schluessel* s, int aufsteigend) {
    int c = memcmp(s->speicher, ls->letzter, (size_t)s->hoechstens);
    return schon_in_ordnung(s) && (s->erster == 0 || (aufsteigend ? c >= 0 : c <= 0));
}

// Reads the records run by run into the block; a run that is not the whole
// file is ordered and written into a run file.
static void laeufe_bilden(FILE* alt, dateipos laenge, const Sortauftrag* a, dateipos n, Schluessel* s, Laufliste* l,
                          Stoerung* st, Laufstand* ls) {
    Sortleser leser;
    Sortmeldung m;
    leser_anfangen(&leser, alt, laenge, a->lesefenster);
    meldung_anfangen(&m, a, sortschritt_lesen);
    s->erster = 0;
    while (ls->gelesen == 1 && ls->geschrieben && s->erster < n) {
        const Sorteintrag* z;
        int alle_da;
        ls->gelesen = lauf_lesen(&leser, &m, a, laenge, n, s);
        if (ls->gelesen != 1) break;
        alle_da = s->erster == 0 && (dateipos)s->anzahl == n;
        ordnen(s, a, alle_da);
        if (alle_da) break;
        ls->in_ordnung = ls->in_ordnung && folgt_in_ordnung(ls, s, a->aufsteigend);
        z = &s->eintraege[s->anzahl - 1];
        memcpy(ls->letzter, schluessel_von(s, z->satz), (size_t)s->hoechstens);
        // Runs are merged while they are read only when the list cannot
        // hold them all (each run but the last holds as many records as
        // this one): the merges after reading take fewer records. Nor is
        // the last run merged into another first when the final merge
        // takes it with the rest at once.
        ls->geschrieben = lauf_schreiben(l, s, st) &&
                          (n <= (dateipos)s->anzahl * l->grenze ||
                           (s->erster + (dateipos)s->anzahl == n && l->zahl <= faecher_von(a, s->hoechstens)) ||
                           laeufe_stapeln(l, s, a, st));
        s->erster += s->anzahl;
    }
    free(leser.puffer);
}

// The runs merged, as few at a time as the budget holds, and the file
// written in the merged order.
static void laeufe_einsetzen(const char* name, FILE** alt, dateipos laenge, const Sortauftrag* a, dateipos n,
                             dateipos hoechstens, Laufliste* l, Sortergebnis* e) {
    Neuschrift w;
    int faecher = faecher_von(a, hoechstens);
    neuschrift_anfangen(&w, alt, laenge, a, n);
    if (faecher < 2) {
        sort_fehlschlag(e, "zu wenig Speicher");
        return;
    }
    if (!laeufe_verkuerzen(l, a, faecher, hoechstens, &w.st)) {
        stoerung_melden(&w.st, dateifehler_keiner, e);
        return;
    }
    w.laeufe = l;
    w.faecher = faecher;
    w.hoechstens = hoechstens;
    neu_schreiben_lassen(name, &w, e);
}

// The budget never shrinks below this.
#define SORTBODEN 2048L

// The budget that the heap really holds: `a->speicher`, an eighth smaller at a
// time while its block (at most `bedarf` bytes) cannot be had beside the
// buffers of the other steps, so that the sort fits beside the program's own
// data on DOS (where halving 16 KiB left half of what the heap holds
// unused). The copy buffer of the unchanged bytes lies beside a block of one
// run only: runs are merged after the block is given back.
static int32 speicher_da(const Sortauftrag* a, dateipos bedarf, dateipos hoechstens, dateipos laenge) {
    int32 speicher = a->speicher;
    dateipos dazu = kleinere((dateipos)a->lesefenster, laenge) + 2 * a->laufpuffer + hoechstens + 1;
    while (speicher - speicher / 8 >= SORTBODEN) {
        dateipos block = kleinere((dateipos)speicher, bedarf);
        void* p = tabelle_holen(block + dazu + (block == bedarf ? UNVERAENDERT_PUFFER : 0), (dateipos)1);
        free(p);
        if (p) break;
        speicher -= speicher / 8;
    }
    return speicher;
}

static void sortiere_offen(const char* name, FILE** alt, dateipos laenge, const Sortauftrag* auftrag,
                           Sortergebnis* e) {
    Sortauftrag b = *auftrag;
    const Sortauftrag* a = &b;
    Schluessel s;
    Laufliste l;
    Stoerung st;
    Laufstand ls;
    dateipos n = sort_satzzahl(a->anzahl, a->bas, a->sl, laenge), alles, groesse;
    if (n < 2) return;
    s.hoechstens = schluesselraum(a);
#if SORTLAUFPUFFER > LAUFBODEN  // else it is the smallest already
    b.laufpuffer = (int32)kleinere((dateipos)a->laufpuffer, groessere((dateipos)a->speicher / 64, LAUFBODEN));
#endif
    // The block holds the keys of every record with their entries and, once
    // they are ordered, the new places with a read window and a copy buffer
    // of at least a record each; or as many keys and their records as the
    // budget.
    alles = groessere(n * ((dateipos)(2 * sizeof(Sorteintrag)) + s.hoechstens) + (dateipos)sizeof(Sorteintrag),
                      n * (dateipos)sizeof(uint32) + kleinere((dateipos)a->lesefenster, n * a->sl) + 2 * a->sl);
    b.speicher = speicher_da(a, alles + a->laufpuffer + s.hoechstens, s.hoechstens, laenge);
    groesse = kleinere((dateipos)a->speicher - a->laufpuffer - s.hoechstens, alles);
    s.satzraum = groesse < alles ? a->sl : 0;
    s.speicher = (unsigned char*)tabelle_holen(groesse, (dateipos)1);
    s.groesse = s.speicher ? (size_t)groesse : 0;
    // Its key and record, its entry and the entry's place in the scratch table.
    s.je_satz = (size_t)kleinere(s.hoechstens + s.satzraum + (dateipos)(3 * sizeof(Sorteintrag)), (dateipos)s.groesse + 1);
    ls.letzter = (unsigned char*)tabelle_holen(s.hoechstens + 1, (dateipos)1);
    ls.gelesen = s.speicher && ls.letzter ? 1 : -1;
    ls.geschrieben = 1;
    ls.in_ordnung = 1;
    l.laeufe = NULL;
    l.zahl = 0;
    l.grenze = 2 * a->faecher;
    l.datei = name;
    l.puffer = (size_t)a->laufpuffer;
    l.schreib = NULL;
    datei_neufassung_anfangen(&l.neu);
    st.schreibfehler = st.lesefehler = st.speicher_aus = 0;
    if (ls.gelesen == 1) {
        s.oben = (Sorteintrag*)(s.speicher + s.groesse / sizeof(Sorteintrag) * sizeof(Sorteintrag));
        laeufe_bilden(*alt, laenge, a, n, &s, &l, &st, &ls);
    }
    if (ls.gelesen == 0)
        sort_fehlschlag(e, "Lesefehler");
    else if (ls.gelesen < 0)
        sort_fehlschlag(e, "zu wenig Speicher");
    else if (!ls.geschrieben)
        stoerung_melden(&st, dateifehler_keiner, e);
    else if (l.zahl == 0) {
        if (!schon_in_ordnung(&s)) neu_ordnen(name, alt, laenge, a, &s, e);
    } else if (!ls.in_ordnung) {
        free(s.speicher);
        s.speicher = NULL;
        laeufe_einsetzen(name, alt, laenge, a, n, s.hoechstens, &l, e);
    }
    laeufe_verwerfen(&l, 0);
    free(l.laeufe);
    free(l.schreib);
    free(ls.letzter);
    free(s.speicher);
}

void sortauftrag_anfangen(Sortauftrag* a) {
    int k;
    a->bas = 0;
    a->sl = 0;
    a->anzahl = 0;
    for (k = 0; k < 3; ++k) {
        a->teile[k].pos = 0;
        a->teile[k].laenge = 0;
    }
    a->aufsteigend = 1;
    a->kopierpuffer = SORTKOPIERPUFFER;
    a->lesefenster = SORTLESEFENSTER;
    a->laufpuffer = SORTLAUFPUFFER;
    a->speicher = SORTSPEICHER;
    a->faecher = SORTFAECHER;
    a->fortschritt = NULL;
}

dateipos sort_satzzahl(dateipos anzahl, dateipos bas, dateipos sl, dateipos dateilaenge) {
    dateipos ganze;
    if (anzahl <= 0 || bas < 0 || sl <= 0 || dateilaenge <= bas) return 0;
    ganze = (dateilaenge - bas) / sl;
    anzahl = kleinere(anzahl, ganze);
    // Record numbers are held in 32 bits.
    if ((dateipos)(uint32)anzahl != anzahl) anzahl = (dateipos)4294967295UL;
    return anzahl;
}

int sort_zulassen(const char* datei, char* name, Sortergebnis* e) {
    e->ausgang = sortausgang_unberuehrt;
    e->grund[0] = '\0';
    // A link is followed: the file it names is sorted, the link stays a link.
    datei_echter_name(datei, name, PFADRAUM);
    if (!datei_ist_datei(name))
        sort_fehlschlag(e, "das ist keine Datei");
    else if (!datei_les_und_schreibbar(name))
        sort_fehlschlag(e, "die Datei ist schreibgeschützt");
    else if (datei_hat_weitere_namen(name))
        sort_fehlschlag(e, "die Datei hat harte Links");
    return e->ausgang != sortausgang_fehler;
}

void sortiere(const char* datei, const Sortauftrag* auftrag, Sortergebnis* e) {
    char name[PFADRAUM];
    dateipos laenge;
    FILE* alt;
    if (!sort_zulassen(datei, name, e)) return;
    laenge = datei_laenge(name);
    alt = datei_oeffnen(name, "rb");
    if (!alt || laenge < 0) {
        if (alt) fclose(alt);
        sort_fehlschlag(e, "die Datei ist nicht lesbar");
        return;
    }
    // Large blocks only: no copy through a stream buffer.
    setvbuf(alt, NULL, _IONBF, 0);
    sortiere_offen(name, &alt, laenge, auftrag, e);
    if (alt) fclose(alt);
}

#if !KLEINER_CODE
// The keys of records handed over one by one, read as lauf_lesen reads them
// from a file whose records hold their parts, ordered by the same rounds.
struct Speichersort {
    Schluessel s;
    Sorteintrag* tabelle;  // the entries, with the scratch table below them
    Sortauftrag a;
    Sortmeldung m;
};

Speichersort* speichersort_anfangen(const Sortauftrag* a) {
    Speichersort* o = (Speichersort*)malloc(sizeof(Speichersort));
    size_t n = (size_t)a->anzahl;
    if (!o || n < 1) {
        free(o);
        return NULL;
    }
    o->a = *a;
    o->s.hoechstens = schluesselraum(a);
    o->s.erster = 0;
    o->s.satzraum = 0;
    o->s.anzahl = 0;
    o->s.speicher = (unsigned char*)tabelle_holen((dateipos)n, o->s.hoechstens);
    o->tabelle = (Sorteintrag*)tabelle_holen((dateipos)(2 * n), (dateipos)sizeof(Sorteintrag));
    if (!o->s.speicher || !o->tabelle) {
        speichersort_verwerfen(o);
        return NULL;
    }
    // The scratch table below the entries, as ordnen takes it.
    o->s.eintraege = o->tabelle + n;
    meldung_anfangen(&o->m, a, sortschritt_lesen);
    return o;
}

void speichersort_nehmen(Speichersort* o, const unsigned char* satz) {
    size_t r = o->s.anzahl++;
    stand(&o->m, (dateipos)r, o->a.anzahl);
    speichersort_setzen(o, (uint32)r, satz);
}

void speichersort_setzen(Speichersort* o, uint32 r, const unsigned char* satz) {
    Schluessel* s = &o->s;
    unsigned char* schluessel = schluessel_von(s, r);
    Sorteintrag* e = s->eintraege + r;
    schluessel_fassen(schluessel, satz, &o->a.teile[0].pos, (unsigned int)s->hoechstens);
    e->satz = r;
    schluessel_praefix(schluessel, (unsigned int)s->hoechstens, &e->praefix_hoch, &e->praefix_tief);
}

void speichersort_stand(Speichersort* o, dateipos getan) {
    stand(&o->m, getan, o->a.anzahl);
    o->s.anzahl = (size_t)getan;
}

int speichersort_ordnen(Speichersort* o, uint32** folge) {
    size_t n = o->s.anzahl, r;
    int anders = 0;
    stand(&o->m, (dateipos)n, (dateipos)n);
    if (n > 1) ordnen(&o->s, &o->a, 1);
    // The keys make room for the order before it is taken.
    free(o->s.speicher);
    o->s.speicher = NULL;
    *folge = (uint32*)tabelle_holen((dateipos)n, (dateipos)sizeof(uint32));
    for (r = 0; *folge && r < n; ++r) {
        (*folge)[r] = o->s.eintraege[r].satz;
        anders = anders || (*folge)[r] != (uint32)r;
    }
    speichersort_verwerfen(o);
    return *folge ? anders : -1;
}

void speichersort_verwerfen(Speichersort* o) {
    if (!o) return;
    free(o->s.speicher);
    free(o->tabelle);
    free(o);
}
#endif
