// The reasons of a failed write, one table for every file the program writes.
#include "frame/dateifehler.h"

#include "platform/hilfen.h"
#include "platform/files.h"

typedef struct Schreibgrund {
    int fehler;
    const char* text;
} Schreibgrund;

// The errors of a write that a user can do something about.
static const Schreibgrund gruende[] = {
    {dateifehler_voll, "der Datenträger ist voll"},
    {dateifehler_quote, "der Speicherplatz des Benutzers ist erschöpft"},
    {dateifehler_kein_recht, "keine Schreibberechtigung im Verzeichnis"},
    {dateifehler_schreibschutz, "der Datenträger ist schreibgeschützt"},
    {dateifehler_zu_gross, "die Datei wird zu groß"},
    {dateifehler_weg, "die Datei oder ihr Verzeichnis ist verschwunden"},
    {dateifehler_ein_aus, "Schreibfehler auf dem Datenträger"},
};

const char* dateifehler_grund(int fehler) {
    int i;
    for (i = 0; i < ANZAHL(gruende); ++i)
        if (gruende[i].fehler == fehler) return gruende[i].text;
    return "Fehler beim Schreiben";
}

void fehlschlag_text(char* ziel, int raum, const char* anfang, const char* grund) {
    kopiere_text(ziel, anfang, raum - 1);
    text_anhaengen(ziel, raum, grund);
    text_anhaengen(ziel, raum, " !");
}
