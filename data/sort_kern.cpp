// The sort of a data file: keys and record positions in memory, a stable sort,
// the records copied into a new file in their new order.
#include "data/sort_kern.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "frame/frame.h"
#include "platform/cp437.h"
#include "platform/files.h"

namespace sortierung {

// Reads `n` bytes at `stelle` (files beyond 2 GiB included).
static bool lies_bei(std::FILE* f, unsigned char* ziel, std::size_t n, long long stelle) {
#ifdef _WIN32
    if (::_fseeki64(f, stelle, SEEK_SET) != 0) return false;
#else
    if (::fseeko(f, static_cast<off_t>(stelle), SEEK_SET) != 0) return false;
#endif
    return std::fread(ziel, 1, n, f) == n;
}

// A window onto the file that follows the reader forwards: records are read in
// file order, and the parts of one record lie close together (offsets reach
// 32 KiB to either side), so a new window begins a little before the first
// byte asked for.
class Leser {
public:
    Leser(std::FILE* f, long long laenge, std::size_t fenster)
        : f_(f), laenge_(laenge), fenster_(static_cast<long long>(std::max<std::size_t>(fenster, 1))),
          vor_(std::min(64LL << 10, fenster_ / 2)) {}

    // The bytes [von, bis) of the file, which must lie within it; nullptr on a read error.
    const unsigned char* bereich(long long von, long long bis) {
        if (von < anfang_ || bis > anfang_ + static_cast<long long>(gefuellt_)) {
            anfang_ = std::max(0LL, von - vor_);
            gefuellt_ = static_cast<std::size_t>(std::min(laenge_ - anfang_, std::max(fenster_, bis - anfang_)));
            puffer_.resize(gefuellt_);
            if (!lies_bei(f_, puffer_.data(), gefuellt_, anfang_)) {
                gefuellt_ = 0;
                return nullptr;
            }
        }
        return puffer_.data() + (von - anfang_);
    }

private:
    std::FILE* f_;
    long long laenge_;
    long long fenster_, vor_;
    long long anfang_ = 0;
    std::size_t gefuellt_ = 0;
    std::vector<unsigned char> puffer_;
};

// Tells the caller of a step's progress, each time its per cent changes.
class Melder {
public:
    Melder(const Auftrag& a, Schritt s) : a_(a), s_(s) {}
    void stand(std::int64_t getan, std::int64_t alle) {
        if (a_.fortschritt && prozent_geaendert(&prozent_, getan, alle)) a_.fortschritt(s_, prozent_.zuletzt);
    }

private:
    const Auftrag& a_;
    Schritt s_;
    Prozent prozent_ = {-1};
};

// One record in the order being built: its key lies in the key store at
// `stelle`; its first eight bytes, most significant first and padded with
// zeros, decide most comparisons alone (a key holds no NUL byte, so the
// padding never makes two different keys look equal).
struct Eintrag {
    std::uint64_t praefix;
    std::uint64_t stelle;
    uint32 laenge;
    uint32 satz;
};

struct Schluessel {
    std::vector<unsigned char> speicher;
    std::vector<Eintrag> eintraege;
};

// Appends the text of one key part: the bytes up to a NUL (left out) or a line
// feed (kept), at most `n`.
static void teil_anhaengen(std::vector<unsigned char>& speicher, const unsigned char* b, long long n) {
    for (long long i = 0; i < n; ++i) {
        if (b[i] == 0) return;
        speicher.push_back(b[i]);
        if (b[i] == '\n') return;
    }
}

static std::uint64_t praefix_von(const unsigned char* k, uint32 n) {
    std::uint64_t p = 0;
    for (uint32 i = 0; i < 8; ++i) p = (p << 8) | (i < n ? k[i] : 0);
    return p;
}

static bool schluessel_lesen(std::FILE* f, long long dateilaenge, const Auftrag& a, std::int64_t n, Schluessel& s) {
    Leser leser(f, dateilaenge, a.lesefenster);
    Melder melder(a, Schritt::lesen);
    s.eintraege.resize(static_cast<std::size_t>(n));
    for (std::int64_t r = 0; r < n; ++r) {
        melder.stand(r, n);
        long long satzanfang = a.bas + r * a.sl;
        std::size_t stelle = s.speicher.size();
        for (const Teil& t : a.teile) {
            if (t.laenge <= 0) continue;
            long long von = std::max(0LL, satzanfang + t.pos);
            long long bis = std::min(dateilaenge, satzanfang + t.pos + t.laenge);
            if (von >= bis) continue;
            const unsigned char* b = leser.bereich(von, bis);
            if (!b) return false;
            teil_anhaengen(s.speicher, b, bis - von);
        }
        Eintrag& e = s.eintraege[static_cast<std::size_t>(r)];
        e.stelle = stelle;
        e.laenge = static_cast<uint32>(s.speicher.size() - stelle);
        e.satz = static_cast<uint32>(r);
    }
    for (Eintrag& e : s.eintraege) e.praefix = praefix_von(s.speicher.data() + e.stelle, e.laenge);
    melder.stand(n, n);
    return true;
}

// key(a) < key(b), bytes unsigned, the shorter key with the same beginning smaller.
struct Kleiner {
    const unsigned char* speicher;
    bool operator()(const Eintrag& a, const Eintrag& b) const {
        if (a.praefix != b.praefix) return a.praefix < b.praefix;
        uint32 n = std::min(a.laenge, b.laenge);
        if (n > 8) {
            int c = std::memcmp(speicher + a.stelle + 8, speicher + b.stelle + 8, n - 8);
            if (c != 0) return c < 0;
        }
        return a.laenge < b.laenge;
    }
};

// The number of halvings that bring n down to 1 (at least 1).
static std::int64_t stufen_von(std::size_t n) {
    std::int64_t k = 1;
    while (n > 2) {
        n = (n + 1) / 2;
        ++k;
    }
    return k;
}

// Stable in both directions: descending puts a record before an earlier one
// only when its key is greater, so equal keys keep their order. The records
// are sorted in 64 pieces, which are then merged pairwise, so that the
// progress can be told: a piece counts its records once per halving, a
// round of merges all records once.
static void ordnen(Schluessel& s, const Auftrag& a) {
    Kleiner kleiner{s.speicher.data()};
    auto vor = [&](const Eintrag& x, const Eintrag& y) { return a.aufsteigend ? kleiner(x, y) : kleiner(y, x); };
    auto b = s.eintraege.begin();
    const std::size_t n = s.eintraege.size();
    const std::size_t stueck = std::max<std::size_t>(1, (n + 63) / 64);
    std::int64_t runden = 0;
    for (std::size_t w = stueck; w < n; w *= 2) ++runden;
    const std::int64_t je_satz = stufen_von(stueck);
    const std::int64_t alle = static_cast<std::int64_t>(n) * (je_satz + runden);
    std::int64_t getan = 0;
    Melder melder(a, Schritt::ordnen);
    melder.stand(0, alle);
    for (std::size_t i = 0; i < n; i += stueck) {
        const std::size_t ende = std::min(n, i + stueck);
        std::stable_sort(b + static_cast<std::ptrdiff_t>(i), b + static_cast<std::ptrdiff_t>(ende), vor);
        getan += static_cast<std::int64_t>(ende - i) * je_satz;
        melder.stand(getan, alle);
    }
    for (std::size_t w = stueck; w < n; w *= 2) {
        for (std::size_t i = 0; i + w < n; i += 2 * w)
            std::inplace_merge(b + static_cast<std::ptrdiff_t>(i), b + static_cast<std::ptrdiff_t>(i + w),
                               b + static_cast<std::ptrdiff_t>(std::min(n, i + 2 * w)), vor);
        getan += static_cast<std::int64_t>(n);
        melder.stand(getan, alle);
    }
}

static bool schon_in_ordnung(const std::vector<Eintrag>& e) {
    for (std::size_t i = 0; i < e.size(); ++i)
        if (e[i].satz != i) return false;
    return true;
}

// What went wrong while the new file was filled: the Dateifehler of a failed
// write, or a read error on the original.
struct Stoerung {
    int schreibfehler = 0;
    bool lesefehler = false;
};

static bool schreibe_alles(std::FILE* f, const unsigned char* b, std::size_t n, Stoerung& st) {
    if (n == 0 || std::fwrite(b, 1, n, f) == n) return true;
    st.schreibfehler = datei_fehler_jetzt();
    return false;
}

static bool lies_fuer_kopie(std::FILE* alt, unsigned char* ziel, std::size_t n, long long stelle, Stoerung& st) {
    if (lies_bei(alt, ziel, n, stelle)) return true;
    st.lesefehler = true;
    return false;
}

// Copies the bytes [von, bis) of the original unchanged.
static bool unveraendert_kopieren(std::FILE* alt, std::FILE* f, long long von, long long bis, std::vector<unsigned char>& puffer,
                           Stoerung& st) {
    while (von < bis) {
        std::size_t n = static_cast<std::size_t>(std::min<long long>(bis - von, static_cast<long long>(puffer.size())));
        if (!lies_fuer_kopie(alt, puffer.data(), n, von, st) || !schreibe_alles(f, puffer.data(), n, st)) return false;
        von += static_cast<long long>(n);
    }
    return true;
}

// Writes the records in their new order. `ziel[r]` is the new place of record
// r. Each pass fills the copy buffer with the records of one stretch of new
// places, reading the old records in file order.
static bool saetze_kopieren(std::FILE* alt, std::FILE* f, const Auftrag& a, const std::vector<uint32>& ziel, Stoerung& st) {
    std::size_t sl = static_cast<std::size_t>(a.sl);
    std::size_t n = ziel.size();
    std::size_t je_pass = std::clamp<std::size_t>(a.kopierpuffer / sl, 1, n);
    std::size_t je_lesen = std::clamp<std::size_t>(a.lesefenster / sl, 1, n);
    std::vector<unsigned char> aus(je_pass * sl), ein(je_lesen * sl);
    // Each pass reads every record once.
    Melder melder(a, Schritt::schreiben);
    const std::int64_t alle = static_cast<std::int64_t>((n + je_pass - 1) / je_pass * n);
    std::int64_t getan = 0;
    for (std::size_t erster = 0; erster < n; erster += je_pass) {
        std::size_t stueck = std::min(je_pass, n - erster);
        for (std::size_t r0 = 0; r0 < n; r0 += je_lesen) {
            std::size_t m = std::min(je_lesen, n - r0);
            melder.stand(getan, alle);
            getan += static_cast<std::int64_t>(m);
            if (!lies_fuer_kopie(alt, ein.data(), m * sl, a.bas + static_cast<long long>(r0 * sl), st)) return false;
            for (std::size_t i = 0; i < m; ++i) {
                std::size_t platz = ziel[r0 + i] - erster;
                if (platz < stueck) std::memcpy(aus.data() + platz * sl, ein.data() + i * sl, sl);
            }
        }
        if (!schreibe_alles(f, aus.data(), stueck * sl, st)) return false;
    }
    melder.stand(alle, alle);
    return true;
}

struct Fall {
    int nr;
    const char* text;
};

// The errors of a write that a user can do something about, in German.
static const Fall faelle[] = {
    {dateifehler_voll, "der Datenträger ist voll"_cp},
    {dateifehler_quote, "der Speicherplatz des Benutzers ist erschöpft"_cp},
    {dateifehler_kein_recht, "keine Schreibberechtigung im Verzeichnis"},
    {dateifehler_schreibschutz, "der Datenträger ist schreibgeschützt"_cp},
    {dateifehler_zu_gross, "die Datei wird zu groß"_cp},
    {dateifehler_weg, "die Datei oder ihr Verzeichnis ist verschwunden"},
    {dateifehler_ein_aus, "Schreibfehler auf dem Datenträger"_cp},
};

static std::string grund_von(int nr) {
    for (const Fall& f : faelle)
        if (f.nr == nr) return f.text;
    return "Fehler beim Schreiben";
}

static Ergebnis fehlschlag(const std::string& grund) {
    return {Ausgang::fehler, "Nicht sortiert: " + grund + " !"};
}

struct Datei {
    std::FILE* f;
    explicit Datei(const std::string& name) : f(datei_oeffnen(name.c_str(), "rb")) {
        // Large blocks only: no copy through a stream buffer.
        if (f) std::setvbuf(f, nullptr, _IONBF, 0);
    }
    ~Datei() { schliessen(); }
    void schliessen() {
        if (f) std::fclose(f);
        f = nullptr;
    }
};

// What the new file is written from.
struct Neuschrift {
    std::FILE* alt;
    Datei* d;
    const Auftrag* a;
    const std::vector<uint32>* ziel;
    long long laenge;
    Stoerung st;
};

// The header, the records in their new order and the bytes after them.
static int neu_schreiben(std::FILE* f, void* kontext) {
    Neuschrift& w = *static_cast<Neuschrift*>(kontext);
    const Auftrag& a = *w.a;
    long long n = static_cast<long long>(w.ziel->size());
    std::vector<unsigned char> puffer(1u << 16);
    bool gut = unveraendert_kopieren(w.alt, f, 0, a.bas, puffer, w.st) && saetze_kopieren(w.alt, f, a, *w.ziel, w.st) &&
               unveraendert_kopieren(w.alt, f, a.bas + n * a.sl, w.laenge, puffer, w.st);
    // Closed before the new file takes its name: an open file cannot
    // be replaced on every system.
    w.d->schliessen();
    return gut;
}

static Ergebnis sortiere_offen(const std::string& name, Datei& d, long long laenge, const Auftrag& a) {
    std::FILE* alt = d.f;
    std::int64_t n = satzzahl(a.anzahl, a.bas, a.sl, laenge);
    if (n < 2) return {};
    Schluessel s;
    if (!schluessel_lesen(alt, laenge, a, n, s)) return fehlschlag("Lesefehler");
    ordnen(s, a);
    if (schon_in_ordnung(s.eintraege)) return {};

    std::vector<uint32> ziel(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < s.eintraege.size(); ++i) ziel[s.eintraege[i].satz] = static_cast<uint32>(i);
    s = Schluessel{};  // the keys are no longer needed while the records are copied

    Neuschrift w{alt, &d, &a, &ziel, laenge, {}};
    int fehler = dateifehler_keiner;
    bool gut = datei_sicher_schreiben(name.c_str(), neu_schreiben, &w, &fehler);
    if (gut) return {Ausgang::sortiert, {}};
    if (w.st.lesefehler) return fehlschlag("Lesefehler");
    return fehlschlag(grund_von(w.st.schreibfehler ? w.st.schreibfehler : fehler));
}

std::int64_t satzzahl(std::int64_t anzahl, std::int64_t bas, std::int64_t sl, long long dateilaenge) {
    if (anzahl <= 0 || bas < 0 || sl <= 0 || dateilaenge <= bas) return 0;
    // Record numbers are held in 32 bits.
    return std::min<std::int64_t>({anzahl, (dateilaenge - bas) / sl, std::int64_t{UINT32_MAX}});
}

Ergebnis sortiere(const std::string& datei, const Auftrag& auftrag) {
    // A link is followed: the file it names is sorted, the link stays a link.
    char echt[PFADRAUM];
    datei_echter_name(datei.c_str(), echt, PFADRAUM);
    std::string name = echt;
    if (!datei_ist_datei(name.c_str())) return fehlschlag("das ist keine Datei");
    if (!datei_les_und_schreibbar(name.c_str())) return fehlschlag("die Datei ist schreibgeschützt"_cp);
    if (datei_hat_weitere_namen(name.c_str())) return fehlschlag("die Datei hat harte Links");
    const long long laenge = datei_laenge(name.c_str());
    Datei d(name);
    if (!d.f || laenge < 0) return fehlschlag("die Datei ist nicht lesbar");
    try {
        return sortiere_offen(name, d, laenge, auftrag);
    } catch (const std::bad_alloc&) {
        return fehlschlag("zu wenig Speicher");
    }
}

}  // namespace sortierung
