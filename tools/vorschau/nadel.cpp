// The dot-matrix stream: a text line, bands of graphics columns, the digits in
// the lowest band and feeds between them. Across, the printer counts in 1/60
// inch in mode 1 and in 1/72 inch otherwise; down in 1/180 or 1/216 inch.
#include <algorithm>
#include <numeric>
#include <string_view>

#include "tools/vorschau/strom.h"

namespace vorschau {

namespace {

using namespace std::literals;

// How wide a graphics column is: the graphics command selects a density, and
// the printer's manual says which. These are the commands of the usual
// dot-matrix printers; a driver with another command gives square dots unless
// the user names the density.
struct Grafikdichte {
    std::string_view befehl;
    int spalten_je_zoll;
};
constexpr Grafikdichte grafikdichten[] = {
    {"\x1bK"sv, 60},       {"\x1bL"sv, 120},      {"\x1bY"sv, 120},      {"\x1bZ"sv, 240},
    {"\x1b*\x00"sv, 60},   {"\x1b*\x01"sv, 120},  {"\x1b*\x02"sv, 120},  {"\x1b*\x03"sv, 240},
    {"\x1b*\x04"sv, 80},   {"\x1b*\x05"sv, 72},   {"\x1b*\x06"sv, 90},   {"\x1b*\x07"sv, 144},
    {"\x1b*\x20"sv, 60},   {"\x1b*\x21"sv, 120},  {"\x1b*\x26"sv, 90},   {"\x1b*\x27"sv, 180},
    {"\x1b*\x28"sv, 360},
};

// A column of one byte is the 8 pins of a 9-pin head at 1/72 inch; a column of
// three bytes the 24 pins of a 24-pin head at 1/180 inch.
int nadeln_je_zoll(int spaltenbytes) {
    if (spaltenbytes == 1) return 72;
    if (spaltenbytes == 3) return 180;
    throw Fehler("Eine Grafikspalte von " + std::to_string(spaltenbytes) +
                 " Bytes kennt die Vorschau nicht (1 Byte für 8 Nadeln, 3 Bytes für 24 Nadeln)");
}

// The bytes of one column: the lowest-band column of the driver holds exactly
// one; without it, bytes per module over columns per module.
int spaltenbytes(const Treiber& t, const Etikettblock& e) {
    if (!t.S(slot_fussspalte).empty()) return static_cast<int>(t.S(slot_fussspalte).size());
    if (e.breitedruck > 0 && e.druckmax > 0 && e.druckmax % e.breitedruck == 0) return e.druckmax / e.breitedruck;
    throw Fehler("Die Treiberdatei sagt nicht, wie viele Bytes eine Grafikspalte hat");
}

bool endet_mit(std::string_view s, std::string_view ende) {
    return s.size() >= ende.size() && s.substr(s.size() - ende.size()) == ende;
}

// The command may stand at the end of the slot, behind bytes that finish the
// command before it (a driver may close a short positioning that way).
int spalten_je_zoll(const std::string& befehl, int vorgabe, int quadratisch) {
    if (vorgabe > 0) return vorgabe;
    for (const Grafikdichte& d : grafikdichten)
        if (endet_mit(befehl, d.befehl)) return d.spalten_je_zoll;
    return quadratisch;
}

// The pitch of the text: the parameter byte after slot 100 (and, for label
// size 3, slot 400) selects the printer's type style. These are the two style
// commands of the usual dot-matrix printers; with any other the text keeps
// 10 characters per inch. Both set the one double-width state of the printer:
// a master select after ESC W 1 ends double width unless its bit 5 is set.
struct Schrift {
    double zeichen_je_zoll = 10;
    bool breit = false;
    double breite(int dpi) const { return dpi / zeichen_je_zoll * (breit ? 2 : 1); }
};

void schrift_waehlen(Schrift& s, const std::string& befehl, unsigned char n) {
    if (endet_mit(befehl, "\x1b!"sv)) {  // master select: elite, condensed, double width
        s.zeichen_je_zoll = n & 4 ? (n & 1 ? 20 : 17.14) : (n & 1 ? 12 : 10);
        s.breit = (n & 32) != 0;
    } else if (endet_mit(befehl, "\x1bW"sv)) {  // double width on and off
        s.breit = (n & 1) != 0;
    }
}

// The program counts across in 1/60 inch in mode 1 and in 1/72 otherwise; the
// printer moves by what its positioning command counts in. The absolute
// position of the usual dot-matrix printers always counts 1/60 inch, and a
// driver for mode 2 scales its lane pitch to make up for it; so the preview
// moves as the printer does, and draws the label edges where the scaled
// pitch puts them on paper.
// The printer takes as many parameter bytes as its command has, and prints
// what follows them: of the two forms of the position that the program sends,
// it takes the first and prints the second. A command not known here takes
// both forms, as the program sends them.
struct Positionierung {
    std::string_view befehl;
    int einheiten_je_zoll;
    int parameterbytes;
};
constexpr Positionierung positionierungen[] = {{"\x1b$"sv, 60, 2}};

const Positionierung* positionierung(const std::string& befehl) {
    for (const Positionierung& p : positionierungen)
        if (endet_mit(befehl, p.befehl)) return &p;
    return nullptr;
}

// One picture grid that holds every unit of the printer exactly, when such a
// grid is of sensible size; otherwise the finest unit, and the others rounded.
int bildaufloesung(std::initializer_list<int> einheiten) {
    int kgv = 1, feinste = 1;
    for (int e : einheiten) {
        kgv = std::lcm(kgv, e);
        feinste = std::max(feinste, e);
    }
    return kgv <= 360 ? kgv : feinste;
}

struct Nadeldrucker {
    const Treiber& t;
    const Etikettblock& e;
    const Einstellung& ein;
    Leser leser;
    Blatt blatt;
    int programm_quer, quer_je_zoll, runter_je_zoll, nadeldichte, spaltendichte;
    const Positionierung* drucker_position;  // the printer's positioning command, if known here
    std::array<bool, 256> bar_geduldet{};  // parameter bytes that go out bare when their prefix is empty
    Schrift schrift;
    bool positioniert = false;
    std::size_t gestreut_bis = 0;          // the printed second form of the last position ends here
    std::int32_t x = 0;                    // pixels
    long y = 0;                            // feed units

    Nadeldrucker(const Treiber& tr, const Strom& strom, const Einstellung& einst)
        : t(tr), e(tr.bloecke[static_cast<std::size_t>(einst.etikett)]), ein(einst),
          leser(tr, strom, {slot_kopfsatz, slot_reihenanfang, slot_textschalter, slot_schrittende, slot_aufrufende, slot_einleitung, slot_grafik, slot_position,
                            slot_kopftext, slot_nachkopf, slot_vorschub, slot_vorspann, slot_grossschrift}) {
        pruefe_kernbefehle(t, {{slot_vorschub, "den Vorschub"}, {slot_position, "die Positionierung"}, {slot_grafik, "die Grafik"}});
        programm_quer = e.dm == 1 ? 60 : 72;
        drucker_position = positionierung(t.S(slot_position));
        quer_je_zoll = drucker_position ? drucker_position->einheiten_je_zoll : programm_quer;
        runter_je_zoll = e.dm == 1 ? 180 : 216;
        blatt.art = Art::nadel;
        blatt.strom = strom;
        blatt.spaltenbytes = spaltenbytes(t, e);
        nadeldichte = nadeln_je_zoll(blatt.spaltenbytes);
        spaltendichte = spalten_je_zoll(t.S(slot_grafik), ein.spalten, nadeldichte);
        blatt.dpi = bildaufloesung({quer_je_zoll, runter_je_zoll, nadeldichte, spaltendichte});
        blatt.spaltenbreite = static_cast<double>(blatt.dpi) / spaltendichte;
        blatt.nadelhoehe = static_cast<double>(blatt.dpi) / nadeldichte;
        dulde_nackte_parameter();
    }

    // With an empty prefix the renderer's parameter bytes reach the printer on
    // their own; a printer passes over the control bytes among them.
    void dulde_nackte_parameter() {
        auto dulde = [&](int b) { bar_geduldet[static_cast<std::size_t>(b & 0xFF)] = true; };
        if (t.S(slot_einleitung).empty()) dulde(0);
        if (t.S(slot_grossschrift).empty()) dulde(0), dulde(1);
        if (t.S(slot_textschalter).empty()) dulde(0), dulde(e.ab), dulde(e.ab - 1);
    }

    std::int32_t y_pixel() const { return pixel(static_cast<long long>(y) * blatt.dpi / runter_je_zoll, leser); }

    void positionieren() {
        long einheiten;
        if (e.dm == 2) {
            einheiten = leser.byte("Positionierung");
        } else {
            std::size_t an = leser.stelle();
            unsigned char lo = leser.byte("Positionierung"), hi = leser.byte("Positionierung");
            einheiten = lo + 256L * hi;
            if (!t.eine_stelle) zweite_form(an, lo, hi);
        }
        x = pixel((static_cast<long long>(einheiten) * blatt.dpi + quer_je_zoll / 2) / quer_je_zoll, leser);
        positioniert = true;
    }

    // Without the driver's word that the printer takes one form, the program
    // sends the second: the high byte, the low byte and "X". Anything else was
    // not written by this program with this driver and label size. A printer
    // whose command takes two bytes prints these three.
    void zweite_form(std::size_t an, unsigned char lo, unsigned char hi) {
        const std::string form{static_cast<char>(hi), static_cast<char>(lo), 'X'};
        if (!leser.folgt(form))
            leser.fehler("Die Positionierung hat nicht die Form dieses Programms (andere Etikettengröße?)", an);
        if (drucker_position) gestreut_bis = leser.stelle() + form.size();
        else leser.weiter(form.size());
    }
    void gedruckt(const Marke& m) {
        if (positioniert) blatt.letzter_anfang = std::max(blatt.letzter_anfang, m.x);
        positioniert = false;
        blatt.marken.push_back(m);
    }

    void grafik() {
        unsigned lo = leser.byte("Grafik"), hi = leser.byte("Grafik");
        unsigned spalten = lo + 256 * hi;
        std::size_t daten = leser.daten(static_cast<std::size_t>(spalten) * static_cast<std::size_t>(blatt.spaltenbytes), "Grafik");
        Marke m{Marke::spalten};
        m.x = x;
        m.y = y_pixel();
        m.anzahl = static_cast<std::uint16_t>(spalten);
        m.daten = daten;
        m.breite = static_cast<std::int32_t>(spalten * blatt.spaltenbreite + 0.5);
        m.hoehe = static_cast<std::int32_t>(8 * blatt.spaltenbytes * blatt.nadelhoehe + 0.5);
        if (spalten > 0) gedruckt(m);
        x = pixel(static_cast<long long>(x) + m.breite, leser);
    }

    // Text stands with the top of its cell on the top pin, at the pitch the
    // user names or else the one the style commands chose.
    void zeichen(unsigned char b) {
        double breite = ein.cpi > 0 ? static_cast<double>(blatt.dpi) / ein.cpi : schrift.breite(blatt.dpi);
        Marke m = zeichen_marke(b, breite, x, y_pixel());
        if (b != ' ') gedruckt(m);
        x = pixel(static_cast<long long>(x) + m.breite, leser);
    }

    // A byte outside the commands: a character, or a control code. The
    // printer acts on a control code among the printed second form of a
    // position and on an upper one in a text (a letter of the data), though the
    // driver meant neither: they are reported. Any other control code was not
    // sent by this program with this driver.
    void byte_lesen(std::size_t an, unsigned char b) {
        bool gestreut = an < gestreut_bis;
        if (!nadel_steuerzeichen(b)) zeichen(b);
        else if (gestreut || b >= 0x80) blatt.steuerzeichen.push_back(an);
        else if (!bar_geduldet[b])
            leser.fehler("Unbekanntes Steuerzeichen " + std::to_string(b) +
                             ": dieser Druckstrom stammt nicht von dieser Treiberdatei",
                         an);
    }

    void lesen() {
        while (!leser.am_ende()) {
            std::size_t an = leser.stelle();
            switch (leser.befehl()) {
                case slot_vorschub: y += leser.byte("Vorschub"); break;
                case slot_position: positionieren(); break;
                case slot_grafik: grafik(); break;
                case slot_textschalter: schrift_waehlen(schrift, t.S(slot_textschalter), leser.byte("Schriftart")); break;
                case slot_einleitung: leser.byte("Reihenanfang"); break;
                case slot_grossschrift: schrift_waehlen(schrift, t.S(slot_grossschrift), leser.byte("Etikettengröße 3")); break;
                case 0: byte_lesen(an, leser.zeichen()); break;
                default: break;  // printer set-up without a mark on paper
            }
        }
        blatt.bahnabstand = e.tab0 / 25.4 * blatt.dpi * programm_quer / quer_je_zoll;
        blatt.reihenabstand = e.zvor / 25.4 * blatt.dpi;
    }
};

}  // namespace

Blatt nadel_lesen(const Treiber& t, const Strom& strom, const Einstellung& e) {
    Nadeldrucker d(t, strom, e);
    d.lesen();
    return std::move(d.blatt);
}

}  // namespace vorschau
