// The layout of a driver file: fixed byte offsets, nothing in it is searched.
// The one description of it: the program, the preview (tools/vorschau), the
// driver builder (tools/drv) and the tests all read and write it from here.
// Every value is a single unsigned byte.
#ifndef BARCODE_TREIBER_H
#define BARCODE_TREIBER_H

// Control sequence slots: byte 0 the length (read as signed: 0 and 128 and
// above send nothing), then the sequence. The offsets are part of the file
// format that users' driver files rely on. A slot that does two things has a
// name for each printer kind.
enum Treiberslot {
    slot_kopfsatz = 25,       // dot-matrix: before the header text
    slot_teilung = 25,        // page: prefix of a pitch ("H")
    slot_reihenanfang = 50,   // dot-matrix: start of each label row
    slot_ungelesen = 75,      // never read
    slot_textschalter = 100,  // dot-matrix: before a parameter byte around each text
    slot_schrittende = 125,   // dot-matrix: after each feed step; mode 2: before positioning
    slot_rasterende = 150,    // page: after the last raster row
    slot_aufrufende = 175,    // after every call of the dispatcher
    slot_einleitung = 200,    // dot-matrix: first in a row (then byte 0); page: before the raster
    slot_grafik = 225,        // dot-matrix: graphics command of one pass
    slot_rasterzeile = 225,   // page: prefix of a raster row ("W")
    slot_position = 250,      // dot-matrix: horizontal positioning prefix
    slot_fussspalte = 275,    // dot-matrix: one graphics column of a bar in the lowest band
    slot_kopftext = 300,      // dot-matrix: before each header text
    slot_nachkopf = 325,      // dot-matrix: after the feed that follows the header line
    slot_vorschub = 350,      // dot-matrix: feed prefix, then the amount byte
    slot_senkrecht = 350,     // page: prefix of a vertical move ("Y")
    slot_vorspann = 375,      // dot-matrix: after slot 200; page: before slot 200
    slot_grossschrift = 400,  // dot-matrix: label size 3 switches its large print, then 1 or 0
    slot_waagrecht = 400,     // page: prefix of a horizontal position ("X")
    // The label printer's commands are patterns: a byte vorlage_zahl1 to
    // vorlage_zahl4 in them stands for a decimal number the program puts there.
    slot_etikettende = 150,   // label printer: after a row, which is one label of the roll
    slot_etikettanfang = 200, // label printer: before a row; number: the row pitch
    slot_balken = 225,        // label printer: one bar; numbers: x, y, width, height
    slot_textfeld = 300,      // label printer: before a text; numbers: x, y, character height and width
    slot_feldende = 325,      // label printer: after a text
    slot_seitenende = 450     // page, in the free room below: the sequence that ejects a page; empty: seitenende_sonst
};

// What a driver asks for beyond the old layout lies in the room between the
// slots and the label blocks, which older drivers leave unread: a field that
// holds 0 there (all that drvbau writes unless told, and what the old files
// hold) keeps the old bytes. A length is two bytes, the low one first, of
// which the program reads 15 bits (up to 32767 mm).
enum Treiberfeld {
    feld_merkmale = 425,      // flags: merkmal_...
    feld_zeilenbreite = 426,  // dot-matrix: printable width of a row in mm; 0: zeilenbreite_sonst
    feld_seitenlaenge = 428,  // page: length of a sheet in mm; 0: seitenlaenge_sonst
    feld_druckerart = 430,    // the printer kind the driver is for; 0: its place in the list of drivers
    feld_aufloesung = 432,    // label printer: dots per inch; 0: aufloesung_sonst
    feld_maske = 434          // label printer: maske_felder bytes, how texts write the bytes the printer reads as commands
};

// A label printer's texts go between the driver's patterns, so a byte of a
// text that the printer takes for the start of a command (from a data file,
// say) would end the text and run what follows. A driver that names the
// printer's escape byte has such bytes written as the escape byte and two
// hexadecimal digits (its text pattern switches the printer's reading of
// them on). One byte each, from feld_maske on: the escape byte (0: texts go
// as they stand), the byte from which on every byte is escaped (0: none),
// and two more bytes to escape (0: unused); the escape byte itself always is.
enum { maske_zeichen, maske_ab, maske_weitere, maske_felder = maske_weitere + 2 };

// Whether a label printer writes byte `c` (not 0) of a text escaped, by the
// maske_felder bytes `m` (unsigned char) of its driver.
#define TREIBER_MASKIERT(m, c)                                                                          \
    ((m)[maske_zeichen] != 0 && ((c) == (m)[maske_zeichen] || ((m)[maske_ab] != 0 && (c) >= (m)[maske_ab]) || \
                                 (c) == (m)[maske_weitere] || (c) == (m)[maske_weitere + 1]))

// The printer kinds a driver can name. A dot-matrix printer's mode is its
// blocks' dm; a driver that names no kind gets its place in the list (where
// place 2 is the page printer and every other one a dot-matrix printer).
enum { druckerart_nadel = 1, druckerart_seite = 2, druckerart_etikett = 3 };

// The bytes of a label printer's pattern that stand for its numbers, in the
// order each slot above gives them.
enum { vorlage_zahl1 = 1, vorlage_zahlen = 4 };

// The flags of feld_merkmale.
enum {
    // The printer takes the head position in its first form only (the low
    // byte first): the second form, which it would print, is not sent.
    merkmal_eine_stelle = 1
};

// What a field of 0 means: a carriage of 13.6 inches, an A4 sheet, a form
// feed and the common resolution of label printers.
enum { zeilenbreite_sonst = 345, seitenlaenge_sonst = 297, seitenende_sonst = 12, aufloesung_sonst = 203 };

// The two-byte field at offset `o` of the driver file's bytes `b` (unsigned
// char).
#define TREIBER_WORT(b, o) ((b)[o] | (b)[(o) + 1] << 8)

// How the page printer's renderer reckons a sheet, in its dots (300 an
// inch): a page begins at the printer's top margin of half an inch, with the
// base line of the first text three quarters of a line of six lines an inch
// below it; the sixth of an inch at the bottom of the sheet takes no print.
enum {
    seite_punkte_je_zoll = 300,
    seite_oberer_rand = 150,
    seite_erste_grundlinie = 37,
    seite_unterer_rand = 50
};

// The label block of each of the four label sizes: ten geometry bytes in this
// order, then five unused. A complete file ends with the block of label size
// 3: the last byte read is byte 9 of it.
enum Blockwert {
    blockwert_hoehe,
    blockwert_hmax,
    blockwert_breitedruck,
    blockwert_ab,
    blockwert_zv,
    blockwert_druckmax,
    blockwert_zvor,
    blockwert_zeiv,
    blockwert_tab0,
    blockwert_dm,
    treiber_blockwerte
};

// Byte 10 of a block, the first of its five unused ones: the pitch of the
// header text in characters per ten inches (100 for 10 characters per inch,
// 171 for 17.1); 0, or a file that ends before it, gives none. A driver
// that gives it for label size 3 is longer than the complete file.
enum { blockwert_textteilung = 10 };

// Where the slots are: one every `treiber_slotabstand` bytes from the first
// to the last, of which the one at `slot_ungelesen` is never read; a slot
// has room for `treiber_folgenraum` bytes after its length byte. Then the
// four label blocks. (One enum: C++ warns of arithmetic across two.)
enum {
    treiber_titellaenge = 25,
    treiber_slotabstand = 25,
    treiber_erster_slot = slot_kopfsatz,
    treiber_letzter_slot = slot_grossschrift,
    treiber_folgenraum = 24,
    treiber_erster_block = 475,
    treiber_blocklaenge = 15,
    treiber_etikettgroessen = 4,
    treiber_mindestlaenge = treiber_erster_block + treiber_blocklaenge * (treiber_etikettgroessen - 1) + treiber_blockwerte
};

// The offset of the label block of label size `e` (0 to 3).
#define TREIBER_BLOCK(e) (treiber_erster_block + treiber_blocklaenge * (e))

#endif
