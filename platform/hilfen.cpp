// Texts and numbers into fixed buffers; the division of the core.
#include "platform/cbib.h"

#include "platform/hilfen.h"

// The size of a number of 32 bits: digits, sign, NUL.
enum { zahlraum = 12 };

int32 teile32(int32 a, int32 b) {
    uint32 ua, ub, q;
    ua = a < 0 ? 0 - (uint32)a : (uint32)a;
    ub = b < 0 ? 0 - (uint32)b : (uint32)b;
    q = ua / ub;
    return (a < 0) != (b < 0) ? (int32)(0 - q) : (int32)q;
}

int32 rest32(int32 a, int32 b) { return a - teile32(a, b) * b; }

int zahl_text_nullen(char* ziel, int32 wert, int stellen) {
    char t[zahlraum];
    int n, i, vorne;
    uint32 v;
    n = 0;
    v = wert < 0 ? 0 - (uint32)wert : (uint32)wert;
    do {
        t[n++] = (char)('0' + (int)(v % 10));
        v /= 10;
    } while (v != 0);
    vorne = wert < 0 ? 1 : 0;
    i = 0;
    if (vorne) ziel[i++] = '-';
    while (i + n < stellen && i + n < zahlraum - 1) ziel[i++] = '0';
    while (n > 0) ziel[i++] = t[--n];
    ziel[i] = '\0';
    return i;
}

int zahl_text(char* ziel, int32 wert) { return zahl_text_nullen(ziel, wert, 0); }

void kopiere_text(char* ziel, const char* quelle, int laenge) {
    int i;
    for (i = 0; i < laenge && quelle[i]; ++i) ziel[i] = quelle[i];
    ziel[i] = '\0';
}

void text_anhaengen(char* ziel, int raum, const char* quelle) {
    int i, k;
    for (i = 0; i < raum - 1 && ziel[i]; ++i) {
    }
    for (k = 0; i < raum - 1 && quelle[k]; ++k) ziel[i++] = quelle[k];
    if (raum > 0) ziel[i] = '\0';
}

int laenge_bis(const char* text, int zeichen) {
    int n = 0;
    while (text[n] && text[n] != zeichen) ++n;
    return n;
}

char* letztes_zeichen(const char* text, int zeichen) {
    const char* letztes = NULL;
    for (; *text; ++text)
        if (*text == zeichen) letztes = text;
    return (char*)letztes;
}

void text_einsetzen(char* ziel, int raum, const char* muster, const char* einsatz) {
    const char* stelle = muster;
    int vorn;
    if (raum < 1) return;
    // The first "%s", found without the library's strstr.
    for (;;) {
        stelle += laenge_bis(stelle, '%');
        if (!*stelle || stelle[1] == 's') break;
        ++stelle;
    }
    if (!*stelle) {
        kopiere_text(ziel, muster, raum - 1);
        return;
    }
    vorn = (int)(stelle - muster);
    kopiere_text(ziel, muster, vorn < raum - 1 ? vorn : raum - 1);
    text_anhaengen(ziel, raum, einsatz);
    text_anhaengen(ziel, raum, stelle + 2);
}

void prozent_anfangen(Prozent* p) { p->zuletzt = -1; }

int prozent_geaendert(Prozent* p, dateipos getan, dateipos alle) {
    int jetzt;
    if (alle <= 0)
        jetzt = 100;
    else if (getan <= DATEIPOS_GROESSTE / 100)
        jetzt = (int)(getan * 100 / alle);
    else  // only where 32 bits hold the offsets: the product would not fit
        jetzt = (int)(getan / (alle / 100));
    if (jetzt == p->zuletzt) return 0;
    p->zuletzt = jetzt;
    return 1;
}

dateipos prozent_naechstes(const Prozent* p, dateipos alle) {
    // The first `getan` of the next per cent where every product fits;
    // beyond, every `getan` is asked.
    if (alle > DATEIPOS_GROESSTE / 101) return 0;
    return ((dateipos)(p->zuletzt + 1) * alle + 99) / 100;
}
