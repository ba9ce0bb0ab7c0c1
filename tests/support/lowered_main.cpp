#include "lowered_main.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool lowered = false;

}  // namespace

bool crossovers_lowered()
{
    return lowered;
}

int main(int argc, char **argv)
{
    // Before InitGoogleTest, which registers parameterised tests whose
    // values may be read from the crossovers; it leaves --lowered in argv.
    for (int i = 1; i < argc; ++i)
        lowered = lowered || std::strcmp(argv[i], "--lowered") == 0;
    if (lowered)
        lower_crossovers();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
