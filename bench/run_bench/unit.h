// One measurement of a run: the cases it measures together, and the call
// that measures them.
#ifndef BITEXACT_BENCH_UNIT_H
#define BITEXACT_BENCH_UNIT_H

#include "result.h"

#include <functional>
#include <string>
#include <vector>

struct unit {
    std::vector<std::string> cases;         // as --list names them, at least one
    std::function<std::vector<row>()> run;  // the rows it measures, in the order they print
};

#endif
