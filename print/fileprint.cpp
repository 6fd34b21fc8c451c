// The print from a data file: a dBASE table or a fixed-width ASCII file, its
// three fields chosen, its records marked in the browser, every marked record
// printed in its quantity.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "barcode/barcode.h"
#include "barcode/code.h"
#include "data/data.h"
#include "data/satz.h"
#include "frame/frame.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "print/print.h"
#include "print/reihe.h"

enum { satzgrenze = 29999 };  // the records a job can list and print

static Marken marken;
static int16 zmax;

// What the pass over the records found besides the labels.
struct Durchlauf {
    int32 etiketten = 0;       // labels handed over, counted in full (etiges wraps at 16 bits)
    int32 uebersprungen = 0;   // records whose numbers or quantity do not fit
    bool grenze = false;       // stopped at the record limit with records left
};

static void dateien_schliessen() {
    if (ds) std::fclose(ds);
    ds = nullptr;
    if (dz && std::fclose(dz) != 0) {
        zeile(20, 25, "Fehler beim Schließen der Eingabe-Datei"_cp, bhg);
        warten();
    }
    dz = nullptr;
}

static bool eingabe_oeffnen() {
    // Only a regular file: a directory holds no records, a FIFO would wait.
    dz = datei_oeffnen(dateiname, "rb");
    if (dz) return true;
    lz();
    zeile(20, 25, "Fehler beim Öffnen der Eingabe-Datei"_cp, bhg);
    warten();
    s_gewaehlt = 2;
    return false;
}

// The whole name's third character from the end tells a table from an ASCII
// file. True for a table.
static bool felder_bestimmen() {
    suffix = static_cast<int16>(std::strlen(dateiname));
    const bool tabelle = ist_dbase(dateiname);
    if (tabelle)
        headerlesen(1);
    else
        ascii(0);
    return tabelle;
}

// A layout that cannot describe records ends the job without a word.
static bool layout_brauchbar() {
    int16 laenge = wal[0] >= 1 && wal[0] <= feldzahl_max ? dbflaenge[wal[0] - 1] : 0;
    return sl >= 1 && laenge >= 1 && nrpos >= 0;
}

// A file without records says so, rather than open an empty browser.
static bool saetze_da() {
    dz_messen();
    if (satz_da(basis)) return true;
    const char* text = "Die Datei enthält keine Sätze !"_cp;
    meldung(static_cast<int16>((80 - static_cast<int>(std::strlen(text))) / 2 + 1), text);
    return false;
}

// One marked record: its fields, its code, its labels.
// A quantity or article number that is no number, or a quantity beyond
// 16 bits or below 0, skips the record as numbers that do not fit the code
// do; a quantity of 0 (or blanks) asks for no labels and is no fault.
static void satz_drucken(dateipos offset, Durchlauf& d) {
    felder_lesen(offset, artnummer, artpreis, artmenge);
    const int32 wert = zahl(artmenge);
    if (!nur_ziffern(artmenge) || !menge_passt(wert)) {
        ++d.uebersprungen;
        return;
    }
    menge = static_cast<int16>(wert);
    umrech();
    if (menge == 0) return;
    if (!nur_ziffern(artnummer) || !nummern_passen()) {
        ++d.uebersprungen;
        return;
    }
    d.etiketten += menge;
    etiges = static_cast<int16>(etiges + menge);
    drucken();
}

// The records done of the job's records, on the status line. Esc is left to
// the dispatcher, which ends the job after the record it is printing.
static void fortschritt_zeigen(int16 getan, dateipos alle, Prozent& p) {
    if (!prozent_geaendert(&p, getan, alle)) return;
    char text[81];
    std::snprintf(text, sizeof text, "Gedruckt: %d von %lld Sätzen - Abbruch mit Esc"_cp, getan,
                  static_cast<long long>(alle));
    fortschritt(text);
}

// The records of the job: those the file holds, up to the limit.
static dateipos saetze_im_auftrag() {
    dateipos in_datei = sl > 0 && dz_laenge() > basis ? (dz_laenge() - basis) / sl : 0;
    return std::min<dateipos>(in_datei, zmax);
}

static void saetze_drucken(Durchlauf& d) {
    dateipos offset = basis;
    s_eof = 0;
    Prozent p;
    prozent_anfangen(&p);
    const dateipos alle = saetze_im_auftrag();
    for (int16 k = 1;; ++k) {
        fortschritt_zeigen(static_cast<int16>(k - 1), alle, p);
        if (ist_markiert(&marken, k - 1)) {
            satz_drucken(offset, d);
            if (s_eof == dateiende_zeichen) {  // Esc while the labels went out
                druckabbruch();
                return;
            }
        }
        offset += sl;
        if (!satz_da(offset)) {
            s_eof = dateiende_zeichen;
            return;
        }
        if (k == zmax) {
            d.grenze = true;  // the limit, and a record after it
            return;
        }
    }
}

static void drucken_aus_datei(Durchlauf& d) {
    vorarbeit();
    if (!eingaben_moeglich(false) || !druck_moeglich()) return;
    dz_messen();
    saetze_drucken(d);
    rest = static_cast<int16>(d.etiketten % etizahl);
    if (etizahl > 1 && rest > 0) nachdruck();
}

// The last message stays on the status line until the next command.
static void hinweis(const char* text) {
    lz();
    zeile(static_cast<int16>((80 - static_cast<int>(std::strlen(text))) / 2 + 1), 25, text, bhg);
    warten();
}

static void ende_melden(const Durchlauf& d) {
    char text[81];
    if (d.uebersprungen > 0) {
        std::snprintf(text, sizeof text, "Übersprungene Sätze (Nummer oder Menge unbrauchbar): %ld"_cp,
                      static_cast<long>(d.uebersprungen));
        hinweis(text);
    }
    if (d.grenze) {
        std::snprintf(text, sizeof text, "Nur die ersten %d Sätze gedruckt: die Datei hat mehr !"_cp, satzgrenze);
        hinweis(text);
    }
}

void barcode() {
    etiges = 0;
    s_eof = 0;
    druckerpruef();
    if (s_gewaehlt == 2) return;
    ddateioeffnen();
    if (!ds) return;
    if (!treiber_pruefen(ds)) {
        dateien_schliessen();
        return;
    }
    if (!eingabe_oeffnen()) {
        dateien_schliessen();
        return;
    }
    const bool tabelle = felder_bestimmen();
    // An ASCII file must be whole records of its layout; a table says its own.
    if (s_gewaehlt == 2 || !layout_brauchbar() || !(tabelle || ascii_laenge_pruefen()) || !saetze_da()) {
        dateien_schliessen();
        return;
    }
    marken_alle(&marken, 1);
    zmax = satzgrenze;
    zeile(5, 25, "Mit BILD-AUF und BILD-AB blättern, mit RETURN-Taste wählen !"_cp, bhg);
    listen(&marken, &zmax);
    direkt2();
    Durchlauf d;
    if (ean[0] != 0 && eananfang != 0 && s_gewaehlt != 2 && zmax > 0) drucken_aus_datei(d);
    dateien_schliessen();
    lz();
    ende_melden(d);
}

