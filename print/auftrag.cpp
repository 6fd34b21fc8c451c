// The job's start values and its part of the options file.
#include "frame/frame.h"
#include "print/print.h"
#include "print/reihe.h"
#include "settings/gespeichert.h"

// Pointers into `auftrag` itself, not copies; the lane count is listed as its text `etizahlst`.
char* const auftrag_gespeichert[auftrag_gespeichert_zahl] = {auftrag.eanst,    auftrag.eananfangst, auftrag.firma,
                                                             auftrag.etizahlst, auftrag.mengest,     auftrag.artpreis,
                                                             auftrag.artnummer, auftrag.waest};

void auftrag_anfangen(void) {
    strcpy(auftrag.mengest, "000000");
    strcpy(auftrag.artpreis, "000.00");
    strcpy(auftrag.artnummer, "XXXXXX");
    strcpy(auftrag.waest, "XXXXXX");
    auftrag.firma[0] = auftrag.artmenge[0] = '\0';
    auftrag.ean[0] = 0;
    // Lanes waiting in the row: etiketten_einreihen prints when this equals `etizahl`, so a
    // leftover count would shift or miss that moment.
    auftrag.g = 0;
}

// etiketten_einreihen compares against the number, so it is derived again from the text.
void auftrag_geladen(void) { auftrag.etizahl = (int16)zahl(auftrag.etizahlst); }

void auftrag_zum_speichern(void) { preis_anbieten(); }
