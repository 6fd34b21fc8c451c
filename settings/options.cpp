// The options file "druck.opt": two name fields of 64 bytes, nine single
// bytes, fifteen values of six characters, in the DOS text convention (every
// byte 10 stands in the file as 13 10).
#include <cstring>
#include <string>

#include "frame/frame.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "settings/settings.h"

static constexpr const char* optionsdatei = "druck.opt";

// Reads bytes as a DOS text stream: the pair 13 10 comes back as one 10.
class Textleser {
public:
    explicit Textleser(std::FILE* f) : f_(f) {}
    int naechstes() {
        int c = std::fgetc(f_);
        if (c == EOF) ende_ = true;
        if (c == 13) {
            int d = std::fgetc(f_);
            if (d == 10) return 10;
            if (d != EOF) std::ungetc(d, f_);
        }
        return c;
    }
    // At most `hoechstens` bytes, ending after a byte 10; false when none was left.
    bool stueck(char* ziel, int hoechstens) {
        int n = 0;
        while (n < hoechstens) {
            int c = naechstes();
            if (c == EOF) break;
            ziel[n++] = static_cast<char>(c);
            if (c == 10) break;
        }
        ziel[n] = '\0';
        return n > 0;
    }

    // The file ended before a value was read whole.
    bool zu_kurz() const { return ende_; }

private:
    std::FILE* f_;
    bool ende_ = false;
};

// The one-byte values, in file order.
static int16* const einzelwerte[9] = {&drucker, &etikett, &schnittstelle, &hg1, &hg2, &bhg, &bk, &bm, &tc};

// The six-character values, in file order.
static char* const textwerte[15] = {eanst, eananfangst, firma, etizahlst, mengest, artpreis, artnummer, eins,
                             zwei,  drei,        vier,  fuenf,     sechs,   sieben,   waest};

// True when the field held a name as the layout has it: ended by a zero byte.
static bool namensfeld_lesen(Textleser& leser, char* ziel, int raum) {
    char feld[65];
    leser.stueck(feld, 64);
    kopiere_text(ziel, feld, raum - 1);
    return std::strlen(feld) < 64;
}

// The highest value of each one-byte value, in file order (all from 0).
static const int16 hoechstwerte[9] = {99, 3, 5, 7, 7, 7, 7, 7, 15};

static bool in_bereichen() {
    for (int i = 0; i < 9; ++i)
        if (*einzelwerte[i] < 0 || *einzelwerte[i] > hoechstwerte[i]) return false;
    return true;
}

// A name with control bytes is no path anybody wrote: it is dropped rather
// than shown as glyphs.
static bool lesbar(const char* name) {
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c; ++c)
        if (*c < 32 || *c == 127) return false;
    return true;
}

// The menu bar is drawn in the text colour on its background, its highlight
// in the text colour on the highlight's background, which must differ from
// the bar's. A pair of one colour takes the start values. True when a pair
// was changed.
static bool farben_lesbar_machen() {
    // Colours as drawn: a text colour in 4 bits, a background in 3.
    struct Paar {
        int16* vorn;
        int vorn_bits;
        int16* hinten;
        int16 vorn_start, hinten_start;
    };
    const Paar paare[3] = {{&tc, 15, &bhg, 15, 7}, {&tc, 15, &bk, 15, 3}, {&bk, 7, &bhg, 3, 7}};
    // A pair set to its start values can make another one alike: again
    // until none is (at the latest all hold their start values).
    bool geaendert = false, nochmal = true;
    while (nochmal) {
        nochmal = false;
        for (const Paar& p : paare) {
            if ((*p.vorn & p.vorn_bits) != (*p.hinten & 7)) continue;
            *p.vorn = p.vorn_start, *p.hinten = p.hinten_start;
            geaendert = nochmal = true;
        }
    }
    return geaendert;
}

static bool beschaedigt = false;

// Writes bytes as a DOS text stream.
static bool text_schreiben(std::FILE* f, const char* daten, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (daten[i] == 10 && std::fputc(13, f) == EOF) return false;
        if (std::fputc(static_cast<unsigned char>(daten[i]), f) == EOF) return false;
    }
    return true;
}

static std::string inhalt() {
    std::string b(128, '\0');
    std::memcpy(b.data(), druckerdatei, std::strlen(druckerdatei));
    // The data path of a run is its working directory, so a stored path is
    // never read back; one that does not fit is left out rather than cut.
    std::size_t pfadlaenge = std::strlen(path);
    if (pfadlaenge <= 63) std::memcpy(b.data() + 64, path, pfadlaenge);
    for (int16* w : einzelwerte) b += static_cast<char>(*w & 0xFF);
    for (char* w : textwerte) {
        std::string sechs_zeichen = std::string(w).substr(0, 6);
        sechs_zeichen.resize(6, ' ');
        b += sechs_zeichen;
    }
    return b;
}

void optload() {
    std::FILE* f = datei_oeffnen(optionsdatei, "rb");
    if (!f) {
        // A FIFO of that name would hold the start for ever.
        if (datei_existiert(optionsdatei) && !datei_ist_datei(optionsdatei))
            zeile(20, 25, "Die Option-Datei ist keine normale Datei !", bhg);
        else
            zeile(13, 25, "Fehler beim Öffnen der Option-Datei !"_cp, bhg);
        s_gewaehlt = 2;
        return;
    }
    Textleser leser(f);
    const bool name_gut = namensfeld_lesen(leser, druckerdatei, sizeof druckerdatei) && lesbar(druckerdatei);
    if (!name_gut) druckerdatei[0] = '\0';
    namensfeld_lesen(leser, path, PFADRAUM);
    for (int16* w : einzelwerte) {
        int c = leser.naechstes();
        *w = static_cast<int16>(c == EOF ? -1 : c);
    }
    for (char* w : textwerte) {
        char wert[7];
        if (leser.stueck(wert, 6)) std::strcpy(w, wert);
    }
    std::fclose(f);
    etizahl = static_cast<int16>(zahl(etizahlst));
    beschaedigt = !name_gut || leser.zu_kurz() || !in_bereichen();
    if (farben_lesbar_machen()) beschaedigt = true;
}

void optionen_melden() {
    if (beschaedigt) meldung(13, "Option-Datei unvollständig oder beschädigt !"_cp);
    beschaedigt = false;
}

// The options file's image (a std::string) into `f`.
static int bild_schreiben(FILE* f, void* kontext) {
    const std::string* b = static_cast<const std::string*>(kontext);
    return text_schreiben(f, b->data(), b->size());
}

void optsave() {
    // The rename below could replace a file that may not be written.
    if (datei_existiert(optionsdatei) && !datei_les_und_schreibbar(optionsdatei)) {
        meldung(11, "Die Option-Datei ist schreibgeschützt - nichts gespeichert !"_cp);
        return;
    }
    // A new file would leave the file's other names with the old settings.
    if (datei_hat_weitere_namen(optionsdatei)) {
        meldung(14, "Die Option-Datei hat harte Links - nicht gespeichert !");
        return;
    }
    std::string b = inhalt();
    bool gut = datei_sicher_schreiben(optionsdatei, bild_schreiben, &b, NULL);
    if (!gut) {
        zeile(13, 25, "Fehler beim Öffnen von Option-Datei !"_cp, bhg);
        warten();
        lz();
    } else {
        meldung(31, "Optionen gespeichert");
    }
}

