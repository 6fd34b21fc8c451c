// The sort over a file of any bytes with any record layout and keys. After
// it the file holds the same bytes: its header and tail unchanged, its
// records the same ones, only their order new.
// Input: 16-bit numbers, low byte first: offset of the first record, record
// length, record count, then position and length of the three key parts;
// then a byte for the direction and the two buffer sizes; the rest is the file.
#include <algorithm>

#include "tests/sortierung.h"
#include "fuzz/gemeinsam.h"


namespace {
int16 wort(const std::uint8_t* d, int i) { return static_cast<int16>(d[2 * i] | d[2 * i + 1] << 8); }

std::vector<std::string> saetze(const std::string& s, std::int64_t bas, std::int64_t sl, std::int64_t n) {
    std::vector<std::string> v;
    for (std::int64_t r = 0; r < n; ++r) v.push_back(s.substr(bas + r * sl, sl));
    std::sort(v.begin(), v.end());
    return v;
}

// The reads of the write phase: every pass of the copy buffer reads every
// record through the read window, each buffer holding at least one record.
std::int64_t kopierlesungen(const sortierung::Auftrag& a, std::int64_t n) {
    auto stuecke = [n, &a](std::int64_t puffer) {
        std::int64_t je = std::clamp<std::int64_t>(puffer / a.sl, 1, n);
        return (n + je - 1) / je;
    };
    return stuecke(a.kopierpuffer) * stuecke(a.lesefenster);
}

// Small buffers walk every path of the passes and the window, but their reads
// grow with the square of the records: a file of a thousand one-byte records
// read through one-byte buffers took seconds. They grow until the write phase
// reads at most 4096 times, so that no input takes a second.
void puffer_begrenzen(sortierung::Auftrag& a, std::int64_t dateilaenge) {
    if (a.sl <= 0) return;
    std::int64_t n = sortierung::satzzahl(a.anzahl, a.bas, a.sl, dateilaenge);
    while (n > 1 && kopierlesungen(a, n) > 4096) a.kopierpuffer *= 2, a.lesefenster *= 2;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    constexpr std::size_t kopf = 19;
    if (groesse < kopf) return 0;
    fuzz::arbeitsordner();
    sortierung::Auftrag a;
    a.bas = wort(daten, 0), a.sl = wort(daten, 1), a.anzahl = wort(daten, 2);
    for (int i = 0; i < 3; ++i) a.teile[i] = {wort(daten, 3 + 2 * i), wort(daten, 4 + 2 * i)};
    a.aufsteigend = daten[18] & 1;
    a.kopierpuffer = 1 + ((daten[18] >> 1) & 7) * 16;
    a.lesefenster = 1 + (daten[18] >> 4) * 16;
    puffer_begrenzen(a, static_cast<std::int64_t>(groesse - kopf));
    const std::string alt(reinterpret_cast<const char*>(daten) + kopf, groesse - kopf);
    fuzz::schreibe("sort.dat", daten + kopf, groesse - kopf);
    sortierung::Ergebnis e = sortierung::sortiere("sort.dat", a);
    const std::string neu = fuzz::lies("sort.dat");
    if (e.ausgang != sortierung::Ausgang::sortiert) {
        if (neu != alt) std::abort();  // refused or nothing to do: untouched
        return 0;
    }
    std::int64_t n = sortierung::satzzahl(a.anzahl, a.bas, a.sl, static_cast<long long>(alt.size()));
    std::int64_t ende = a.bas + n * a.sl;
    if (neu.size() != alt.size() || neu.compare(0, a.bas, alt, 0, a.bas) != 0 ||
        neu.compare(ende, std::string::npos, alt, ende, std::string::npos) != 0 ||
        saetze(neu, a.bas, a.sl, n) != saetze(alt, a.bas, a.sl, n))
        std::abort();
    return 0;
}
