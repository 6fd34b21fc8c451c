// The code pages of data files and their text turned into code page 437, the
// code page of the screen, the labels and the printer's text.
#ifndef DATA_CODEPAGE_H
#define DATA_CODEPAGE_H

#include "platform/typen.h"

enum Zeichensatz { zeichensatz_437, zeichensatz_850, zeichensatz_1252, zeichensatz_utf8, zeichensatz_zahl };

// The character that stands for one that code page 437 lacks.
enum { ersatzzeichen = '?' };

// The code page that a dBASE table's language driver byte (header offset 29)
// names; 0 and unknown bytes mean code page 437, as tables always were read.
int zeichensatz_von_sprachbyte(int sprachbyte);

// Turns the NUL-terminated `text` of code page `zeichensatz` into code page
// 437 in place (never longer); gives the number of characters replaced by
// the substitute. Broken UTF-8 counts as one substitute per broken sequence.
int nach437(char* text, int zeichensatz);

// A stream of UTF-8 read a byte at a time (no overlong forms, no surrogates,
// nothing past U+10FFFF); it begins all zeros.
typedef struct Utf8lauf {
    uint16 wert;        // the code point so far (one beyond 16 bits is none of 437's)
    int16 fehlt;        // continuation bytes still to come
    int16 unten, oben;  // the range of the next continuation byte
    int16 weit;         // the sequence under way has four bytes
} Utf8lauf;

// What the text of a data file says of its code page, a byte at a time: it
// begins all zeros. UTF-8 sequences of two to four bytes vote for UTF-8 and
// the bytes that break its rules against it; a writer that cuts a text to
// its field's length may cut a sequence, and one such cut must not turn a
// whole table into another code page. Then the German letters vote for
// Windows-1252 or for the DOS code pages, whose umlauts are the same in 437
// and 850; letters that only 850 has (where 437 draws boxes) tell 850 from 437.
typedef struct Textprobe {
    Utf8lauf lauf;
    int16 utf8;     // votes for UTF-8 less those against it
    int16 bilanz;   // votes for Windows-1252 less those for the DOS code pages
    int acht50;     // a letter that only code page 850 has
} Textprobe;
// Takes one more byte of the text.
void probe_nehmen(Textprobe* t, int byte);
// Takes the next `n` bytes of the text, as probe_nehmen would one by one.
void probe_lesen(Textprobe* t, const unsigned char* bytes, size_t n);
// The code page of the text: UTF-8 when it holds more UTF-8 sequences of
// two to four bytes than bytes that break the rules (valid UTF-8 with any
// byte above 127 is); otherwise `marke`, the code page its file is marked
// with, or without a mark (-1) the side the letters voted for, `sonst` on a tie.
int zeichensatz_raten(const Textprobe* t, int marke, int sonst);

#endif
