// Writing into the output stream: single bytes, blocks, texts and decimal
// numbers. Nothing is checked per byte; the jobs look at the stream's error
// state after every row (`ausgabe_gestoert`), and closeprinter reports it.
#ifndef PRINT_AUSGABE_H
#define PRINT_AUSGABE_H

#include "barcode/treiber.h"
#include "frame/state.h"

#if REIHEN_MERKEN
typedef struct Sammlung Sammlung;
#endif

// The output of a job, kept by print/ alone.
typedef struct Ausgabe {
    FILE* PRINTER;          // the open output (a device, a file, a print service's spool), or NULL
#if REIHEN_MERKEN
    Sammlung* sammlung;     // the collection the bytes go into instead of the stream, or NULL
#endif
    int druck_angehalten;   // Esc waited or the output took no more: a file print ends after this article
} Ausgabe;
extern Ausgabe ausgabe;

#if REIHEN_MERKEN
// Bytes that a renderer sends more than once, collected instead of going into
// the stream while `ausgabe.sammlung` points to them. The room grows as the
// bytes come; `uebergelaufen` says that memory ran out and bytes are missing.
// Where the renderers keep nothing (REIHEN_MERKEN 0) there is none.
struct Sammlung {
    unsigned char* bytes;
    size_t laenge, raum;
    int uebergelaufen;
};

// Empties a collection; its room stays for the next bytes.
void sammlung_leeren(Sammlung* s);
// Appends `n` bytes to the collection in use.
void ausgabe_sammeln(const unsigned char* b, size_t n);
// Appends one byte to the collection in use.
void ausgabe_sammeln_byte(int wert);

// The low 8 bits of `wert`: `ausgabe_byte(wert)`. The renderers send most of
// their bytes through it, one by one, so it is a macro where speed counts
// more than code, and a call where code is the scarcer room.
#define AUSGABE_BYTE(wert)                                  \
    do {                                                    \
        if (ausgabe.sammlung)                               \
            ausgabe_sammeln_byte(wert);                     \
        else if (ausgabe.PRINTER)                           \
            STROM_PUTC((unsigned char)(wert), ausgabe.PRINTER); \
    } while (0)
#else
#define AUSGABE_BYTE(wert)                                                   \
    do {                                                                     \
        if (ausgabe.PRINTER) STROM_PUTC((unsigned char)(wert), ausgabe.PRINTER); \
    } while (0)
#endif
// AUSGABE_BYTE as a function: the one copy of its code where code is scarce.
void ausgabe_byte_senden(int wert);
#if KLEINER_CODE
#define ausgabe_byte(wert) ausgabe_byte_senden(wert)
#else
#define ausgabe_byte(wert) AUSGABE_BYTE(wert)
#endif

// `n` bytes in one piece: a graphics pass or a control sequence. A few bytes
// go one by one, which costs less than a block write.
void ausgabe_block(const void* b, size_t n);

// The stream has met a write error (a full disk, a vanished device).
int ausgabe_gestoert(void);

// A text without its NUL.
void ausgabe_text(const char* t);
// Sends the control sequence in `slot` of the open driver file as it stands.
void steuern(enum Treiberslot slot);

// Decimal, without padding, with a leading "-" when negative.
void ausgabe_zahl(int wert);

// `anzahl` copies of one byte.
void ausgabe_bytes(int wert, int anzahl);

#endif
