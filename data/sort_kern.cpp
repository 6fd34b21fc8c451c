// The sort of a data file: keys and record positions in memory, a stable
// merge sort, the records copied into a new file in their new order.
#include "data/sort_kern.h"

#include "frame/hilfen.h"
#include "platform/cbib.h"
#include "platform/files.h"
#include "platform/grenzen.h"

#define KLEINER_VON(a, b) ((a) < (b) ? (a) : (b))
#define GROESSER_VON(a, b) ((a) > (b) ? (a) : (b))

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
} Sortleser;

static void leser_anfangen(Sortleser* l, FILE* f, dateipos laenge, int32 fenster) {
    l->f = f;
    l->laenge = laenge;
    l->fenster = GROESSER_VON(fenster, 1);
    l->vor = KLEINER_VON((dateipos)64 * 1024, l->fenster / 2);
    l->anfang = 0;
    l->gefuellt = 0;
    l->raum = 0;
    l->puffer = NULL;
}

// The bytes [von, bis) of the file, which must lie within it; NULL on a read
// error or when memory runs out.
static const unsigned char* bereich(Sortleser* l, dateipos von, dateipos bis) {
    if (von < l->anfang || bis > l->anfang + l->gefuellt) {
        l->anfang = GROESSER_VON(0, von - l->vor);
        l->gefuellt = KLEINER_VON(l->laenge - l->anfang, GROESSER_VON(l->fenster, bis - l->anfang));
        if (l->gefuellt > l->raum) {
            free(l->puffer);
            l->puffer = (unsigned char*)tabelle_holen(l->gefuellt, 1);
            l->raum = l->puffer ? l->gefuellt : 0;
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
} Sortmeldung;

static void meldung_anfangen(Sortmeldung* m, const Sortauftrag* a, int schritt) {
    m->melder = a->fortschritt;
    m->schritt = schritt;
    prozent_anfangen(&m->prozent);
}

static void stand(Sortmeldung* m, dateipos getan, dateipos alle) {
    if (m->melder && prozent_geaendert(&m->prozent, getan, alle)) m->melder(m->schritt, m->prozent.zuletzt);
}

// One record in the order being built: its key lies in the key store at
// `stelle`; its first eight bytes, most significant first and padded with
// zeros, decide most comparisons alone (a key holds no NUL byte, so the
// padding never makes two different keys look equal).
typedef struct Sorteintrag {
    uint32 praefix_hoch, praefix_tief;
    dateipos stelle;
    uint32 laenge;
    uint32 satz;
} Sorteintrag;

// The keys of all records and the entries that point into them.
typedef struct Schluessel {
    unsigned char* speicher;
    dateipos belegt, raum;
    Sorteintrag* eintraege;
    dateipos anzahl;
} Schluessel;

// Room for `mehr` bytes more in the key store; 0 when memory runs out.
static int platz_fuer(Schluessel* s, dateipos mehr) {
    dateipos neu;
    unsigned char* b;
    if (s->belegt + mehr <= s->raum) return 1;
    neu = GROESSER_VON(s->raum * 2, s->belegt + mehr);
    if ((dateipos)(size_t)neu != neu) return 0;
    b = (unsigned char*)realloc(s->speicher, (size_t)neu);
    if (!b) return 0;
    s->speicher = b;
    s->raum = neu;
    return 1;
}

// Appends the text of one key part: the bytes up to a NUL (left out) or a line
// feed (kept), at most `n`.
static void teil_anhaengen(Schluessel* s, const unsigned char* b, dateipos n) {
    dateipos i;
    for (i = 0; i < n; ++i) {
        if (b[i] == 0) return;
        s->speicher[s->belegt++] = b[i];
        if (b[i] == '\n') return;
    }
}

// Four key bytes from `ab` on, most significant first, zeros past the end.
static uint32 vier_bytes(const unsigned char* k, uint32 n, uint32 ab) {
    uint32 p = 0, i;
    for (i = ab; i < ab + 4; ++i) p = (p << 8) | (i < n ? (uint32)k[i] : 0);
    return p;
}

// The room the three parts of one key can take at most.
static dateipos schluesselraum(const Sortauftrag* a) {
    dateipos r = 0;
    int k;
    for (k = 0; k < 3; ++k)
        if (a->teile[k].laenge > 0) r += a->teile[k].laenge;
    return r;
}

// Reads the key of every record; 0 on a read error, -1 when memory runs out.
static int schluessel_lesen(FILE* f, dateipos dateilaenge, const Sortauftrag* a, Schluessel* s) {
    Sortleser leser;
    Sortmeldung m;
    dateipos r, n = s->anzahl, hoechstens = schluesselraum(a);
    int ergebnis = 1;
    leser_anfangen(&leser, f, dateilaenge, a->lesefenster);
    meldung_anfangen(&m, a, sortschritt_lesen);
    for (r = 0; r < n && ergebnis == 1; ++r) {
        dateipos satzanfang = a->bas + r * a->sl, stelle = s->belegt;
        Sorteintrag* e = &s->eintraege[r];
        int k;
        stand(&m, r, n);
        if (!platz_fuer(s, hoechstens)) ergebnis = -1;
        for (k = 0; k < 3 && ergebnis == 1; ++k) {
            const Sortteil* t = &a->teile[k];
            dateipos von = GROESSER_VON(0, satzanfang + t->pos);
            dateipos bis = KLEINER_VON(dateilaenge, satzanfang + t->pos + t->laenge);
            const unsigned char* b;
            if (t->laenge <= 0 || von >= bis) continue;
            b = bereich(&leser, von, bis);
            if (!b) ergebnis = 0;
            else teil_anhaengen(s, b, bis - von);
        }
        e->stelle = stelle;
        e->laenge = (uint32)(s->belegt - stelle);
        e->satz = (uint32)r;
    }
    free(leser.puffer);
    if (ergebnis != 1) return ergebnis;
    for (r = 0; r < n; ++r) {
        Sorteintrag* e = &s->eintraege[r];
        e->praefix_hoch = vier_bytes(s->speicher + e->stelle, e->laenge, 0);
        e->praefix_tief = vier_bytes(s->speicher + e->stelle, e->laenge, 4);
    }
    stand(&m, n, n);
    return 1;
}

// key(a) < key(b), bytes unsigned, the shorter key with the same beginning smaller.
static int kleiner(const unsigned char* speicher, const Sorteintrag* a, const Sorteintrag* b) {
    uint32 n;
    if (a->praefix_hoch != b->praefix_hoch) return a->praefix_hoch < b->praefix_hoch;
    if (a->praefix_tief != b->praefix_tief) return a->praefix_tief < b->praefix_tief;
    n = KLEINER_VON(a->laenge, b->laenge);
    if (n > 8) {
        int c = memcmp(speicher + a->stelle + 8, speicher + b->stelle + 8, (size_t)(n - 8));
        if (c != 0) return c < 0;
    }
    return a->laenge < b->laenge;
}

// What the ordering compares with: `x` comes before `y` in the new order only
// when its key is smaller (ascending) or greater (descending), so that equal
// keys keep their order in both directions.
typedef struct Vergleich {
    const unsigned char* speicher;
    int aufsteigend;
} Vergleich;

static int vor(const Vergleich* v, const Sorteintrag* x, const Sorteintrag* y) {
    return v->aufsteigend ? kleiner(v->speicher, x, y) : kleiner(v->speicher, y, x);
}

// The records are first ordered in short stretches by insertion, then the
// stretches merged pairwise, a round at a time.
#define EINFUEGESTRECKE ((dateipos)16)

static void einfuegen(const Vergleich* v, Sorteintrag* e, dateipos n) {
    dateipos i, j;
    for (i = 1; i < n; ++i) {
        Sorteintrag x = e[i];
        for (j = i; j > 0 && vor(v, &x, &e[j - 1]); --j) e[j] = e[j - 1];
        e[j] = x;
    }
}

// Merges the ordered [0, mitte) and [mitte, n) of `von` into `ziel`; on equal
// keys the left one first.
static void mischen(const Vergleich* v, const Sorteintrag* von, dateipos mitte, dateipos n, Sorteintrag* ziel) {
    dateipos i = 0, j = mitte, k = 0;
    while (i < mitte && j < n) ziel[k++] = vor(v, &von[j], &von[i]) ? von[j++] : von[i++];
    while (i < mitte) ziel[k++] = von[i++];
    while (j < n) ziel[k++] = von[j++];
}

// The number of merge rounds that join stretches of `breite` into one of `n`.
static dateipos runden_von(dateipos n, dateipos breite) {
    dateipos r = 0;
    for (; breite < n; breite *= 2) ++r;
    return r;
}

// Orders the entries stably: a bottom-up merge sort between the entries and a
// scratch table of the same size; 0 when there is no memory for the scratch.
static int ordnen(Schluessel* s, const Sortauftrag* a) {
    Vergleich v;
    Sortmeldung m;
    Sorteintrag *hier = s->eintraege, *dort;
    dateipos n = s->anzahl, i, breite, getan = 0, alle;
    dort = (Sorteintrag*)tabelle_holen(n, sizeof(Sorteintrag));
    if (!dort) return 0;
    v.speicher = s->speicher;
    v.aufsteigend = a->aufsteigend;
    meldung_anfangen(&m, a, sortschritt_ordnen);
    alle = n * (1 + runden_von(n, EINFUEGESTRECKE));
    stand(&m, 0, alle);
    for (i = 0; i < n; i += EINFUEGESTRECKE) {
        einfuegen(&v, hier + i, KLEINER_VON(EINFUEGESTRECKE, n - i));
        getan += KLEINER_VON(EINFUEGESTRECKE, n - i);
        stand(&m, getan, alle);
    }
    for (breite = EINFUEGESTRECKE; breite < n; breite *= 2) {
        Sorteintrag* t;
        for (i = 0; i < n; i += 2 * breite) {
            dateipos stueck = KLEINER_VON(2 * breite, n - i);
            mischen(&v, hier + i, KLEINER_VON(breite, stueck), stueck, dort + i);
            getan += stueck;
            stand(&m, getan, alle);
        }
        t = hier;
        hier = dort;
        dort = t;
    }
    if (hier != s->eintraege) {
        memcpy(s->eintraege, hier, (size_t)n * sizeof(Sorteintrag));
        dort = hier;
    }
    free(dort);
    return 1;
}

static int schon_in_ordnung(const Schluessel* s) {
    dateipos i;
    for (i = 0; i < s->anzahl; ++i)
        if ((dateipos)s->eintraege[i].satz != i) return 0;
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
        dateipos n = KLEINER_VON(bis - von, raum);
        if (!lies_fuer_kopie(alt, puffer, n, von, st) || !schreibe_alles(f, puffer, n, st)) return 0;
        von += n;
    }
    return 1;
}

// n, but at least 1 and at most `hoechstens`.
static dateipos zwischen_1_und(dateipos n, dateipos hoechstens) {
    return n < 1 ? 1 : n > hoechstens ? hoechstens : n;
}

// Writes the records in their new order. `ziel[r]` is the new place of record
// r. Each pass fills the copy buffer with the records of one stretch of new
// places, reading the old records in file order.
static int saetze_kopieren(FILE* alt, FILE* f, const Sortauftrag* a, const uint32* ziel, dateipos n, Stoerung* st) {
    dateipos sl = a->sl, erster, r0, i, getan = 0, alle;
    dateipos je_pass = zwischen_1_und(a->kopierpuffer / sl, n);
    dateipos je_lesen = zwischen_1_und(a->lesefenster / sl, n);
    unsigned char* aus = (unsigned char*)tabelle_holen(je_pass, sl);
    unsigned char* ein = (unsigned char*)tabelle_holen(je_lesen, sl);
    Sortmeldung m;
    int gut = aus && ein;
    if (!gut) st->speicher_aus = 1;
    meldung_anfangen(&m, a, sortschritt_schreiben);
    // Each pass reads every record once.
    alle = (n + je_pass - 1) / je_pass * n;
    for (erster = 0; gut && erster < n; erster += je_pass) {
        dateipos stueck = KLEINER_VON(je_pass, n - erster);
        for (r0 = 0; gut && r0 < n; r0 += je_lesen) {
            dateipos anzahl = KLEINER_VON(je_lesen, n - r0);
            stand(&m, getan, alle);
            getan += anzahl;
            gut = lies_fuer_kopie(alt, ein, anzahl * sl, a->bas + r0 * sl, st);
            for (i = 0; gut && i < anzahl; ++i) {
                dateipos platz = (dateipos)ziel[r0 + i] - erster;
                if (platz >= 0 && platz < stueck) memcpy(aus + platz * sl, ein + i * sl, (size_t)sl);
            }
        }
        gut = gut && schreibe_alles(f, aus, stueck * sl, st);
    }
    if (gut) stand(&m, alle, alle);
    free(aus);
    free(ein);
    return gut;
}

typedef struct Sortfall {
    int nr;
    const char* text;
} Sortfall;

// The errors of a write that a user can do something about, in German.
static const Sortfall faelle[] = {
    {dateifehler_voll, "der Datenträger ist voll"},
    {dateifehler_quote, "der Speicherplatz des Benutzers ist erschöpft"},
    {dateifehler_kein_recht, "keine Schreibberechtigung im Verzeichnis"},
    {dateifehler_schreibschutz, "der Datenträger ist schreibgeschützt"},
    {dateifehler_zu_gross, "die Datei wird zu groß"},
    {dateifehler_weg, "die Datei oder ihr Verzeichnis ist verschwunden"},
    {dateifehler_ein_aus, "Schreibfehler auf dem Datenträger"},
};

static const char* grund_von(int nr) {
    int i;
    for (i = 0; i < ANZAHL(faelle); ++i)
        if (faelle[i].nr == nr) return faelle[i].text;
    return "Fehler beim Schreiben";
}

static void fehlschlag(Sortergebnis* e, const char* grund) {
    e->ausgang = sortausgang_fehler;
    kopiere_text(e->grund, "Nicht sortiert: ", SORTGRUND_RAUM - 1);
    text_anhaengen(e->grund, SORTGRUND_RAUM, grund);
    text_anhaengen(e->grund, SORTGRUND_RAUM, " !");
}

enum { UNVERAENDERT_PUFFER = 1 << 12 };

// What the new file is written from.
typedef struct Neuschrift {
    FILE** alt;
    const Sortauftrag* a;
    const uint32* ziel;
    dateipos n;
    dateipos laenge;
    Stoerung st;
} Neuschrift;

// The header, the records in their new order and the bytes after them.
static int neu_schreiben(FILE* f, void* kontext) {
    Neuschrift* w = (Neuschrift*)kontext;
    const Sortauftrag* a = w->a;
    FILE* alt = *w->alt;
    unsigned char* puffer = (unsigned char*)malloc(UNVERAENDERT_PUFFER);
    int gut = puffer != NULL;
    if (!gut) w->st.speicher_aus = 1;
    gut = gut && unveraendert_kopieren(alt, f, 0, a->bas, puffer, UNVERAENDERT_PUFFER, &w->st) &&
          saetze_kopieren(alt, f, a, w->ziel, w->n, &w->st) &&
          unveraendert_kopieren(alt, f, a->bas + w->n * a->sl, w->laenge, puffer, UNVERAENDERT_PUFFER, &w->st);
    free(puffer);
    // Closed before the new file takes its name: an open file cannot
    // be replaced on every system.
    fclose(alt);
    *w->alt = NULL;
    return gut;
}

// The order of the records is known: the new places into a table, the keys
// given back, and the file written anew.
static void neu_ordnen(const char* name, FILE** alt, dateipos laenge, const Sortauftrag* a, Schluessel* s,
                       Sortergebnis* e) {
    Neuschrift w;
    dateipos i;
    int fehler = dateifehler_keiner;
    uint32* ziel = (uint32*)tabelle_holen(s->anzahl, sizeof(uint32));
    if (!ziel) {
        fehlschlag(e, "zu wenig Speicher");
        return;
    }
    for (i = 0; i < s->anzahl; ++i) ziel[s->eintraege[i].satz] = (uint32)i;
    // the keys are no longer needed while the records are copied
    free(s->speicher);
    free(s->eintraege);
    s->speicher = NULL;
    s->eintraege = NULL;
    w.alt = alt;
    w.a = a;
    w.ziel = ziel;
    w.n = s->anzahl;
    w.laenge = laenge;
    w.st.schreibfehler = 0;
    w.st.lesefehler = 0;
    w.st.speicher_aus = 0;
    if (datei_sicher_schreiben(name, neu_schreiben, &w, &fehler))
        e->ausgang = sortausgang_sortiert;
    else if (w.st.lesefehler)
        fehlschlag(e, "Lesefehler");
    else if (w.st.speicher_aus)
        fehlschlag(e, "zu wenig Speicher");
    else
        fehlschlag(e, grund_von(w.st.schreibfehler ? w.st.schreibfehler : fehler));
    free(ziel);
}

static void sortiere_offen(const char* name, FILE** alt, dateipos laenge, const Sortauftrag* a, Sortergebnis* e) {
    Schluessel s;
    int gelesen;
    s.anzahl = sort_satzzahl(a->anzahl, a->bas, a->sl, laenge);
    if (s.anzahl < 2) return;
    s.speicher = NULL;
    s.belegt = 0;
    s.raum = 0;
    s.eintraege = (Sorteintrag*)tabelle_holen(s.anzahl, sizeof(Sorteintrag));
    gelesen = s.eintraege ? schluessel_lesen(*alt, laenge, a, &s) : -1;
    if (gelesen == 0)
        fehlschlag(e, "Lesefehler");
    else if (gelesen < 0 || !ordnen(&s, a))
        fehlschlag(e, "zu wenig Speicher");
    else if (!schon_in_ordnung(&s))
        neu_ordnen(name, alt, laenge, a, &s, e);
    free(s.speicher);
    free(s.eintraege);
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
    a->fortschritt = NULL;
}

dateipos sort_satzzahl(dateipos anzahl, dateipos bas, dateipos sl, dateipos dateilaenge) {
    dateipos ganze;
    if (anzahl <= 0 || bas < 0 || sl <= 0 || dateilaenge <= bas) return 0;
    ganze = (dateilaenge - bas) / sl;
    anzahl = KLEINER_VON(anzahl, ganze);
    // Record numbers are held in 32 bits.
    if ((dateipos)(uint32)anzahl != anzahl) anzahl = (dateipos)4294967295UL;
    return anzahl;
}

void sortiere(const char* datei, const Sortauftrag* auftrag, Sortergebnis* e) {
    char name[PFADRAUM];
    dateipos laenge;
    FILE* alt;
    e->ausgang = sortausgang_unberuehrt;
    e->grund[0] = '\0';
    // A link is followed: the file it names is sorted, the link stays a link.
    datei_echter_name(datei, name, PFADRAUM);
    if (!datei_ist_datei(name)) {
        fehlschlag(e, "das ist keine Datei");
        return;
    }
    if (!datei_les_und_schreibbar(name)) {
        fehlschlag(e, "die Datei ist schreibgeschützt");
        return;
    }
    if (datei_hat_weitere_namen(name)) {
        fehlschlag(e, "die Datei hat harte Links");
        return;
    }
    laenge = datei_laenge(name);
    alt = datei_oeffnen(name, "rb");
    if (!alt || laenge < 0) {
        if (alt) fclose(alt);
        fehlschlag(e, "die Datei ist nicht lesbar");
        return;
    }
    // Large blocks only: no copy through a stream buffer.
    setvbuf(alt, NULL, _IONBF, 0);
    sortiere_offen(name, &alt, laenge, auftrag, e);
    if (alt) fclose(alt);
}
