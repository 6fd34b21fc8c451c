/* Stand-ins for the parts of the core that are not in the 8086 build yet.
 *
 * Each function here belongs to a core file that is still C++; it goes from
 * this file when that file joins scripts/kern8086.liste. */
#include "platform/cbib.h"

#include "barcode/barcode.h"
#include "barcode/code.h"
#include "frame/frame.h"
#include "frame/hilfen.h"
#include "print/print.h"
#include "print/reihe.h"
#include "settings/settings.h"
