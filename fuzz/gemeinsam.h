// What the fuzz targets share: a working directory of their own, files
// written from the input, keys for the scripted back end, and the end of a
// scenario when its keys run out.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "barcode/barcode.h"
#include "data/satz.h"
#include "frame/state.h"
#include "haupt/haupt.h"
#include "platform/keys.h"
#include "platform/script.h"
#include "print/ausgabe.h"
#include "print/print.h"
#include "settings/settings.h"

namespace fuzz {

// Thrown where the program would wait for a key the script does not hold:
// the scenario ends there, as a user walking away would end it.
struct KeineTasten {};

inline void schreibe(const char* name, const std::uint8_t* daten, std::size_t n) {
    std::FILE* f = std::fopen(name, "wb");
    if (!f) std::abort();
    if (n) std::fwrite(daten, 1, n, f);
    std::fclose(f);
}

inline std::string lies(const std::string& name) {
    std::string s;
    if (std::FILE* f = std::fopen(name.c_str(), "rb")) {
        char b[4096];
        for (std::size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) s.append(b, n);
        std::fclose(f);
    }
    return s;
}

// The folders of the targets are named after their process. A target that
// is killed (libFuzzer ends one at its time-out without a word to it) leaves
// its folder: the next target that starts removes every folder whose process
// is gone.
inline constexpr const char* ordner_anfang = "balkofuzz-";

// Where the folders are made: $TMPDIR (scripts/fuzz gives a memory file
// system, where the sort's fsync and the many small files cost nothing), else /tmp.
inline std::string ordner_ort() {
    const char* ort = std::getenv("TMPDIR");
    return ort && *ort ? ort : "/tmp";
}

inline void verwaiste_ordner_entfernen() {
    std::error_code fehler;
    for (const auto& e : std::filesystem::directory_iterator(ordner_ort(), fehler)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(ordner_anfang, 0) != 0) continue;
        const long pid = std::strtol(name.c_str() + std::strlen(ordner_anfang), nullptr, 10);
        if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
            std::filesystem::remove_all(e.path(), fehler);
    }
}

// A fresh directory under ordner_ort(), the current one for the whole run; the
// sample working directory is copied into it once.
inline void arbeitsordner() {
    static bool fertig = [] {
        verwaiste_ordner_entfernen();
        std::string vorlage_text = ordner_ort() + "/" + ordner_anfang + std::to_string(::getpid()) + "-XXXXXX";
        std::vector<char> vorlage(vorlage_text.begin(), vorlage_text.end());
        vorlage.push_back('\0');
        if (!::mkdtemp(vorlage.data()) || ::chdir(vorlage.data()) != 0) std::abort();
        static const std::string ordner = vorlage.data();
        std::atexit([] { std::filesystem::remove_all(ordner); });
        for (const char* name : {"druck.opt", "escp24.drv", "pcl5.drv"}) {
            std::string s = lies(std::string(BALKO_QUELLE "/beispiel/") + name);
            if (s.empty()) std::abort();
            schreibe(name, reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
        }
        return true;
    }();
    (void)fertig;
}

inline void tasten(std::vector<std::uint16_t> k) {
    skript::tasten = std::move(k);
    skript::naechste = 0;
    skript::fotos.clear();
    skript::meldungen.clear();
    skript::zwischenstaende.clear();
    skript::keine_tasten_mehr = [] { throw KeineTasten{}; };
}

// The printer of the targets: it counts the bytes and drops them. Millions of
// labels are right but teach the fuzzer nothing and end in time-outs: past a
// budget every flush drops the labels still queued (the row under way goes
// out), and an Esc waits, which ends a file print after the next record.
inline std::size_t gedruckt = 0;
inline constexpr std::size_t druckbudget = 64 << 10;

inline ssize_t drucker_schreiben(void*, const char*, std::size_t n) {
    gedruckt += n;
    if (gedruckt > druckbudget) {
        auftrag.menge = 0;
        auto& k = skript::tasten;
        auto da = k.begin() + static_cast<std::ptrdiff_t>(skript::naechste);
        if (da == k.end() || *da != TASTE_ESC) k.insert(da, TASTE_ESC);
    }
    return static_cast<ssize_t>(n);
}

inline void drucker_oeffnen() {
    gedruckt = 0;
    ausgabe.PRINTER = ::fopencookie(nullptr, "wb", {nullptr, drucker_schreiben, nullptr, nullptr});
    if (!ausgabe.PRINTER) std::abort();
    std::setvbuf(ausgabe.PRINTER, nullptr, _IOFBF, 4096);
}

// The program as it starts, from the sample options file.
inline void start() {
    arbeitsordner();
    auswahl.s_gewaehlt = 0;
    if (!init()) std::abort();
    bildschirm();
}

// What the scripted back end recorded, freed before the run ends: libFuzzer
// runs an input a second time, looking for a leak, whenever it ends with more
// blocks allocated than freed.
inline void aufzeichnungen_freigeben() {
    std::vector<std::string>().swap(skript::meldungen);
    std::vector<std::string>().swap(skript::zwischenstaende);
    std::vector<skript::Bild>().swap(skript::fotos);
}

// Runs one scenario; whatever it left open is closed afterwards, as the
// menu would close it.
template <class F>
void lauf(F schritt) {
    try {
        schritt();
    } catch (const KeineTasten&) {
    }
    for (std::FILE** f : {&ddatei.ds, &datenlage.dz, &ausgabe.PRINTER}) {
        if (*f) std::fclose(*f);
        *f = nullptr;
    }
    // FUZZ_BILD=1 shows the screen and the messages of a replayed input.
    if (std::getenv("FUZZ_BILD")) {
        for (const auto& r : scr_zellen) {
            for (const auto& z : r) std::fputc(z.zeichen >= 32 && z.zeichen < 127 ? z.zeichen : '.', stderr);
            std::fputc('\n', stderr);
        }
        for (const auto& m : skript::meldungen) std::fprintf(stderr, "meldung: %s\n", m.c_str());
        std::fprintf(stderr, "tasten: %zu von %zu, gedruckt: %zu Bytes\n", skript::naechste,
                     skript::tasten.size(), gedruckt);
    }
    aufzeichnungen_freigeben();
}

inline void setze(char* ziel, int wert) { std::snprintf(ziel, 7, "%06d", wert); }

// The browser's keys from one input byte: pages forward (bits 0-1), a record
// unmarked (bit 2), back to the first page (bit 3); Esc leaves it.
inline std::vector<std::uint16_t> browser(std::uint8_t b) {
    std::vector<std::uint16_t> k;
    for (int i = 0; i < (b & 3); ++i) k.push_back(TASTE_BILD_AB);
    if (b & 4) k.insert(k.end(), {TASTE_RUNTER, TASTE_ENTER});
    if (b & 8) k.push_back(TASTE_BILD_AUF);
    k.push_back(TASTE_ESC);
    return k;
}

// The file print of `datei` with a sample driver (dot-matrix or page printer
// by bit 4 of `b`): the fields chosen by `wahl`, the browser driven by `b`,
// the label settings confirmed, every marked record printed.
inline void datei_drucken(const char* datei, std::vector<std::uint16_t> wahl, std::uint8_t b);

inline void datei_drucken(const char* datei, std::vector<std::uint16_t> wahl, std::uint8_t b) {
    bool seite = b & 16;
    einstellungen.drucker = seite ? 2 : 1;
    std::strcpy(einstellungen.druckerdatei, seite ? "pcl5.drv" : "escp24.drv");
    std::strcpy(einstellungen.dateiname, datei);
    setze(auftrag.eanst, 4);
    setze(auftrag.eananfangst, 12345);
    setze(auftrag.etizahlst, seite ? 2 : 3);  // as many as a row of each printer holds
    std::vector<std::uint16_t> k = std::move(wahl), rest = browser(b);
    k.insert(k.end(), rest.begin(), rest.end());
    k.push_back(TASTE_BILD_AB);
    tasten(std::move(k));
    lauf([] {
        drucker_oeffnen();
        barcode();
        closeprinter();
    });
}

}  // namespace fuzz
