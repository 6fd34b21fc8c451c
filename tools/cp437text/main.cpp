// cp437text: a source file with its German texts in code page 437.
//
//   cp437text [--c89] QUELLE ZIEL
//
// ZIEL is QUELLE with the characters beyond ASCII in its string and character
// literals written as octal escapes of their code page 437 bytes (see
// umsetzen.h). Its first line names QUELLE, so that the compiler's messages
// and the debugger point into the file that was written, not into ZIEL.
// --c89 is for the 16-bit C compiler, which does not follow that line: ZIEL
// then begins at once with line 1 of QUELLE, and its line comments are left out.
// A character that code page 437 lacks is an error: ZIEL is then not written.
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/cp437text/umsetzen.h"

int main(int argc, char** argv) {
    const bool c89 = argc == 4 && std::strcmp(argv[1], "--c89") == 0;
    if (argc != 3 && !c89) {
        std::cerr << "Aufruf: cp437text [--c89] QUELLE ZIEL\n";
        return 2;
    }
    const char* name = argv[argc - 2];
    const char* zielname = argv[argc - 1];
    std::ifstream ein(name, std::ios::binary);
    if (!ein) {
        std::cerr << "cp437text: kann nicht lesen: " << name << "\n";
        return 1;
    }
    const std::string quelle{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    std::string ziel;
    cp437text::Fehler f;
    if (!cp437text::umsetzen(quelle, ziel, f, c89)) {
        std::cerr << name << ":" << f.zeile << ":" << f.spalte << ": " << f.text << "\n";
        return 1;
    }
    std::ofstream aus(zielname, std::ios::binary | std::ios::trunc);
    if (!c89) aus << "#line 1 \"" << name << "\"\n";
    aus << ziel;
    aus.close();
    if (!aus) {
        std::cerr << "cp437text: kann nicht schreiben: " << zielname << "\n";
        return 1;
    }
    return 0;
}
