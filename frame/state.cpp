#include "frame/state.h"


int16 menu = 0;
int16 wahl = 1;
int16 s_gewaehlt = 0;
int16 s_neu = 0;
int16 keyab = 0;
int16 keya = 0;
int16 quer = 0;
int16 balkenzeile = 0;
int16 tab_eintraege = 0;
char tab[100][13];

int16 tc = 15, hg1 = 1, hg2 = 0, bhg = 7, bk = 3, bm = 5;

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
