// vorschau TREIBER.drv DRUCK.DAT BILD.png: a picture of what the printer would
// put on paper, with the edges of the labels, before any label stock is used.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/vorschau/vorschau.h"

namespace {

// Goes to stdout when help is asked for, and to stderr behind the message of a wrong call. Its
// limits are typed by hand, so a change to zahloptionen must be repeated here.
constexpr const char* aufruf =
    "Aufruf: vorschau [--nadel | --seite] [--etikett N] [--bahnen N] [--cpi N] [--spalten N]\n"
    "                 TREIBER.drv DRUCK.DAT BILD.png\n"
    "\n"
    "Zeichnet den Druckstrom DRUCK.DAT, den BALKOMAT mit der Treiberdatei TREIBER.drv\n"
    "geschrieben hat, als PNG-Bild in der Auflösung des Druckers, mit den Rändern der\n"
    "Etiketten.\n"
    "\n"
    "  --nadel       ein Strom für Nadeldrucker (sonst wird die Druckerart erkannt)\n"
    "  --seite       ein Strom für Seitendrucker (Drucker 3 der Liste)\n"
    "                (einen Etikettendrucker nennt seine Treiberdatei selbst)\n"
    "  --etikett N   die gewählte Etikettengröße, 0 bis 3 wie in der Liste EtiGröße\n"
    "                von oben gezählt ab 0 (Vorgabe 0)\n"
    "  --bahnen N    Zahl der Bahnen, deren Ränder gezeichnet werden\n"
    "                (Vorgabe: so viele, wie bedruckt sind)\n"
    "  --cpi N       Zeichen je Zoll der Schrift des Nadeldruckers (Vorgabe: aus den\n"
    "                Schriftbefehlen der Treiberdatei, sonst 10)\n"
    "  --spalten N   Grafikspalten je Zoll des Nadeldruckers\n"
    "                (Vorgabe: aus dem Grafikbefehl der Treiberdatei)\n";

// Returns the exit status for a wrong call, 2; a run that fails gives 1, and warnings alone leave
// it at 0.
int falscher_aufruf(const std::string& was) {
    std::fprintf(stderr, "vorschau: %s\n\n%s", was.c_str(), aufruf);
    return 2;
}

// A whole number in [von, bis], or false.
bool zahl(const char* text, int von, int bis, int& wert) {
    char* ende = nullptr;
    long w = std::strtol(text, &ende, 10);
    // The first test catches text without digits, the second a tail as in 12x. A number too big
    // for long comes back from strtol as its limit and fails the range.
    if (ende == text || *ende != '\0' || w < von || w > bis) return false;
    wert = static_cast<int>(w);
    return true;
}

// The member pointer lets one branch in main parse and store each number, whichever field it
// belongs to.
struct Zahloption {
    const char* name;
    int von, bis;
    int vorschau::Einstellung::*feld;
};
// etikett becomes an index into the driver's label blocks, so its range must stay within them. The
// dot-matrix reader takes cpi and spalten as named only above 0, so they start at 1.
constexpr Zahloption zahloptionen[] = {
    {"--etikett", 0, 3, &vorschau::Einstellung::etikett},
    {"--bahnen", 1, 10, &vorschau::Einstellung::bahnen},
    {"--cpi", 1, 60, &vorschau::Einstellung::cpi},
    {"--spalten", 1, 1440, &vorschau::Einstellung::spalten},
};

}  // namespace

int main(int argc, char** argv) {
    using namespace vorschau;
    Einstellung e;
    std::vector<std::string> dateien;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--hilfe" || a == "-h" || a == "--help") {
            std::fputs(aufruf, stdout);
            return 0;
        }
        if (a == "--nadel" || a == "--seite") {
            e.art = a == "--nadel" ? Art::nadel : Art::seite;
            continue;
        }
        const Zahloption* o = nullptr;
        for (const Zahloption& z : zahloptionen)
            if (a == z.name) o = &z;
        if (o) {
            // The count is tested first, so that zahl never gets the null pointer that ends argv.
            // A repeated option keeps its last value.
            if (i + 1 >= argc || !zahl(argv[i + 1], o->von, o->bis, e.*(o->feld)))
                return falscher_aufruf(std::string(o->name) + " braucht eine Zahl von " + std::to_string(o->von) +
                                       " bis " + std::to_string(o->bis));
            ++i;
            continue;
        }
        // A minus sign alone counts as a file name. The value in --cpi -5 never comes here: the
        // branch above has taken it and reports the range.
        if (a.size() > 1 && a[0] == '-') return falscher_aufruf("unbekannte Option „" + a + "“");
        dateien.push_back(a);
    }
    if (dateien.size() != 3) return falscher_aufruf("drei Dateien werden gebraucht: Treiberdatei, Druckstrom, Bild");
    try {
        Lauf lauf = vorschau::vorschau(dateien[0], dateien[1], dateien[2], e);
        for (const std::string& w : lauf.warnungen) std::fprintf(stderr, "vorschau: %s\n", w.c_str());
        // A single picture is not announced, since it has the name the user gave.
        if (lauf.bilder.size() > 1)
            std::printf("vorschau: Der Druck ist zu lang für ein Bild (höchstens %d Punkte hoch): %zu Bilder, "
                        "„%s“ bis „%s“\n",
                        static_cast<int>(hoechste_bildhoehe), lauf.bilder.size(), lauf.bilder.front().c_str(),
                        lauf.bilder.back().c_str());
    } catch (const Fehler& f) {
        std::fprintf(stderr, "vorschau: %s\n", f.what());
        return 1;
    } catch (const std::exception& f) {
        std::fprintf(stderr, "vorschau: unerwarteter Fehler: %s\n", f.what());
        return 1;
    }
    return 0;
}
