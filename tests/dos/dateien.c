/* The file layer of the DOS platform (platform/dos_dateien.c) in DOSBox:
 * each call on prepared names, its answer a line of ERGEBNIS.TXT, which
 * tests/dos/dateien.sh compares with what DOS must give. Run in A:\PROBE
 * with A.TXT (5 bytes), B.DBF (read-only), C.TXT, A!B.TXT, A_B.TXT and the
 * folder SUB. */
#include "platform/cbib.h"

#include "platform/dos.h"
#include "platform/files.h"

static FILE* aus;

static void zeile(const char* was, int wert) { fprintf(aus, "%s %d\r\n", was, wert); }

/* Names DOS takes as they stand (1) and names it would cut (0). */
static const struct {
    const char* name;
    int ganz;
} namensfaelle[] = {
    {"ARTIKEL.TXT", 1},       {"ABCDEFGH.XYZ", 1},         {"ARTIKELKOPIE2.TXT", 0}, {"ARTIKEL.TEXT", 0},
    {"A.B.C", 0},             {"..\\PROBE\\A.TXT", 1}, {".", 1},                 {"C:\\VERZEICHNIS\\A.TXT", 0},
    {"C:\\PROBE\\SUB", 1}, {"A:ABCDEFGHI", 0},
};

int main(void) {
    char namen[8][NAMENRAUM];
    char text[PFADRAUM];
    int n, i;
    FILE* f;
    aus = fopen("C:\\ERGEBNIS.TXT", "wb");
    if (!aus) return 2;
    datei_arbeitsverzeichnis(text, PFADRAUM);
    fprintf(aus, "arbeitsverzeichnis %s\r\n", text);
    n = datei_suchen(text, "*.*  ", namen, 8);
    zeile("suchen_alle", n);
    n = datei_suchen(text, "*.DBF", namen, 8);
    zeile("suchen_dbf", n);
    for (i = 0; i < n; ++i) fprintf(aus, "gefunden %s\r\n", namen[i]);
    zeile("suchen_hoechstens_1", datei_suchen(text, "*.*", namen, 1));
    zeile("ist_datei_a", datei_ist_datei("A.TXT"));
    zeile("ist_datei_sub", datei_ist_datei("SUB"));
    zeile("ist_datei_nul", datei_ist_datei("NUL"));
    zeile("ist_verzeichnis_sub", datei_ist_verzeichnis("SUB"));
    zeile("ist_verzeichnis_wurzel", datei_ist_verzeichnis("C:\\"));
    zeile("existiert_nix", datei_existiert("NIX.TXT"));
    zeile("geraet_prn", dos_ist_geraet("PRN"));
    zeile("geraet_a", dos_ist_geraet("A.TXT"));
    zeile("laenge_a", (int)datei_laenge("A.TXT"));
    zeile("laenge_nix", (int)datei_laenge("NIX.TXT"));
    zeile("schreibbar_a", datei_les_und_schreibbar("A.TXT"));
    zeile("schreibbar_b", datei_les_und_schreibbar("B.DBF"));
    zeile("lesbar_b", datei_lesbar("B.DBF"));
    zeile("entfernen_b", datei_entfernen("B.DBF"));
    zeile("noch_da_b", datei_existiert("B.DBF"));
    zeile("entfernen_c", datei_entfernen("C.TXT"));
    zeile("noch_da_c", datei_existiert("C.TXT"));
    zeile("entfernen_sub", datei_entfernen("SUB"));
    zeile("ordner_da_sub", datei_ordner_da("SUB\\X.TXT"));
    zeile("ordner_da_nix", datei_ordner_da("NIX\\X.TXT"));
    zeile("ordner_da_wurzel", datei_ordner_da("C:\\X.TXT"));
    zeile("ordner_da_hier", datei_ordner_da("X.TXT"));
    zeile("gleich_a", datei_gleich("A.TXT", "A:\\PROBE\\a.txt"));
    zeile("gleich_ab", datei_gleich("A.TXT", "B.DBF"));
    f = datei_oeffnen("NUL", "rb");
    zeile("oeffnen_nul", f != NULL);
    f = datei_oeffnen("A.TXT", "rb");
    zeile("oeffnen_a", f != NULL);
    if (f) fclose(f);
    /* A name the C library would bend onto another file is not opened. */
    f = datei_oeffnen("A!B.TXT", "rb");
    zeile("oeffnen_ausrufezeichen", f != NULL);
    if (f) fclose(f);
    f = datei_oeffnen_wie("A!B.TXT", "rb");
    zeile("oeffnen_wie_ausrufezeichen", f != NULL);
    if (f) fclose(f);
    f = datei_oeffnen("A_B.TXT", "rb");
    zeile("oeffnen_unterstrich", f != NULL);
    if (f) fclose(f);
    for (i = 0; i < (int)(sizeof namensfaelle / sizeof namensfaelle[0]); ++i)
        if (datei_name_ungekuerzt(namensfaelle[i].name) != namensfaelle[i].ganz)
            fprintf(aus, "ungekuerzt %s falsch\r\n", namensfaelle[i].name);
    /* A drive that is not there is no folder. */
    zeile("laufwerk_q", datei_existiert("Q:\\"));
    zeile("laufwerk_q_ordner", datei_ordner_da("Q:\\X.TXT"));
    return fclose(aus) != 0;
}
