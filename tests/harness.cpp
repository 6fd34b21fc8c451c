/*
 * Runs the whole program in a process of its own with scripted keys and brings back what it
 * showed. lauf writes the keys to a file and has this test program started again; szenario is the
 * side that runs there, feeding the keys to programm and ending in abliefern, which writes the
 * result file. lauf then reads that file in the same order, so the two functions must change
 * together. merke_programm has to be called before the first lauf, which needs the program's path.
 * The remaining functions prepare folders, option files and keys, and convert text between UTF-8
 * and code page 437.
 */
#include "tests/harness.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "haupt/haupt.h"
#include "platform/cp437.h"

namespace test {

Verzeichnis::Verzeichnis() {
    // mkdtemp overwrites the six X in place, so this must be a writable array and not a pointer to
    // a literal.
    char vorlage[] = "/tmp/balkotest-XXXXXX";
    if (!::mkdtemp(vorlage)) throw std::runtime_error("mkdtemp");
    pfad = std::filesystem::absolute(vorlage).string();  // the system's own form: drive and separators
}

Verzeichnis::~Verzeichnis() {
    std::error_code fehler;
    // Read-only files and folders left by a test must not stop the clean-up.
    for (auto& e : std::filesystem::recursive_directory_iterator(pfad, fehler))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, fehler);
    std::filesystem::remove_all(pfad, fehler);
}

void schreibe(const std::string& datei, const std::string& bytes) {
    std::ofstream f(datei, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + datei);
}

// A file that cannot be opened gives an empty string, the same as an empty file; lauf relies on
// this when no result was written.
std::string lies(const std::string& datei) {
    std::ifstream f(datei, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool gibt_es(const std::string& datei) {
    struct stat st;
    return ::stat(datei.c_str(), &st) == 0;
}

std::string Optionen::bytes() const {
    // Two fields of 64 bytes filled with NUL. At most 63 bytes are copied into each, so a
    // terminating NUL remains even after a name that is too long.
    std::string b(128, '\0');
    std::memcpy(b.data(), treiber.data(), std::min<std::size_t>(treiber.size(), 63));
    std::memcpy(b.data() + 64, pfad.data(), std::min<std::size_t>(pfad.size(), 63));
    for (int v : {drucker, etikett, schnittstelle, hg1, hg2, bhg, bk, bm, tc}) b += static_cast<char>(v);
    // Each value takes exactly six bytes: "12" gets four blanks, and anything longer is cut.
    for (const auto& w : werte) b += (w + "      ").substr(0, 6);
    std::string mit_cr;
    // Every LF byte gets a CR before it, as in a file written in text mode. This includes the
    // numbers above: a value of 10 becomes the two bytes 13 and 10, and all that follows moves by
    // one.
    for (char c : b) {
        if (c == '\n') mit_cr += '\r';
        mit_cr += c;
    }
    return mit_cr;
}

std::string Schirm::text(int x, int y, int n) const {
    std::string s;
    // A negative n means up to the right edge: columns count from 1, so x = 78 gives 3 characters.
    if (n < 0) n = 81 - x;
    for (int i = 0; i < n && x + i <= 80; ++i) s += static_cast<char>(zeichen(x + i, y));
    return s;
}

bool Ergebnis::sauber() const { return status == 0; }

namespace {

// Written and read as raw memory, which works because the same program does both.
struct Kopf {
    int pausen;
    int beendet;
    int aufgebraucht;
    int fotos;
    int zwischenstaende;
};

std::string selbst;  // this test program, started again for every scenario

// Ends the process from wherever it is called, even deep inside programm; _Exit runs no
// destructors or exit handlers. Status 3 means the result could not be written.
[[noreturn]] void abliefern(const std::string& ausgabe, bool beendet, bool aufgebraucht) {
    std::FILE* f = std::fopen(ausgabe.c_str(), "wb");
    if (!f) std::_Exit(3);
    Kopf k{skript::pausen, beendet, aufgebraucht, static_cast<int>(skript::fotos.size()),
           static_cast<int>(skript::zwischenstaende.size())};
    std::fwrite(&k, sizeof k, 1, f);
    for (const auto& b : skript::fotos) std::fwrite(&b, sizeof b, 1, f);
    skript::Bild b = skript::bild_jetzt();
    // The final screen follows the photos without being counted in k.fotos; lauf reads one more
    // picture for it.
    std::fwrite(&b, sizeof b, 1, f);
    for (const auto& z : skript::zwischenstaende) std::fwrite(z.data(), 1, 80, f);
    // The messages carry no count in the header, so they must stay last: lauf takes the rest of
    // the file for them.
    for (const auto& m : skript::meldungen) std::fwrite(m.data(), 1, 80, f);
    if (std::fclose(f) != 0) std::_Exit(3);
    std::_Exit(0);
}

}  // namespace

void merke_programm(const char* argv0) { selbst = argv0; }

int szenario(const std::string& verzeichnis, const std::string& tastendatei, const std::string& ausgabe) {
    std::string roh = lies(tastendatei);
    // Two bytes per key, in the machine's own byte order, as lauf stored them.
    skript::tasten.resize(roh.size() / 2);
    if (!roh.empty()) std::memcpy(skript::tasten.data(), roh.data(), skript::tasten.size() * 2);
    skript::naechste = 0;
    // An empty output file from the first step on: the mark that this process
    // ran, which tells the Windows start a failed start from a failed scenario.
    schreibe(ausgabe, "");
    // The keys are read before this change of folder and the result is written after it, so a
    // relative path in ausgabe would end up in the scenario's folder.
    if (::chdir(verzeichnis.c_str()) != 0) return 4;
    skript::keine_tasten_mehr = [ausgabe] { abliefern(ausgabe, false, true); };
    programm();
    abliefern(ausgabe, true, false);
}

Ergebnis lauf(const std::string& verzeichnis, const std::vector<std::uint16_t>& tasten) {
    // A folder apart from the scenario's, so that the key and result files do not appear among the
    // files under test. It is removed on return, after the result has been read.
    Verzeichnis arbeit;
    std::string tastendatei = arbeit / "tasten", ausgabe = arbeit / "ergebnis";
    schreibe(tastendatei, std::string(reinterpret_cast<const char*>(tasten.data()), tasten.size() * 2));
    Ergebnis e;
    e.status = starte_szenario(selbst, verzeichnis, tastendatei, ausgabe);
    // A crash, a sanitizer report or a hang fails the test that ran the scenario.
    if (e.status != 0) ADD_FAILURE() << "scenario ended with status " << e.status;
    std::string daten = lies(ausgabe);
    if (daten.size() < sizeof(Kopf)) return e;
    Kopf k;
    std::memcpy(&k, daten.data(), sizeof k);
    std::size_t ort = sizeof k;
    auto naechstes_bild = [&](Schirm& s) {
        // A truncated file leaves this screen as it was constructed and does not move ort.
        if (daten.size() < ort + sizeof(skript::Bild)) return;
        std::memcpy(&s.bild, daten.data() + ort, sizeof(skript::Bild));
        ort += sizeof(skript::Bild);
    };
    e.fotos.resize(static_cast<std::size_t>(k.fotos));
    for (auto& f : e.fotos) naechstes_bild(f);
    naechstes_bild(e.ende);
    for (int i = 0; i < k.zwischenstaende && ort + 80 <= daten.size(); ++i, ort += 80)
        e.zwischenstaende.push_back(daten.substr(ort, 80));
    for (; ort + 80 <= daten.size(); ort += 80) e.meldungen.push_back(daten.substr(ort, 80));
    e.pausen = k.pausen;
    e.programm_beendet = k.beendet != 0;
    e.keys_used_up = k.aufgebraucht != 0;
    return e;
}

std::vector<std::uint16_t> tippe(const std::string& text_utf8) {
    std::vector<std::uint16_t> k;
    // Converting first makes one key of each character: "ö" is two bytes in UTF-8 but one in code
    // page 437.
    for (char c : cp(text_utf8)) k.push_back(taste_von_zeichen(static_cast<std::uint8_t>(c)));
    return k;
}

std::vector<std::uint16_t> operator+(std::vector<std::uint16_t> a, const std::vector<std::uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::uint16_t> keys(std::initializer_list<std::uint16_t> k) { return k; }

std::string utf8(const std::string& bytes) {
    std::string s;
    for (unsigned char b : bytes) {
        char32_t c = cp437::zeichen[b];
        if (b == 0) c = U' ';
        cp437::utf8_anfuegen(s, c);
    }
    return s;
}

std::string cp(const std::string& u) {
    std::string s;
    // The loop has no step of its own; utf8_lesen moves i past the character it read.
    for (std::size_t i = 0; i < u.size();) {
        char32_t c = cp437::utf8_lesen(u.data(), u.size(), i);
        // Control bytes pass as they are, so that keys such as "\r" can be typed.
        int b = c < 0x80 ? static_cast<int>(c) : cp437::byte_von(c);
        // A character that code page 437 lacks becomes a question mark.
        s += static_cast<char>(b < 0 ? '?' : b);
    }
    return s;
}

}  // namespace test
