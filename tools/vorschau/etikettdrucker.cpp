// The label-printer stream: each row is one label of the roll, between the
// driver's start and end patterns; within it text fields and filled boxes at
// positions in dots from the label's top left. A pattern is read back as the
// program fills it in: its bytes as they stand, a decimal number for each of
// its number bytes.
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

#include "tools/vorschau/strom.h"

namespace vorschau {

namespace {

using Zahlen = std::array<long, vorlage_zahlen>;

bool ist_zahlbyte(unsigned char b) { return b >= vorlage_zahl1 && b < vorlage_zahl1 + vorlage_zahlen; }

// A decimal number at `pos` of `s`, an optional minus and up to nine
// digits, into `wert`; false where none stands.
bool zahl_an(std::string_view s, std::size_t& pos, long& wert) {
    std::size_t i = pos;
    bool minus = i < s.size() && s[i] == '-';
    if (minus) ++i;
    long w = 0;
    int ziffern = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && ziffern < 9; ++i, ++ziffern) w = w * 10 + (s[i] - '0');
    if (ziffern == 0) return false;
    wert = minus ? -w : w;
    pos = i;
    return true;
}

// Whether the pattern `muster` stands at `pos` of `s`, its numbers into `z`;
// `pos` then follows it.
bool muster_an(const std::string& muster, std::string_view s, std::size_t& pos, Zahlen& z) {
    std::size_t i = pos;
    for (char c : muster) {
        auto b = static_cast<unsigned char>(c);
        if (ist_zahlbyte(b)) {
            if (!zahl_an(s, i, z[b - vorlage_zahl1])) return false;
        } else if (i < s.size() && s[i] == c) {
            ++i;
        } else {
            return false;
        }
    }
    pos = i;
    return true;
}

struct Etikettdrucker {
    const Treiber& t;
    std::string_view strom;
    Leser leser;  // the driver's sequences without numbers
    Blatt blatt;
    std::int32_t oben = 0;  // the top of the label being read, in dots of the sheet
    int etiketten = 0;      // labels begun
    bool im_etikett = false;

    Etikettdrucker(const Treiber& treiber, const Strom& s)
        : t(treiber), strom(s.bytes), leser(t, s, {slot_feldende, slot_etikettende, slot_aufrufende}) {
        pruefe_kernbefehle(t, {{slot_textfeld, "ein Textfeld"}, {slot_feldende, "das Ende eines Textfelds"},
                               {slot_balken, "einen Balken"}, {slot_etikettanfang, "den Anfang eines Etiketts"}});
        blatt.art = Art::etikett;
        blatt.dpi = t.aufloesung;
        blatt.strom = s;
    }

    // The pattern of `slot` where the reader stands: read, with its numbers.
    bool muster(int slot, Zahlen& z) {
        std::size_t pos = leser.stelle();
        z = Zahlen{};
        if (!muster_an(t.S(slot), strom, pos, z)) return false;
        leser.weiter(pos - leser.stelle());
        return true;
    }

    void im_etikett_pruefen(const char* was, std::size_t an) const {
        if (!im_etikett) leser.fehler(std::string("„") + was + "“ außerhalb eines Etiketts", an);
    }

    // Each label begins one row pitch below the one before.
    void etikettanfang(std::size_t an) {
        if (im_etikett) leser.fehler("Ein Etikett beginnt, bevor das vorige zu Ende ist", an);
        oben = pixel(std::llround(etiketten * blatt.reihenabstand), leser);
        ++etiketten;
        im_etikett = true;
    }

    // One character of a text: where the driver escapes bytes, its escape
    // byte and two hexadecimal digits are the byte they stand for, and a byte
    // that it escapes may not stand as it is (the printer would take it for
    // a command).
    unsigned char zeichen_im_feld() {
        const std::size_t stelle = leser.stelle();
        const unsigned char b = leser.zeichen();
        if (!t.maske[maske_zeichen] || !TREIBER_MASKIERT(t.maske, b)) return b;
        if (b != t.maske[maske_zeichen])
            leser.fehler("Byte " + std::to_string(b) + " unmaskiert in einem Textfeld", stelle);
        int wert = 0;
        for (int i = 0; i < 2; ++i) {
            const int z = leser.am_ende() ? -1 : std::tolower(leser.zeichen());
            const int ziffer = z >= '0' && z <= '9' ? z - '0' : z >= 'a' && z <= 'f' ? z - 'a' + 10 : -1;
            if (ziffer < 0) leser.fehler("Nach dem Maskenzeichen fehlen zwei Hexadezimalziffern", stelle);
            wert = wert * 16 + ziffer;
        }
        return static_cast<unsigned char>(wert);
    }

    // Characters up to the end of the field, each as wide as the field
    // says, or three quarters of its height.
    void textfeld(const Zahlen& z, std::size_t an) {
        im_etikett_pruefen("Textfeld", an);
        double breite = z[3] > 0 ? static_cast<double>(z[3]) : 0.75 * static_cast<double>(z[2] > 0 ? z[2] : 24);
        std::int32_t x = pixel(z[0], leser), y = pixel(oben + z[1], leser);
        blatt.letzter_anfang = std::max(blatt.letzter_anfang, x);
        while (!leser.am_ende() && !leser.folgt(t.S(slot_feldende))) {
            std::size_t stelle = leser.stelle();
            unsigned char b = zeichen_im_feld();
            if (!druckbar(b)) leser.fehler("Steuerzeichen " + std::to_string(b) + " in einem Textfeld", stelle);
            if (b != ' ') blatt.marken.push_back(zeichen_marke(b, breite, x, y));
            x = pixel(static_cast<long long>(x) + std::lround(breite), leser);
        }
        if (leser.am_ende()) leser.fehler("Der Druckstrom endet mitten in einem Textfeld", an);
    }

    void balken(const Zahlen& z, std::size_t an) {
        im_etikett_pruefen("Balken", an);
        if (z[2] < 0 || z[3] < 0) leser.fehler("Ein Balken mit negativer Breite oder Höhe", an);
        Marke m{Marke::flaeche};
        m.x = pixel(z[0], leser);
        m.y = pixel(oben + z[1], leser);
        m.breite = pixel(z[2], leser);
        m.hoehe = pixel(z[3], leser);
        if (m.breite > 0 && m.hoehe > 0) blatt.marken.push_back(m);
    }

    void lesen() {
        Zahlen z;
        while (!leser.am_ende()) {
            std::size_t an = leser.stelle();
            if (muster(slot_etikettanfang, z)) {
                etikettanfang(an);
                continue;
            }
            if (muster(slot_textfeld, z)) {
                textfeld(z, an);
                continue;
            }
            if (muster(slot_balken, z)) {
                balken(z, an);
                continue;
            }
            switch (leser.befehl()) {
                case slot_etikettende:
                    im_etikett_pruefen("Etikettende", an);
                    im_etikett = false;
                    break;
                case 0: leser.fehler("Ein Zeichen außerhalb der Befehle: dieser Druckstrom stammt nicht von dieser Treiberdatei", an);
                default: break;  // the end of a field or of a call: nothing on paper
            }
        }
    }
};

}  // namespace

Blatt etikett_lesen(const Treiber& t, const Strom& strom, const Einstellung& e) {
    Etikettdrucker d(t, strom);
    const Etikettblock& b = t.bloecke[static_cast<std::size_t>(e.etikett)];
    d.blatt.bahnabstand = b.tab0 / 25.4 * t.aufloesung;
    d.blatt.reihenabstand = b.zvor / 25.4 * t.aufloesung;
    d.lesen();
    return std::move(d.blatt);
}

}  // namespace vorschau
