// The test program. Started with "--szenario" it is one end-to-end scenario
// (see harness.h); otherwise it runs the tests.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/harness.h"

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--szenario") == 0) return test::szenario(argv[2], argv[3], argv[4]);
    test::merke_programm(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
