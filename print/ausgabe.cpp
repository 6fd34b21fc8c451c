// The output stream and the collection of repeated bytes.
#include "barcode/barcode.h"
#include "frame/state.h"

#include "platform/hilfen.h"
#include "print/ausgabe.h"

Ausgabe ausgabe;

#if REIHEN_MERKEN
void sammlung_leeren(Sammlung* s) {
    s->laenge = 0;
    s->uebergelaufen = 0;
}

// Room for `n` more bytes in `s`: twice the room, or what is needed.
static int platz_fuer(Sammlung* s, size_t n) {
    size_t neu;
    unsigned char* b;
    if (n <= s->raum - s->laenge) return 1;
    // Past this test `laenge + n` cannot wrap round to a small size.
    if (n > (size_t)-1 - s->laenge) return 0;
    neu = s->raum <= (size_t)-1 / 2 ? 2 * s->raum : (size_t)-1;
    // With 100 bytes of room, 90 used and 200 more to come, doubling gives 200, so 290 is taken;
    // an empty collection gets exactly `n`.
    if (neu < s->laenge + n) neu = s->laenge + n;
    // When realloc fails the old block stays valid, so `s` keeps its pointer and room.
    b = (unsigned char*)realloc(s->bytes, neu);
    if (!b) return 0;
    s->bytes = b;
    s->raum = neu;
    return 1;
}

void ausgabe_sammeln(const unsigned char* b, size_t n) {
    Sammlung* s = ausgabe.sammlung;
    if (n == 0) return;
    if (!platz_fuer(s, n)) {
        s->uebergelaufen = 1;
        return;
    }
    memcpy(s->bytes + s->laenge, b, n);
    s->laenge += n;
}

void ausgabe_sammeln_byte(int wert) {
    unsigned char b = (unsigned char)wert;
    ausgabe_sammeln(&b, 1);
}
#endif

void ausgabe_byte_senden(int wert) { AUSGABE_BYTE(wert); }

void ausgabe_block(const void* b, size_t n) {
    const unsigned char* bytes = (const unsigned char*)b;
    size_t i;
#if REIHEN_MERKEN
    if (ausgabe.sammlung) {
        ausgabe_sammeln(bytes, n);
        return;
    }
#endif
    if (!ausgabe.PRINTER || n == 0) return;
    // Where putc is a macro, a few bytes cost less one by one than a block
    // write.
    if (!STROM_PUTC_RUFT && n <= 16) {
        for (i = 0; i < n; ++i) STROM_PUTC(bytes[i], ausgabe.PRINTER);
        return;
    }
    STROM_WRITE(bytes, n, ausgabe.PRINTER);
}

int ausgabe_gestoert(void) { return ausgabe.PRINTER && ferror(ausgabe.PRINTER) != 0; }

void ausgabe_text(const char* t) { ausgabe_block(t, strlen(t)); }

void steuern(enum Treiberslot slot) {
    const struct Folge* f = folge_bei(slot);
    ausgabe_block(f->bytes, (size_t)f->laenge);
}

void ausgabe_zahl(int wert) {
    // Room for "-2147483648" and a NUL.
    char t[12];
    ausgabe_block(t, (size_t)zahl_text(t, (int32)wert));
}

void ausgabe_bytes(int wert, int anzahl) {
    int i;
    for (i = 0; i < anzahl; ++i) ausgabe_byte(wert);
}
