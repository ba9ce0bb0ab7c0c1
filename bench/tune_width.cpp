// tune_w64, tune_w32: the tuning program's measurements for one word
// width (tune_routes.h); --converter for the converter's crossovers.
#include "timing.h"
#include "tune_routes.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    init_timing(&argc, argv);
    if (argc == 1) {
        tune_library();
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--converter") {
        tune_converter();
        return 0;
    }
    std::fprintf(stderr, "usage: %s [--converter]\n", argv[0]);
    return 2;
}
