// Code pages turned into code page 437: two tables for the single-byte code
// pages, and for UTF-8 the code points of the upper half of code page 437.
#include "data/codepage.h"

// Bytes 128 to 255 of code page 850 and of Windows-1252 as code page 437;
// what 437 lacks (and the bytes 1252 leaves undefined) is the substitute.
static const unsigned char von850[128] = {
    128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143,
    144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154,  63, 156,  63,  63, 159,
    160, 161, 162, 163, 164, 165, 166, 167, 168,  63, 170, 171, 172, 173, 174, 175,
    176, 177, 178, 179, 180,  63,  63,  63,  63, 185, 186, 187, 188, 155, 157, 191,
    192, 193, 194, 195, 196, 197,  63,  63, 200, 201, 202, 203, 204, 205, 206,  63,
     63,  63,  63,  63,  63,  63,  63,  63,  63, 217, 218, 219, 220,  63,  63, 223,
     63, 225,  63,  63,  63,  63, 230,  63,  63,  63,  63,  63,  63,  63,  63,  63,
     63, 241,  63,  63,  63,  63, 246,  63, 248,  63, 250,  63,  63, 253, 254, 255};
static const unsigned char von1252[128] = {
     63,  63,  63, 159,  63,  63,  63,  63,  63,  63,  63,  63,  63,  63,  63,  63,
     63,  63,  63,  63,  63,  63,  63,  63,  63,  63,  63,  63,  63,  63,  63,  63,
    255, 173, 155, 156,  63, 157,  63,  63,  63,  63, 166, 174, 170,  63,  63,  63,
    248, 241, 253,  63,  63, 230,  63, 250,  63,  63, 167, 175, 172, 171,  63, 168,
     63,  63,  63,  63, 142, 143, 146, 128,  63, 144,  63,  63,  63,  63,  63,  63,
     63, 165,  63,  63,  63,  63, 153,  63,  63,  63,  63,  63, 154,  63,  63, 225,
    133, 160, 131,  63, 132, 134, 145, 135, 138, 130, 136, 137, 141, 161, 140, 139,
     63, 164, 149, 162, 147,  63, 148, 246,  63, 151, 163, 150, 129,  63,  63, 152};

// The code points of bytes 128 to 255 of code page 437.
static const uint16 obere437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// What each byte from 128 on says in a text. A German letter (äöüÄÖÜß and
// é) of Windows-1252, or its euro sign, counts two for it: in the DOS code
// pages these bytes draw boxes and Greek letters, which article texts hardly
// hold. One of the DOS code pages counts one against: in Windows-1252 some of
// them are the quotes and signs of German text („ ” ™). A letter that only
// code page 850 has (437 draws a box or a Greek letter there) marks 850.
enum { stimme_dos = 0, stimme_keine = 1, stimme_1252 = 3, nur_850 = 4 };
static const unsigned char probe_art[128] = {
    3, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1,  // 80
    1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 4, 1, 4, 1, 1,  // 90
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // A0
    1, 1, 1, 1, 1, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1,  // B0
    1, 1, 1, 1, 3, 1, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1,  // C0
    4, 4, 4, 4, 4, 4, 3, 4, 4, 1, 1, 1, 3, 1, 4, 3,  // D0
    4, 0, 4, 4, 3, 4, 1, 4, 4, 3, 4, 4, 4, 4, 1, 1,  // E0
    1, 1, 1, 1, 1, 1, 3, 1, 1, 1, 1, 1, 3, 1, 1, 1,  // F0
};

int zeichensatz_von_sprachbyte(int sprachbyte) {
    if (sprachbyte == 0x02) return zeichensatz_850;
    if (sprachbyte == 0x03 || sprachbyte == 0x57) return zeichensatz_1252;
    return zeichensatz_437;
}

// The code page 437 byte of a code point, or the substitute.
static int zeichen437(uint16 c) {
    int i;
    if (c < 128) return (int)c;
    for (i = 0; i < 128; ++i)
        if (obere437[i] == c) return 128 + i;
    return ersatzzeichen;
}

enum { utf8_mehr, utf8_fertig, utf8_falsch, utf8_abgebrochen };

// One byte of UTF-8: a code point ready (utf8_fertig, in u->wert), one under
// way (utf8_mehr), a byte that starts nothing (utf8_falsch), or a sequence
// that `b` broke off (utf8_abgebrochen: b is to be taken anew). The ranges
// of the second byte after E0, ED, F0 and F4 keep out overlong forms,
// surrogates and code points past U+10FFFF.
static int schritt(Utf8lauf* u, int b) {
    int fehlt = u->fehlt, unten = 0x80, oben = 0xBF;
    if (fehlt == 0) {
        u->wert = (uint16)b;
        if (b < 0x80) return utf8_fertig;
        if (b < 0xC2 || b > 0xF4) return utf8_falsch;
        fehlt = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        u->wert = (uint16)(b & (0x3F >> fehlt));
        u->weit = (int16)(fehlt == 3);
        if (b == 0xE0) unten = 0xA0;
        if (b == 0xF0) unten = 0x90;
        if (b == 0xED) oben = 0x9F;
        if (b == 0xF4) oben = 0x8F;
    } else {
        if (b < u->unten || b > u->oben) {
            u->fehlt = 0;
            return utf8_abgebrochen;
        }
        u->wert = (uint16)((u->wert << 6) | (b & 0x3F));
        if (--fehlt == 0 && u->weit) u->wert = 0xFFFF;
    }
    u->fehlt = (int16)fehlt;
    u->unten = (int16)unten;
    u->oben = (int16)oben;
    return fehlt ? utf8_mehr : utf8_fertig;
}

// UTF-8 in place: every code point or broken sequence becomes one byte.
static int utf8_nach437(unsigned char* t) {
    Utf8lauf u;
    int ersetzt = 0, i = 0, j = 0, r, c;
    u.fehlt = 0;
    while (t[i] != 0) {
        r = schritt(&u, t[i]);
        if (r == utf8_mehr) {
            ++i;
            continue;
        }
        c = r == utf8_fertig ? zeichen437(u.wert) : ersatzzeichen;
        ersetzt += c == ersatzzeichen && (r != utf8_fertig || u.wert != (uint16)ersatzzeichen);
        t[j++] = (unsigned char)c;
        // The byte that broke a sequence off may begin the next one.
        if (r != utf8_abgebrochen) ++i;
    }
    if (u.fehlt > 0) {
        t[j++] = ersatzzeichen;
        ++ersetzt;
    }
    t[j] = 0;
    return ersetzt;
}

int nach437(char* text, int zeichensatz) {
    unsigned char* t = (unsigned char*)text;
    const unsigned char* tabelle = zeichensatz == zeichensatz_850 ? von850 : von1252;
    int ersetzt = 0;
    if (zeichensatz == zeichensatz_utf8) return utf8_nach437(t);
    if (zeichensatz == zeichensatz_437) return 0;
    for (; *t != 0; ++t)
        if (*t >= 128 && (*t = tabelle[*t - 128]) == ersatzzeichen) ++ersetzt;
    return ersetzt;
}

// A count of votes, held within 16 bits: at either end it is decided.
static int16 gezaehlt(int16 zahl, int dazu) { return zahl > -30000 && zahl < 30000 ? (int16)(zahl + dazu) : zahl; }

void probe_nehmen(Textprobe* t, int byte) {
    int r = schritt(&t->lauf, byte), art;
    if (r == utf8_abgebrochen) {
        // The byte that broke a sequence off may begin the next one.
        t->utf8 = gezaehlt(t->utf8, -1);
        r = schritt(&t->lauf, byte);
    }
    if (r == utf8_falsch) t->utf8 = gezaehlt(t->utf8, -1);
    if (byte < 128) return;
    if (r == utf8_fertig) t->utf8 = gezaehlt(t->utf8, 1);
    art = probe_art[byte - 128];
    if (art == nur_850)
        t->acht50 = 1;
    else
        t->bilanz = gezaehlt(t->bilanz, art - stimme_keine);
}

void probe_lesen(Textprobe* t, const unsigned char* bytes, size_t n) {
    size_t i;
    // An ASCII byte outside a sequence changes no vote: no call for it.
    for (i = 0; i < n; ++i)
        if (bytes[i] >= 128 || t->lauf.fehlt != 0) probe_nehmen(t, bytes[i]);
}

int zeichensatz_raten(const Textprobe* t, int marke, int sonst) {
    if (t->utf8 > 0) return zeichensatz_utf8;
    if (marke >= 0) return marke;
    if (t->bilanz > 0) return zeichensatz_1252;
    if (t->bilanz < 0) return t->acht50 ? zeichensatz_850 : zeichensatz_437;
    return sonst;
}
