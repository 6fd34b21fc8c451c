// The texts of a source file in code page 437 for every compiler: the
// characters beyond ASCII in its string and character literals become octal
// escapes of their byte ("Größe" becomes "Gr\224\341e"), so that a compiler
// that knows nothing of UTF-8 gets the bytes the screen shows. Everything else
// stays as it is, byte for byte: comments, code, and the literals whose bytes
// are not meant as code page 437 (those with a prefix such as U or u8, raw
// strings, and those with the suffix _cp, which convert themselves).
//
// An escape is always three octal digits, so a digit after it stays a digit.
//
// For the 16-bit C compiler the line comments can be left out: its
// preprocessor does not see a directive on the line after a line that holds
// only such a comment. Each becomes nothing, its line end stays, so the lines
// keep their numbers.
#pragma once

#include <cstddef>
#include <string>

#include "platform/cp437.h"

namespace cp437text {

struct Fehler {
    int zeile = 0, spalte = 0;  // from 1, the spalte counted in bytes
    std::string text;
};

namespace intern {

inline bool namenszeichen(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The name or number that ends right before `stelle`.
inline std::string wort_davor(const std::string& q, std::size_t stelle) {
    std::size_t a = stelle;
    while (a > 0 && namenszeichen(q[a - 1])) --a;
    return q.substr(a, stelle - a);
}

inline bool ist_vorsilbe(const std::string& w) { return w == "L" || w == "u" || w == "U" || w == "u8"; }
inline bool ist_rohvorsilbe(const std::string& w) {
    return w == "R" || w == "LR" || w == "uR" || w == "UR" || w == "u8R";
}

// Walks the source once; the position is kept as line and column for messages.
class Umsetzer {
public:
    Umsetzer(const std::string& quelle, std::string& ziel, Fehler& fehler, bool ohne_zeilenkommentare)
        : q_(quelle), z_(ziel), f_(fehler), ohne_zeilenkommentare_(ohne_zeilenkommentare) {}

    bool laufen() {
        z_.clear();
        while (i_ < q_.size()) {
            char c = q_[i_];
            if (c == '/' && naechstes() == '/') {
                zeilenkommentar();
            } else if (c == '/' && naechstes() == '*') {
                if (!kommentar_kopieren()) return false;
            } else if (c == '"' || c == '\'') {
                if (!literal(c)) return false;
            } else {
                kopieren(1);
            }
        }
        return true;
    }

private:
    const std::string& q_;
    std::string& z_;
    Fehler& f_;
    const bool ohne_zeilenkommentare_;
    std::size_t i_ = 0;
    int zeile_ = 1;
    std::size_t zeilenanfang_ = 0;

    char naechstes() const { return i_ + 1 < q_.size() ? q_[i_ + 1] : '\0'; }

    void kopieren(std::size_t n) {
        for (std::size_t k = 0; k < n && i_ < q_.size(); ++k) {
            if (q_[i_] == '\n') {
                ++zeile_;
                zeilenanfang_ = i_ + 1;
            }
            z_ += q_[i_++];
        }
    }

    bool melden(std::size_t stelle, const std::string& text) {
        f_.zeile = zeile_;
        f_.spalte = static_cast<int>(stelle - zeilenanfang_) + 1;
        f_.text = text;
        return false;
    }

    // Up to the line end; a backslash before it carries the comment on.
    void zeilenkommentar() {
        const std::size_t laenge = z_.size();
        while (i_ < q_.size() && q_[i_] != '\n') kopieren(q_[i_] == '\\' ? 2 : 1);
        if (!ohne_zeilenkommentare_) return;
        std::string zeilenenden;
        for (std::size_t k = laenge; k < z_.size(); ++k)
            if (z_[k] == '\n') zeilenenden += '\n';
        z_.resize(laenge);
        z_ += zeilenenden;
    }

    bool kommentar_kopieren() {
        std::size_t anfang = i_;
        kopieren(2);
        while (i_ < q_.size()) {
            if (q_[i_] == '*' && naechstes() == '/') {
                kopieren(2);
                return true;
            }
            kopieren(1);
        }
        return melden(anfang, "Kommentar ohne Ende");
    }

    // A literal that opens at i_ with `anf`. A quote after a number is the
    // digit separator of C++, no literal.
    bool literal(char anf) {
        std::string davor = wort_davor(q_, i_);
        bool nach_zahl = !davor.empty() && davor[0] >= '0' && davor[0] <= '9';
        if (anf == '\'' && nach_zahl) {
            kopieren(1);
            return true;
        }
        if (anf == '"' && ist_rohvorsilbe(davor)) return rohtext_kopieren();
        bool umsetzen = davor.empty() || !ist_vorsilbe(davor);
        return gewoehnliches_literal(anf, umsetzen);
    }

    // R"abc( ... )abc": copied as it stands.
    bool rohtext_kopieren() {
        std::size_t anfang = i_;
        std::size_t klammer = q_.find('(', i_);
        if (klammer == std::string::npos) return melden(anfang, "Rohtext ohne '('");
        std::string ende = ")" + q_.substr(i_ + 1, klammer - i_ - 1) + "\"";
        std::size_t schluss = q_.find(ende, klammer);
        if (schluss == std::string::npos) return melden(anfang, "Rohtext ohne Ende");
        kopieren(schluss + ende.size() - i_);
        return true;
    }

    bool gewoehnliches_literal(char anf, bool umsetzen) {
        std::size_t anfang = i_;
        std::string roh(1, anf), neu(1, anf);
        ++i_;
        for (;;) {
            if (i_ >= q_.size() || q_[i_] == '\n') return melden(anfang, "Literal ohne schließendes Anführungszeichen");
            char c = q_[i_];
            if (c == anf) break;
            if (c == '\\' && i_ + 1 < q_.size()) {
                // An escape stays as written; a backslash before the line end joins the lines.
                roh.append(q_, i_, 2);
                neu.append(q_, i_, 2);
                if (q_[i_ + 1] == '\n') {
                    ++zeile_;
                    zeilenanfang_ = i_ + 2;
                }
                i_ += 2;
            } else if (static_cast<unsigned char>(c) < 0x80) {
                roh += c;
                neu += c;
                ++i_;
            } else if (!zeichen_umsetzen(roh, neu)) {
                return false;
            }
        }
        ++i_;
        roh += anf;
        neu += anf;
        bool mit_cp = q_.compare(i_, 3, "_cp") == 0 && (i_ + 3 >= q_.size() || !namenszeichen(q_[i_ + 3]));
        z_ += umsetzen && !mit_cp ? neu : roh;
        return true;
    }

    // One UTF-8 character at i_: kept as it is in `roh`, as its escape in `neu`.
    bool zeichen_umsetzen(std::string& roh, std::string& neu) {
        std::size_t anfang = i_;
        char32_t c = cp437::utf8_lesen(q_.data(), q_.size(), i_);
        int b = c == U'\uFFFD' ? -1 : cp437::byte_von(c);
        if (c == U'\uFFFD') return melden(anfang, "kein gültiges UTF-8");
        if (b < 0) return melden(anfang, "Zeichen, das Codeseite 437 nicht hat: '" + q_.substr(anfang, i_ - anfang) + "'");
        roh.append(q_, anfang, i_ - anfang);
        const char oktal[] = {'\\', static_cast<char>('0' + (b >> 6)), static_cast<char>('0' + ((b >> 3) & 7)),
                              static_cast<char>('0' + (b & 7)), '\0'};
        neu += oktal;
        return true;
    }
};

}  // namespace intern

// The source with its literals converted into `ziel` (and its line comments
// left out when asked); false, with the place and the reason in `fehler`, at a
// character that code page 437 lacks, at malformed UTF-8 or at a literal or
// comment without its end.
inline bool umsetzen(const std::string& quelle, std::string& ziel, Fehler& fehler,
                     bool ohne_zeilenkommentare = false) {
    return intern::Umsetzer(quelle, ziel, fehler, ohne_zeilenkommentare).laufen();
}

}  // namespace cp437text
