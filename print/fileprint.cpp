// The print from a data file: a dBASE table or a fixed-width ASCII file, its
// three fields chosen, its records marked in the browser, every marked record
// printed in its quantity.
#include "platform/cbib.h"

#include "barcode/barcode.h"
#include "barcode/code.h"
#include "data/data.h"
#include "data/satz.h"
#include "frame/frame.h"
#include "platform/files.h"
#include "print/print.h"
#include "print/reihe.h"
#include "print/ausgabe.h"
#include "settings/settings.h"

enum { satzgrenze = 29999 };  // the records a job can list and print

static Marken marken;
static int zmax;  // the records the job may list and print

// What the pass over the records found besides the labels.
typedef struct Durchlauf {
    int32 etiketten;       // labels handed over
    int32 uebersprungen;   // records whose numbers or quantity do not fit
    int grenze;            // stopped at the record limit with records left
} Durchlauf;

static void dateien_schliessen(void) {
    seite_schliessen();
    ddatei_schliessen();
    if (dz_schliessen() != 0) {
        zeile(20, 25, "Fehler beim Schließen der Eingabe-Datei", farbwerte()->bhg);
        warten();
    }
}

static int eingabe_oeffnen(void) {
    // Only a regular file: a directory holds no records, a FIFO would wait.
    if (dz_oeffnen(einstellung()->dateiname)) return 1;
    lz();
    zeile(20, 25, "Fehler beim Öffnen der Eingabe-Datei", farbwerte()->bhg);
    warten();
    return 0;
}

// The three fields chosen from the table or CSV file (`tabelle`) or given by
// the layout of an ASCII file; false when the user or the file gave none.
static int felder_bestimmen(int ist_tabelle) {
    return ist_tabelle ? headerlesen(zweck_drucken) : ascii(zweck_drucken);
}

// A layout that cannot describe records ends the job without a word.
static int layout_brauchbar(void) {
    int16 laenge = daten_lage()->wal[0] >= 1 && daten_lage()->wal[0] <= feldzahl_max ?
                       daten_lage()->dbflaenge[daten_lage()->wal[0] - 1] : (int16)0;
    return daten_lage()->sl >= 1 && laenge >= 1 && daten_lage()->nrpos >= 0;
}

// A file without records says so, rather than open an empty browser.
static int saetze_da(void) {
    dz_messen();
    if (satz_da(daten_lage()->basis)) return 1;
    meldung_mittig("Die Datei enthält keine Sätze !");
    return 0;
}

// One marked record: its fields, its code, its labels.
// A quantity or article number that is no number, or a quantity beyond
// 16 bits or below 0, skips the record as numbers that do not fit the code
// do, and so do a CSV record with more fields than its file names and a
// price longer than the label has room for; a quantity of 0 (or blanks)
// asks for no labels and is no fault.
static void satz_drucken(Druckauftrag* a, const Geometrie* geo, dateipos offset, Durchlauf* d) {
    int32 wert;
    felder_lesen(offset, a->artnummer, a->artpreis, a->artmenge);
    wert = zahl(a->artmenge);
    if (daten_lage()->unbrauchbar || !nur_ziffern(a->artmenge) || !menge_passt(wert)) {
        ++d->uebersprungen;
        return;
    }
    a->menge = (int16)wert;
    umrech(a->eananfang, a->artnummer, a->ean);
    if (a->menge == 0) return;
    if (!nur_ziffern(a->artnummer) || nummernfehler(a->ean[0], a->eananfang, a->artnummer) != nummern_gut ||
        !preis_einpassen(a, geo)) {
        ++d->uebersprungen;
        return;
    }
    d->etiketten += a->menge;
    // The information field follows with the progress: drawn for every
    // record, it would cost more than the record's labels.
    info_artikel_merken(a->artnummer, a->artmenge, a->artpreis);
    etiketten_einreihen(a, geo);
}

// The records done of the job's records, on the status line. Esc is left to
// the dispatcher, which ends the job after the record it is printing.
// `alle` is at most the record limit.
static void fortschritt_zeigen(int getan, dateipos alle, Prozent* prozent) {
    char text[81];
    char zahl_dort[12];
    if (!prozent_geaendert(prozent, (dateipos)getan, alle)) return;
    info_artikel_zeigen();
    zahl_text(zahl_dort, (int32)getan);
    kopiere_text(text, "Gedruckt: ", sizeof text - 1);
    text_anhaengen(text, sizeof text, zahl_dort);
    zahl_text(zahl_dort, (int32)alle);
    text_anhaengen(text, sizeof text, " von ");
    text_anhaengen(text, sizeof text, zahl_dort);
    text_anhaengen(text, sizeof text, " Sätzen - Abbruch mit Esc");
    fortschritt(text);
}

// The records of the job: those the file holds (a table's and a CSV file's
// count, which the file holds whole), up to the limit.
static dateipos saetze_im_auftrag(void) {
    dateipos in_datei = kopfzahl();
    if (in_datei < 0) in_datei = daten_lage()->sl > 0 && dz_laenge() > daten_lage()->basis ? (dz_laenge() - daten_lage()->basis) / daten_lage()->sl : 0;  // both not negative
    return in_datei < zmax ? in_datei : zmax;
}

static void saetze_drucken(Druckauftrag* a, const Geometrie* geo, Durchlauf* d) {
    dateipos offset = daten_lage()->basis;
    dateipos alle;
    Prozent prozent;
    int k;
    ausgabe.druck_angehalten = 0;
    prozent_anfangen(&prozent);
    alle = saetze_im_auftrag();
    for (k = 1;; ++k) {
        fortschritt_zeigen(k - 1, alle, &prozent);
        if (ist_markiert(&marken, (int32)(k - 1))) {
            satz_drucken(a, geo, offset, d);
            if (ausgabe.druck_angehalten) {  // Esc while the labels went out
                druckabbruch();
                return;
            }
        }
        offset += daten_lage()->sl;
        if (!satz_da(offset)) return;
        if (k == zmax) {
            d->grenze = 1;  // the limit, and a record after it
            return;
        }
    }
}

// The job `auftrag` that the settings screen filled, with the records'
// articles, handed down to the checks, the records and the last row.
static void drucken_aus_datei(Durchlauf* d) {
    const Geometrie* geo = druckgeometrie(einstellung()->etikett, auftrag.etizahl);
    if (!eingaben_moeglich(&auftrag, 0) || !druck_moeglich(&auftrag, geo)) return;
    dz_messen();
    saetze_drucken(&auftrag, geo, d);
    info_artikel_zeigen();  // the last record handed over
    auftrag.rest = (int16)rest32(d->etiketten, (int32)auftrag.etizahl);  // etiketten is not negative
    if (auftrag.etizahl > 1 && auftrag.rest > 0) nachdruck(&auftrag, geo);
}

// A count of the job with its text, when there is something to count.
static void zahl_melden(const char* anfang, int32 zahl) {
    char text[81];
    char zahl_dort[12];
    if (zahl <= 0) return;
    zahl_text(zahl_dort, zahl);
    kopiere_text(text, anfang, sizeof text - 1);
    text_anhaengen(text, sizeof text, zahl_dort);
    hinweis_mittig(text);
}

// The last message stays on the status line until the next command.
static void ende_melden(const Durchlauf* d) {
    zahl_melden("Übersprungene Sätze (Nummer oder Menge unbrauchbar, Preis zu lang): ", d->uebersprungen);
    zahl_melden("Zeichen ohne Entsprechung ersetzt: ", daten_lage()->ersetzte_zeichen);
    // The number is satzgrenze.
    if (d->grenze) hinweis_mittig("Nur die ersten 29999 Sätze gedruckt: die Datei hat mehr !");
}

void barcode(void) {
    Durchlauf d;
    int ist_tabelle, genommen;
    if (!druckerpruef(einstellung()->schnittstelle) || !ddateioeffnen()) return;
    if (!treiber_pruefen(ddatei_werte()->ds)) {
        dateien_schliessen();
        return;
    }
    if (!eingabe_oeffnen()) {
        dateien_schliessen();
        return;
    }
    // The name tells a CSV file (".csv") or a table (its third character from
    // the end) from an ASCII file.
    ist_tabelle = datenart(einstellung()->dateiname) != datenart_ascii;
    // An ASCII file must be whole records of its layout; a table says its own.
    if (!felder_bestimmen(ist_tabelle) || !layout_brauchbar() || !(ist_tabelle || ascii_laenge_pruefen()) || !saetze_da()) {
        dateien_schliessen();
        return;
    }
    zmax = satzgrenze;
#if CSV_OHNE_GRENZE
    // A CSV file is printed whole: the reader counted every record.
    if (daten_lage()->csv) zmax = (int)kopfzahl();
    if (!marken_raum(&marken, (int32)zmax)) {
        meldung_mittig("Zu wenig Speicher für die Sätze der Datei !");
        dateien_schliessen();
        return;
    }
#endif
    marken_alle(&marken, 1);
    zeile(5, 25, "Mit BILD-AUF und BILD-AB blättern, mit RETURN-Taste wählen !", farbwerte()->bhg);
    listen(&marken, &zmax);
    genommen = direkt2();
    d.etiketten = 0;
    d.uebersprungen = 0;
    d.grenze = 0;
    // The characters replaced in the records printed, not in those the browser showed.
    ersetzte_zeichen_vergessen();
    if (auftrag.ean[0] != 0 && auftrag.eananfang != 0 && genommen && zmax > 0) drucken_aus_datei(&d);
    dateien_schliessen();
    // The output whole and in place, or its fault reported, before the end
    // of the job is: a stop during the closing messages loses nothing.
    closeprinter();
    lz();
    ende_melden(&d);
}
