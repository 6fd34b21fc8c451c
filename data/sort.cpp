// "sortieren": the user names a data file, chooses three keys and a direction,
// and the file is sorted by the joined key (see sort_kern.h for how).
#include "platform/cbib.h"
#include "platform/grenzen.h"

#include "data/csv.h"
#include "data/data.h"
#include "data/satz.h"
#include "data/sort_kern.h"
#include "frame/frame.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "settings/settings.h"


// The file query and the existence and access test; false when the command ends.
static int datei_waehlen(void) {
    dateiname_leeren();
    zeile(19, 25, "Bitte geben Sie den Dateinamen oder Suffix an !", farbwerte()->bhg);
    if (!abfrage(5, 8, frage_mit_liste)) {
        lz();
        return 0;
    }
    ueberpruef();
    return einstellung()->dateiname[0] != '\0';
}

// The length of chosen key field k: the entry of the lengths table that `wal`
// names; a number outside the table names no field.
static int16 schluessellaenge(int k) {
    int nummer = datenlage.wal[k];
    return nummer >= 1 && nummer <= feldzahl_max ? datenlage.dbflaenge[nummer - 1] : (int16)0;
}

// The direction box; gives 0 (descending), 1 (ascending), or -1 for Esc
// (which gives the sort up) and for anything else.
static int16 richtung_fragen(void) {
    static const char* const zeilen[4] = {"Sortierfolgen:     ", "(0) absteigend     ", "(1) aufsteigend    ",
                                          "Eingabe:    000000 "};
    char sfst[7];
    int32 sf;
    int16 i;
    box(30, 7, 50, 12, farbwerte()->bhg, 1);
    for (i = 0; i < 4; ++i) zeile(31, (int16)(8 + i), zeilen[i], farbwerte()->bhg);
    eingabe(47, 11, 43, 6);  // the cursor starts on column 48, the last cell of the number
    feld_lesen(43, 11, 6, sfst);
    // The box and its shadow go under the plain work area to their right.
    scr_kopiere(55, 7, 76, 13, 30, 7);
    if (auswahlwerte()->keya == (int16)TASTE_ESC) return -1;
    // Only 0 and 1 choose a direction; 65536 is no 0, as 16 bits would make it.
    sf = zahl(sfst);
    return sf == 0 || sf == 1 ? (int16)sf : (int16)-1;
}

// Step `schritt` of the sort (0 reading, 1 ordering, 2 writing) and its per
// cent on the status line.
static void schritt_zeigen(int schritt, int prozent) {
    static const char* const texte[] = {"Sortieren: Lesen ", "Sortieren: Ordnen ", "Sortieren: Schreiben "};
    char text[81];
    char zahl_dort[12];
    zahl_text(zahl_dort, (int32)prozent);
    kopiere_text(text, texte[schritt], sizeof text - 1);
    text_anhaengen(text, sizeof text, zahl_dort);
    text_anhaengen(text, sizeof text, " %");
    fortschritt(text);
}

// The user's choice handed to the sort kernel, or to the CSV sort.
static void sortieren_mit(const char* name, const Sortauftrag* a) {
    Sortergebnis e;
    if (datenart(name) == datenart_csv)
        csv_sortieren(name, a, &e);
    else
        sortiere(name, a, &e);
    if (e.ausgang == sortausgang_fehler)
        meldung_mittig(e.grund);
    else
        lz();
}

// A count or length in the 32 bits of the program's variables.
static int32 in_32_bit(dateipos n) { return (int32)(n < 2147483647L ? n : 2147483647L); }

void sortieren(void) {
    static char name[PFADRAUM];
    // The key parts lie where the fields do: the low 16 bits of their offsets.
    static int32* const anfaenge[3] = {&datenlage.nrpos, &datenlage.preispos, &datenlage.mengepos};
    Sortauftrag a;
    dateipos laenge;
    int dbase, gut, k;
    int16 sf;
    if (!datei_waehlen()) return;
    laenge = datei_laenge(einstellung()->dateiname);
    datenlage.sz = in_32_bit(laenge < 0 ? (dateipos)0 : laenge);
    // Only read through `dz`: the sorted records go into a new file.
    if (!dz_oeffnen(einstellung()->dateiname)) {
        meldung(25, "Datei kann nicht geöffnet werden !");
        return;
    }
    // The whole name is the file, blanks and all; the field list empties `dateiname`.
    kopiere_text(name, einstellung()->dateiname, PFADRAUM - 1);
    dbase = datenart(name) != datenart_ascii;
    gut = dbase ? headerlesen(zweck_sortieren) : ascii(zweck_sortieren);
    if (gut && !dbase) gut = ascii_laenge_pruefen();
    sortauftrag_anfangen(&a);
    a.bas = datenlage.bas;
    a.sl = datenlage.sl;
    a.anzahl = sort_satzzahl(dbase ? kopfzahl() : datenlage.sz, datenlage.bas, datenlage.sl, laenge);
    dz_schliessen();
    if (!gut || a.anzahl == 0) return;
    datenlage.sz = in_32_bit(a.anzahl);

    sf = richtung_fragen();
    if (sf != 0 && sf != 1) return;
    a.aufsteigend = sf == 1;
    for (k = 0; k < 3; ++k) {
        a.teile[k].pos = (int16)*anfaenge[k];
        a.teile[k].laenge = schluessellaenge(k);
    }
    a.fortschritt = schritt_zeigen;
    sortieren_mit(name, &a);
}
