// One measurement of a run: the cases it measures together, the call that
// measures them, and its size, by which the progress estimates its time.
#ifndef BITEXACT_BENCH_UNIT_H
#define BITEXACT_BENCH_UNIT_H

#include "result.h"

#include <functional>
#include <string>
#include <vector>

struct unit {
    std::vector<std::string> cases;         // as --list names them, at least one
    std::function<std::vector<row>()> run;  // the rows it measures, in the order they print
    std::string kind;                       // units of a kind take about equal time per size
    double size = 1;                        // the work of one round, in its kind's measure
};

#endif
