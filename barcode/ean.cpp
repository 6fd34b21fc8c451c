#include "barcode/barcode.h"

namespace balko {

void umrech() {}
void pruef() {}

}  // namespace balko
namespace balko {
const int16 tabelle[4][10][7] = {};
const int16 paritaet[10][6] = {};
}  // namespace balko
