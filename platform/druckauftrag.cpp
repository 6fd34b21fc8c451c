// The spool's way to the print service, the same on every system; the
// system's part is in platform/druckdienst.cpp and platform/druckdienst_win.cpp.
#include "platform/druckdienst.h"

namespace druckdienst {

bool senden(std::FILE* spool, const std::string& titel) {
    bool gut = plattform::verbunden() && std::fflush(spool) == 0 && !std::ferror(spool);
    if (gut) {
        std::rewind(spool);
        gut = plattform::auftrag(spool, titel);
    }
    std::fclose(spool);
    plattform::trennen();
    return gut;
}

void verwerfen(std::FILE* spool) {
    if (spool) std::fclose(spool);
    plattform::trennen();
}

}  // namespace druckdienst
