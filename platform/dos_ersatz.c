/* Stand-ins for the parts of the core that are not in the 8086 build yet.
 *
 * Each function here belongs to a core file that is still C++; it goes from
 * this file when that file joins scripts/kern8086.liste. */
#include "platform/cbib.h"

#include "frame/frame.h"

int programm(void) { return 0; }

int32 zahl(const char* text) {
    (void)text;
    return 0;
}
