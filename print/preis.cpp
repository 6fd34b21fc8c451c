// The price on the label: how much of the header line it has, and how a
// record's price is placed there. A price is printed whole or not at all.
#include "barcode/barcode.h"
#include "barcode/treiber.h"
#include "frame/frame.h"
#include "print/reihe.h"
#include "settings/settings.h"
#include "print/print.h"

enum { preis_ueblich = 6 };  // the width of the sample prices, "  3.95"

int preis_zeichen(const Druckauftrag* a, const Geometrie* geo) {
    const Etikettblock* b = &geo->block;
    int teilung = b->textteilung, zeichen, text = (int)strlen(a->firma);
    // A page printer's pitch number is characters per inch; beyond 25 it
    // would pass 16 bits below.
    if (teilung == 0 && druckerart() == druckerart_seite && b->ab <= 25) teilung = 10 * b->ab;
    if (teilung <= 0) return preis_ueblich;
    // The text of the label (at most six), a blank, the currency and a
    // blank come first. 107 mm at 255 characters per ten inches still fit
    // 16 bits.
    if (text > 6) text = 6;
    // The width in whole millimetres, as the size's name gives it (" 89,0 *
    // 23,4": every size is a whole number of them).
    zeichen = (int)zahl(eti[geo->etikett]) * teilung / 254 - text - (int)strlen(a->waehrung) - 2;
    if (zeichen < 0) return 0;
    return zeichen < preisraum - 1 ? zeichen : preisraum - 1;
}

int preis_einpassen(Druckauftrag* a, const Geometrie* geo) {
    char t[preisraum];
    const char* wert = a->artpreis;
    int raum = preis_zeichen(a, geo), n, vor;
    while (*wert == ' ') ++wert;
    n = (int)strlen(wert);
    while (n > 0 && wert[n - 1] == ' ') --n;
    if (n > raum) return 0;
    vor = (raum < preis_ueblich ? raum : preis_ueblich) - n;
    if (vor < 0) vor = 0;
    memset(t, ' ', (size_t)vor);
    kopiere_text(t + vor, wert, n);
    strcpy(a->artpreis, t);
    return 1;
}

void preis_anbieten(void) {
    if (strlen(auftrag.artpreis) > preis_ueblich) auftrag.artpreis[0] = '\0';
}

int preis_moeglich(const Druckauftrag* a, const Geometrie* geo) {
    if ((int)strlen(a->artpreis) <= preis_zeichen(a, geo)) return 1;
    return ablehnen("Preis: zu lang für diese Etikettengröße !");
}
