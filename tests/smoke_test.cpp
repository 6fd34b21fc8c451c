/*
 * Compares _cp literals with their code page 437 bytes written as hex escapes.
 */
#include <gtest/gtest.h>

#include "platform/cp437.h"

using namespace balko;

TEST(Cp437, GermanTextsBecomeCodePage437AtCompileTime) {
    EXPECT_STREQ("Etikettengr\x94\xe1" "e:", "Etikettengröße:"_cp);
    EXPECT_STREQ("\x84\x94\x81\x8e\x99\x9a", "äöüÄÖÜ"_cp);
}
