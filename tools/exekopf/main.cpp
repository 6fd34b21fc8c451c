// exekopf: a DOS program of the small model as an MZ program (.EXE).
//
//   exekopf CODEGROESSE BILD AUS.EXE
//
// BILD is the linker's image without header, as a .COM would hold it: code
// from offset 0x100 of its segment, CODEGROESSE bytes (a multiple of 16),
// then the initialised data, whose segment the start-up code sets from CS.
// A .COM is loaded whole into one segment of 64 KiB with the PSP: code and
// data together do not fit there. The MZ header loads the same image with no
// relocation at the PSP's segment + 16 and starts it at PSP:0100, as DOS
// starts a .COM; it asks for the data segment's full 64 KiB, stack at its
// top, where the start-up code puts it too.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kopfgroesse = 32;  // two paragraphs
constexpr std::uint32_t psp = 0x100;

void wort(std::vector<unsigned char>& k, std::size_t stelle, std::uint32_t w) {
    k[stelle] = static_cast<unsigned char>(w & 0xFF);
    k[stelle + 1] = static_cast<unsigned char>((w >> 8) & 0xFF);
}

int abbruch(const std::string& text) {
    std::cerr << "exekopf: " << text << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return abbruch("Aufruf: exekopf CODEGROESSE BILD AUS.EXE");
    const std::uint32_t code = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    std::ifstream ein(argv[2], std::ios::binary);
    if (!ein) return abbruch(std::string("kann nicht lesen: ") + argv[2]);
    const std::vector<unsigned char> bild{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    if (code % 16 != 0 || code > bild.size() || psp + code > 0x10000)
        return abbruch("Codegröße passt nicht zum Bild: " + std::to_string(code));
    // In paragraphs from the PSP: the data segment begins behind the code.
    const std::uint32_t daten_segment = (psp + code) / 16;
    const std::uint32_t bild_absaetze = (static_cast<std::uint32_t>(bild.size()) + 15) / 16;
    const std::uint32_t ende = daten_segment + 0x1000;  // the data segment's 64 KiB
    const std::uint32_t mehr = ende - 0x10 - bild_absaetze;
    const std::uint32_t datei = kopfgroesse + static_cast<std::uint32_t>(bild.size());
    std::vector<unsigned char> kopf(kopfgroesse, 0);
    kopf[0] = 'M';
    kopf[1] = 'Z';
    wort(kopf, 2, datei % 512);
    wort(kopf, 4, (datei + 511) / 512);
    wort(kopf, 6, 0);                // relocations
    wort(kopf, 8, kopfgroesse / 16);  // header paragraphs
    wort(kopf, 10, mehr);            // at least: the rest of the data segment
    wort(kopf, 12, 0xFFFF);          // at most: all, the start-up code gives back the rest
    wort(kopf, 14, (daten_segment - 0x10) & 0xFFFF);  // SS, relative to the image
    wort(kopf, 16, 0xFFFE);                           // SP
    wort(kopf, 20, psp);                              // IP
    wort(kopf, 22, 0xFFF0);                           // CS: the image less 16 paragraphs, the PSP
    wort(kopf, 24, 0x1C);                             // where relocations would be
    std::ofstream aus(argv[3], std::ios::binary | std::ios::trunc);
    aus.write(reinterpret_cast<const char*>(kopf.data()), kopf.size());
    aus.write(reinterpret_cast<const char*>(bild.data()), static_cast<std::streamsize>(bild.size()));
    if (!aus) return abbruch(std::string("kann nicht schreiben: ") + argv[3]);
    return 0;
}
