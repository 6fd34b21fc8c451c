// The spool's way to the print service, the same on every system; the
// system's part is in platform/druckdienst.cpp and platform/druckdienst_win.cpp.
#include "platform/druckdienst_system.h"

using namespace druckdienst;

// Ten seconds: a server on the network that is busy answers well within it.
int druckdienst::wartezeit_ms = 10000;

enum Dienstziel dienst_verbinden(void) { return plattform::verbinden(); }

int dienst_status(void) { return plattform::status(); }

FILE* dienst_spool(void) { return plattform::spool(); }

int dienst_senden(FILE* spool, const char* titel) {
    Dienstausgang ausgang = auftrag_abgelehnt;
    if (plattform::verbunden() && std::fflush(spool) == 0 && !std::ferror(spool)) {
        std::rewind(spool);
        ausgang = plattform::auftrag(spool, titel);
    }
    std::fclose(spool);
    plattform::trennen();
    return ausgang;
}

void dienst_verwerfen(FILE* spool) {
    if (spool) std::fclose(spool);
    plattform::trennen();
}
