// The sort key's loops in C, for the hosted systems.
#include "platform/schluessel.h"

#include <cstring>

unsigned char* schluessel_teil(unsigned char* k, const unsigned char* b, unsigned int n) {
    const unsigned char* ende = b + n;
    while (b < ende && *b != 0) {
        unsigned char c = *b++;
        *k++ = c;
        if (c == '\n') break;
    }
    return k;
}

void schluessel_fassen(unsigned char* k, const unsigned char* satz, const int16* teile, unsigned int hoechstens) {
    int i;
    memset(k, 0, hoechstens);
    for (i = 0; i < 6; i += 2)
        if (teile[i + 1] > 0) k = schluessel_teil(k, satz + teile[i], (unsigned int)teile[i + 1]);
}

// Four key bytes from `ab` on, most significant first, zeros past the end.
static uint32 vier_bytes(const unsigned char* k, unsigned int n, unsigned int ab) {
    uint32 w = 0;
    unsigned int i;
    for (i = ab; i < ab + 4; ++i) w = w << 8 | (i < n ? k[i] : 0u);
    return w;
}

void schluessel_praefix(const unsigned char* k, unsigned int hoechstens, uint32* hoch, uint32* tief) {
    *hoch = vier_bytes(k, hoechstens, 0);
    *tief = vier_bytes(k, hoechstens, 4);
}
