#include "frame/state.h"


Auswahl auswahl = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, {""}};
Farben farben = {15, 1, 0, 7, 3, 5};

char eanst[13] = "            ";
char eananfangst[13] = "            ";
char firma[feldraum];
char etizahlst[13] = "            ";
char mengest[13];
char artpreis[feldraum];
char artnummer[feldraum];
char eins[13], zwei[13], drei[13], vier[13], fuenf[13], sechs[13], sieben[13];
char* const ascii_werte[7] = {eins, zwei, drei, vier, fuenf, sechs, sieben};
char waest[13];

int16 etizahl = 0;
int32 eananfang = 0;
char waehrung[13] = "            ";
int16 ean[13];

FILE* PRINTER = NULL;
FILE* ds = NULL;
char dateiname[PFADRAUM];
char ext[25];
char pathsik[PFADRAUM];

char artmenge[feldraum];
int16 menge = 0;
int16 rest = 0;
int16 g = 0;
int16 tean[10][13];
char tfirma[10][7];
char tartpreis[10][preisraum];
int16 s_schluss = 0;

Geometrie geometrie;
