// The spool's way to the print service, the same on every system; the
// system's part is in platform/druckdienst.cpp and platform/druckdienst_win.cpp.
#include "platform/druckdienst_system.h"

using namespace druckdienst;

enum Dienstziel dienst_verbinden(void) { return plattform::verbinden(); }

int dienst_status(void) { return plattform::status(); }

FILE* dienst_spool(void) { return plattform::spool(); }

int dienst_senden(FILE* spool, const char* titel) {
    bool gut = plattform::verbunden() && std::fflush(spool) == 0 && !std::ferror(spool);
    if (gut) {
        std::rewind(spool);
        gut = plattform::auftrag(spool, titel);
    }
    std::fclose(spool);
    plattform::trennen();
    return gut;
}

void dienst_verwerfen(FILE* spool) {
    if (spool) std::fclose(spool);
    plattform::trennen();
}
