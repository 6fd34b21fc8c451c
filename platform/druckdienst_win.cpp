// The print service on Windows: the spooler's default printer, a document of
// the data type RAW, which the spooler passes to the printer untouched.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <winspool.h>

#include <vector>

#include "platform/cp437.h"
#include "platform/druckdienst_system.h"

namespace druckdienst {

// Hands a finished spool to the default printer as one RAW document. The functions share the
// handle drucker: verbinden opens it, status and auftrag work through it, and trennen closes it.
// auftrag leaves the handle open on success and failure alike, because dienst_senden calls trennen
// afterwards.
static_assert(spooler::pausiert == PRINTER_STATUS_PAUSED && spooler::papier_aus == PRINTER_STATUS_PAPER_OUT &&
              spooler::offline == PRINTER_STATUS_OFFLINE && spooler::beschaeftigt == PRINTER_STATUS_BUSY &&
              spooler::druckt == PRINTER_STATUS_PRINTING &&
              spooler::offline_arbeiten == PRINTER_ATTRIBUTE_WORK_OFFLINE);

namespace {

constexpr std::size_t stueck = 64 * 1024;

HANDLE drucker = nullptr;

// The length -1 makes the conversion include the terminator, so "PRN" gives n = 4 and a string of
// size 4 whose last character is null. Input that cannot be converted gives a single null, which
// reads as an empty name.
std::wstring breit(const std::string& utf8) {
    int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
    if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, w.data(), n);
    return w;
}

bool seiten_schreiben(std::FILE* spool) {
    if (!::StartPagePrinter(drucker)) return false;
    std::vector<char> puffer(stueck);
    std::size_t n;
    while ((n = std::fread(puffer.data(), 1, puffer.size(), spool)) > 0) {
        DWORD geschrieben = 0;
        // A short write counts as a failure too. A spool of 150000 bytes goes out as 65536, 65536
        // and 18928.
        if (!::WritePrinter(drucker, puffer.data(), static_cast<DWORD>(n), &geschrieben) || geschrieben != n)
            return false;
    }
    // fread returns 0 at the end and on an error alike; only ferror keeps a half-read spool from
    // passing as whole.
    return !std::ferror(spool) && ::EndPagePrinter(drucker);
}

}  // namespace

void plattform::trennen() {
    if (drucker) ::ClosePrinter(drucker);
    drucker = nullptr;
}

bool plattform::verbunden() { return drucker != nullptr; }

// One document; one that broke off is taken out of the spooler again.
Dienstausgang plattform::auftrag(std::FILE* spool, const std::string& titel) {
    std::wstring name = breit(cp437::als_utf8(titel));
    wchar_t roh[] = L"RAW";
    DOC_INFO_1W dokument{name.data(), nullptr, roh};
    if (::StartDocPrinterW(drucker, 1, reinterpret_cast<LPBYTE>(&dokument)) == 0) return auftrag_abgelehnt;
    if (seiten_schreiben(spool)) return ::EndDocPrinter(drucker) != 0 ? auftrag_angenommen : auftrag_abgelehnt;
    ::AbortPrinter(drucker);
    return auftrag_abgelehnt;
}

Dienstziel plattform::verbinden() {
    plattform::trennen();
    // The call without a buffer fails but leaves the needed length, terminator included, in n.
    DWORD n = 0;
    ::GetDefaultPrinterW(nullptr, &n);
    if (n == 0) return dienst_kein_standard;
    std::wstring name(n, L'\0');
    if (!::GetDefaultPrinterW(name.data(), &n)) return dienst_kein_standard;
    if (!::OpenPrinterW(name.data(), &drucker, nullptr)) {
        drucker = nullptr;
        return dienst_keiner;
    }
    return dienst_gefunden;
}

int plattform::status() {
    DWORD n = 0;
    if (drucker) ::GetPrinterW(drucker, 2, nullptr, 0, &n);
    // Sized by the call above, since the strings of PRINTER_INFO_2 lie behind the structure in the
    // same buffer.
    std::vector<BYTE> info(n ? n : 1);
    if (!drucker || n == 0 || !::GetPrinterW(drucker, 2, info.data(), n, &n))
        return bios_von_spooler(spooler::offline, 0);  // a printer that gives no state
    const auto* i = reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
    return bios_von_spooler(i->Status, i->Attributes);
}

// A file in the user's temporary folder that goes when it is closed.
std::FILE* plattform::spool() {
    wchar_t ordner[MAX_PATH + 1], name[MAX_PATH + 1];
    // With the number 0 GetTempFileNameW creates the file itself, hence CREATE_ALWAYS below and
    // the deletion when the opening fails.
    if (!::GetTempPathW(MAX_PATH + 1, ordner) || !::GetTempFileNameW(ordner, L"blk", 0, name)) return nullptr;
    HANDLE h = ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        ::DeleteFileW(name);
        return nullptr;
    }
    // From here the descriptor owns the handle, and after _fdopen the stream owns both, so each
    // failure closes just the outermost owner.
    int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDWR | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(h);
        return nullptr;
    }
    std::FILE* f = ::_fdopen(fd, "w+b");
    if (!f) ::_close(fd);
    return f;
}

}  // namespace druckdienst

const char* dienst_ohne_standard(void) { return "Kein Standarddrucker: in Windows einen festlegen !"; }
#endif
