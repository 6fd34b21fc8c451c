// drvbau: writes a printer driver file (*.drv) from a readable description.
//
//   drvbau BESCHREIBUNG.txt AUSGABE.drv
//
// The description has one statement a line; "#" starts a comment.
//
//   titel  Text for the first 25 bytes, which the program does not read
//   slot   OFFSET  BYTES...          a control sequence, 24 bytes at most
//   block  SIZE  NAME=VALUE ...      the ten geometry bytes of label size 0-3,
//                                    and textteilung=N if the block gives it
//   stelle einfach                   the head position in its first form only
//   zeilenbreite MM                  dot-matrix: printable width of a row
//   seitenlaenge MM                  page printer: length of a sheet
//   seitenende BYTES...              page printer: the sequence that ejects a page
//   art nadel|seite|etikett          the printer kind, not the place in the list
//   aufloesung DPI                   label printer: dots per inch
//   maske BYTES...                   label printer: its escape byte, then up to
//                                    two more bytes that texts write escaped
//   maske_ab N                       label printer: and every byte from N on
//
// BYTES are decimal numbers (0-255), hex numbers (0x1b), "quoted text" (no
// escapes inside) and the names ESC NUL CR LF FF, and Z1 to Z4 for the
// numbers that the program puts into a label printer's pattern. Slots not named are empty;
// every byte not written is 0 (and a field of 0 keeps the
// old behaviour: see barcode/treiber.h). The file is 530 bytes long, 531 when
// label size 3 gives its textteilung.
#include <fstream>
#include <iostream>
#include <string>

#include "drvtext.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Aufruf: drvbau BESCHREIBUNG.txt TREIBER.drv\n";
        return 2;
    }
    std::ifstream ein(argv[1]);
    if (!ein) {
        std::cerr << "drvbau: kann nicht lesen: " << argv[1] << "\n";
        return 1;
    }
    std::string datei;
    try {
        datei = drvbau::bauen(ein);
    } catch (const drvbau::Fehler& f) {
        std::cerr << argv[1] << ":" << f.zeile << ": " << f.text << "\n";
        return 1;
    }
    std::ofstream aus(argv[2], std::ios::binary | std::ios::trunc);
    aus.write(datei.data(), static_cast<std::streamsize>(datei.size()));
    aus.close();
    if (!aus) {
        std::cerr << "drvbau: kann nicht schreiben: " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
