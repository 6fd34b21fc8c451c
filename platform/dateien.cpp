// The C functions of platform/files.h over each system's file service.
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files_system.h"

namespace {

// A result into the caller's buffer, cut to fit.
void abgeben(const std::string& text, char* ziel, int raum) {
    // Without room not even the end mark fits, so ziel stays untouched. The test also keeps raum -
    // 1 from going negative and becoming a huge size_t below.
    if (raum <= 0) return;
    // One place is kept for the end mark: raum 5 and a text of 8 characters give n = 4, and
    // ziel[4] ends it.
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(raum - 1));
    std::memcpy(ziel, text.data(), n);
    ziel[n] = '\0';
}

// Names come from the program in its form and go back to it in that form.
std::string sys(const char* name) { return dateien::systemname(name); }
void abgeben_als_programm(const std::string& name, char* ziel, int raum) {
    abgeben(dateien::programmname(name), ziel, raum);
}

// The C form of a file in steps and the service's form of it.
dateien::Neufassung als_dienst(const Neufassung* n) {
    dateien::Neufassung d;
    d.datei = n->datei;
    d.ziel = sys(n->ziel);
    d.temp = sys(n->temp);
    d.auf_platte = n->auf_platte != 0;
    return d;
}

void zurueck(const dateien::Neufassung& d, Neufassung* n) {
    n->datei = d.datei;
    abgeben_als_programm(d.ziel, n->ziel, PFADRAUM);
    abgeben_als_programm(d.temp, n->temp, PFADRAUM);
}

}  // namespace

int dateien::fehler_von_errno(int nr) {
    switch (nr) {
        case 0: return dateifehler_keiner;
        case ENOSPC: return dateifehler_voll;
#ifdef EDQUOT
        // EDQUOT is not defined on every system, hence the condition around this case.
        case EDQUOT: return dateifehler_quote;
#endif
        case EACCES:
        case EPERM: return dateifehler_kein_recht;
        case EROFS: return dateifehler_schreibschutz;
        case EFBIG: return dateifehler_zu_gross;
        case ENOENT: return dateifehler_weg;
        case EIO: return dateifehler_ein_aus;
        default: return dateifehler_sonst;
    }
}

// Has to run before another library call changes errno. An errno of 0 is taken as EIO, so a caller
// that saw a failure gets dateifehler_ein_aus and not dateifehler_keiner.
int datei_fehler_jetzt(void) { return dateien::fehler_von_errno(errno ? errno : EIO); }

void datei_aufloesen(const char* name, char* ziel, int raum) {
    abgeben_als_programm(dateien::aufloesen(sys(name)), ziel, raum);
}
int datei_existiert(const char* name) { return dateien::existiert(sys(name)); }
int datei_ist_verzeichnis(const char* name) { return dateien::ist_verzeichnis(sys(name)); }
int datei_ist_datei(const char* name) { return dateien::ist_datei(sys(name)); }
int datei_les_und_schreibbar(const char* name) { return dateien::les_und_schreibbar(sys(name)); }
int datei_lesbar(const char* name) { return dateien::lesbar(sys(name)); }
int datei_ordner_da(const char* name) { return dateien::ordner_da(sys(name)); }
int datei_name_ungekuerzt(const char*) { return 1; }
int datei_gleich(const char* a, const char* b) { return dateien::gleiche_datei(sys(a), sys(b)); }
dateipos datei_laenge(const char* name) { return dateien::laenge(sys(name)); }
int datei_hin(FILE* f, dateipos stelle) {
#ifdef _WIN32
    return ::_fseeki64(f, stelle, SEEK_SET) == 0;
#else
    return ::fseeko(f, static_cast<off_t>(stelle), SEEK_SET) == 0;
#endif
}
FILE* datei_oeffnen_wie(const char* name, const char* modus) { return dateien::oeffnen(sys(name), modus); }
FILE* datei_oeffnen(const char* name, const char* modus) { return dateien::datei_oeffnen(sys(name), modus); }
void datei_echter_name(const char* name, char* ziel, int raum) {
    abgeben_als_programm(dateien::echter_name(sys(name)), ziel, raum);
}
int datei_hat_weitere_namen(const char* name) { return dateien::hat_weitere_namen(sys(name)); }
int datei_passt(const char* maske, const char* name) { return dateien::passt(maske, name); }

int datei_suchen(const char* verzeichnis, const char* maske, char namen[][NAMENRAUM], int hoechstens) {
    int n = 0;
    for (const std::string& name : dateien::suchen(sys(verzeichnis), maske)) {
        if (n >= hoechstens) break;
        if (name.size() >= NAMENRAUM) continue;
        abgeben(name, namen[n++], NAMENRAUM);
    }
    return n;
}

void datei_arbeitsverzeichnis(char* ziel, int raum) { abgeben_als_programm(dateien::arbeitsverzeichnis(), ziel, raum); }
int datei_entfernen(const char* name) { return dateien::entfernen(sys(name)); }

int datei_sicher_schreiben(const char* ziel, Schreiber schreiber, void* kontext, int* fehler) {
    return dateien::sicher_schreiben(sys(ziel), [&](std::FILE* aus) { return schreiber(aus, kontext) != 0; }, fehler);
}

// Has to come before datei_anlegen, whose als_dienst reads ziel and temp up to their end marks and
// would otherwise run through uninitialised memory.
void datei_neufassung_anfangen(Neufassung* n) {
    n->datei = nullptr;
    n->auf_platte = 1;
    n->ziel[0] = n->temp[0] = '\0';
}

int datei_anlegen(Neufassung* n, const char* ziel, int* fehler) {
    dateien::Neufassung d = als_dienst(n);
    bool gut = dateien::anlegen(d, sys(ziel), fehler);
    if (gut) dateien::offen_merken(d.temp);
    zurueck(d, n);
    return gut;
}

int datei_einsetzen(Neufassung* n, int* fehler) {
    dateien::Neufassung d = als_dienst(n);
    dateien::offen_vergessen(d.temp);
    bool gut = dateien::einsetzen(d, fehler);
    zurueck(d, n);
    return gut;
}

void datei_verwerfen(Neufassung* n) {
    dateien::Neufassung d = als_dienst(n);
    dateien::offen_vergessen(d.temp);
    dateien::verwerfen(d);
    zurueck(d, n);
}

int datei_reste_entfernen(const char* verzeichnis) { return dateien::reste_entfernen(sys(verzeichnis)); }

int datei_inhalt_kopieren(FILE* quelle, FILE* ziel, int* lesefehler, Kopierstand weiter, void* kontext) {
    bool fehlte = false;
    dateien::Kopierstand stand;
    // Without a callback stand stays as constructed, so no null pointer is wrapped and called
    // later. With one, its result 0 becomes false.
    if (weiter) stand = [&](long long erreicht, long long laenge) { return weiter(erreicht, laenge, kontext) != 0; };
    bool gut = dateien::inhalt_kopieren(quelle, ziel, fehlte, stand);
    if (lesefehler) *lesefehler = fehlte;
    return gut;
}
