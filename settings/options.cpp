// The options file "druck.opt": two name fields of 64 bytes, nine single
// bytes, fifteen values of six characters, in the DOS text convention (every
// byte 10 stands in the file as 13 10).
#include "frame/dateifehler.h"
#include "frame/frame.h"
#include "platform/files.h"
#include "settings/gespeichert.h"
#include "settings/settings.h"

static const char optionsdatei[] = "druck.opt";

Einstellungen einstellungen = {"", "", 0, 0, schnittstelle_com1, "", "", ""};

// Reads bytes as a DOS text stream: the pair 13 10 comes back as one 10.
// `ende` is set once the file ended before a value was read whole.
typedef struct Textleser {
    FILE* f;
    int ende;
    int zurueck;  // the byte read after a 13 that was no 10, or EOF (held here, not by ungetc)
} Textleser;

static int textleser_naechstes(Textleser* l) {
    int c = l->zurueck;
    if (c == EOF)
        c = fgetc(l->f);
    else
        l->zurueck = EOF;
    if (c == EOF) l->ende = 1;
    if (c == 13) {
        int d = fgetc(l->f);
        if (d == 10) return 10;
        l->zurueck = d;
    }
    return c;
}

// At most `hoechstens` bytes, ending after a byte 10; 0 when none was left.
static int textleser_stueck(Textleser* l, char* ziel, int hoechstens) {
    int n = 0;
    while (n < hoechstens) {
        int c = textleser_naechstes(l);
        if (c == EOF) break;
        ziel[n++] = (char)c;
        if (c == 10) break;
    }
    ziel[n] = '\0';
    return n > 0;
}

// The one-byte values in file order: the settings' three, then the colours;
// the six-character values: the job's texts up to the article number, the
// ASCII layout, the job's currency. felder_sammeln() takes the other folders'
// parts from their tables.
enum { eigene_zahl = 3, einzelwert_zahl = eigene_zahl + farben_gespeichert_zahl };
enum { vor_der_lage = auftrag_gespeichert_zahl - 1, textwert_zahl = auftrag_gespeichert_zahl + ascii_gespeichert_zahl };
static int16* einzelwerte[einzelwert_zahl] = {&einstellungen.drucker, &einstellungen.etikett, &einstellungen.schnittstelle};
static char* textwerte[textwert_zahl];

static void felder_sammeln(void) {
    memcpy(einzelwerte + eigene_zahl, farben_gespeichert, sizeof farben_gespeichert);
    memcpy(textwerte, auftrag_gespeichert, vor_der_lage * sizeof textwerte[0]);
    memcpy(textwerte + vor_der_lage, ascii_gespeichert, sizeof ascii_gespeichert);
    textwerte[textwert_zahl - 1] = auftrag_gespeichert[vor_der_lage];
}

// True when the field held a name as the layout has it: ended by a zero byte.
static int namensfeld_lesen(Textleser* leser, char* ziel, int raum) {
    char feld[65];
    textleser_stueck(leser, feld, 64);
    kopiere_text(ziel, feld, raum - 1);
    return strlen(feld) < 64;
}

// The highest value of each one-byte value, in file order (all from 0).
static const int16 hoechstwerte[einzelwert_zahl] = {99, 3, schnittstelle_zahl - 1, 7, 7, 7, 7, 7, 15};

static int in_bereichen(void) {
    int i;
    for (i = 0; i < einzelwert_zahl; ++i)
        if (*einzelwerte[i] < 0 || *einzelwerte[i] > hoechstwerte[i]) return 0;
    return 1;
}

// A name with control bytes is no path anybody wrote: it is dropped rather
// than shown as glyphs.
static int lesbar(const char* name) {
    const unsigned char* c;
    for (c = (const unsigned char*)name; *c; ++c)
        if (*c < 32 || *c == 127) return 0;
    return 1;
}

static int beschaedigt = 0;

// The file's layout: two name fields, the one-byte values, the six-character values.
enum { namensfeld = 64, textwert_laenge = 6, bildlaenge = 2 * namensfeld + einzelwert_zahl + textwert_zahl * textwert_laenge };

// Writes bytes as a DOS text stream.
static int text_schreiben(FILE* f, const char* daten, int n) {
    int i;
    for (i = 0; i < n; ++i) {
        if (daten[i] == 10 && fputc(13, f) == EOF) return 0;
        if (fputc((unsigned char)daten[i], f) == EOF) return 0;
    }
    return 1;
}

// The file's image: every field at its offset, names padded with zero
// bytes, the six-character values with blanks.
static void inhalt(char* bild) {
    size_t pfadlaenge = strlen(einstellungen.path);
    char* stelle = bild + 2 * namensfeld;
    int i, k;
    felder_sammeln();
    auftrag_zum_speichern();
    memset(bild, 0, 2 * namensfeld);
    memcpy(bild, einstellungen.druckerdatei, strlen(einstellungen.druckerdatei));
    // The data path of a run is its working directory, so a stored path is
    // never read back; one that does not fit is left out rather than cut.
    if ((int32)pfadlaenge <= namensfeld - 1) memcpy(bild + namensfeld, einstellungen.path, pfadlaenge);
    for (i = 0; i < einzelwert_zahl; ++i) *stelle++ = (char)(*einzelwerte[i] & 0xFF);
    for (i = 0; i < textwert_zahl; ++i) {
        const char* text = textwerte[i];
        for (k = 0; k < textwert_laenge; ++k) *stelle++ = (char)(k < (int)strlen(text) ? text[k] : ' ');
    }
}

int optload(void) {
    Textleser leser;
    int name_gut, i;
    FILE* f = datei_oeffnen(optionsdatei, "rb");
    if (!f) {
        // A FIFO of that name would hold the start for ever.
        if (datei_existiert(optionsdatei) && !datei_ist_datei(optionsdatei))
            zeile(20, 25, "Die Option-Datei ist keine normale Datei !", farbwerte()->bhg);
        else
            zeile(13, 25, "Fehler beim Öffnen der Option-Datei !", farbwerte()->bhg);
        return 0;
    }
    felder_sammeln();
    leser.f = f;
    leser.ende = 0;
    leser.zurueck = EOF;
    name_gut = namensfeld_lesen(&leser, einstellungen.druckerdatei, sizeof einstellungen.druckerdatei) && lesbar(einstellungen.druckerdatei);
    if (!name_gut) einstellungen.druckerdatei[0] = '\0';
    namensfeld_lesen(&leser, einstellungen.path, PFADRAUM);
    for (i = 0; i < einzelwert_zahl; ++i) {
        int c = textleser_naechstes(&leser);
        *einzelwerte[i] = (int16)(c == EOF ? -1 : c);
    }
    for (i = 0; i < textwert_zahl; ++i) {
        char wert[textwert_laenge + 1];
        if (textleser_stueck(&leser, wert, textwert_laenge)) strcpy(textwerte[i], wert);
    }
    fclose(f);
    auftrag_geladen();
    beschaedigt = !name_gut || leser.ende || !in_bereichen();
    if (farben_lesbar_machen()) beschaedigt = 1;
    return 1;
}

void optionen_melden(void) {
    if (beschaedigt) meldung(13, "Option-Datei unvollständig oder beschädigt !");
    beschaedigt = 0;
}

// The options file's image (bildlaenge bytes) into `f`.
static int bild_schreiben(FILE* f, void* kontext) { return text_schreiben(f, (const char*)kontext, bildlaenge); }

void optsave(void) {
    static char bild[bildlaenge];
    char text[81];
    int gut, fehler = dateifehler_keiner;
    // The rename below could replace a file that may not be written.
    if (datei_existiert(optionsdatei) && !datei_les_und_schreibbar(optionsdatei)) {
        meldung(11, "Die Option-Datei ist schreibgeschützt - nichts gespeichert !");
        return;
    }
    // A new file would leave the file's other names with the old settings.
    if (datei_hat_weitere_namen(optionsdatei)) {
        meldung(14, "Die Option-Datei hat harte Links - nicht gespeichert !");
        return;
    }
    inhalt(bild);
    gut = datei_sicher_schreiben(optionsdatei, bild_schreiben, bild, &fehler);
    if (!gut) {
        fehlschlag_text(text, (int)sizeof text, "Nicht gespeichert: ", dateifehler_grund(fehler));
        zeile(13, 25, text, farbwerte()->bhg);
        warten();
        lz();
    } else {
        meldung(31, "Optionen gespeichert");
    }
}

