// The run of the units, each announced on standard error with its number,
// its cases and the time the run still needs.
#ifndef BITEXACT_BENCH_PROGRESS_H
#define BITEXACT_BENCH_PROGRESS_H

#include "bench_stats.h"
#include "result.h"
#include "unit.h"

#include <cstddef>
#include <string>
#include <vector>

// What the estimate knows of a unit: its kind and size, its time in the
// last run on this processor, and, once run, its time and timed rounds.
struct unit_time {
    std::string kind;
    double size = 1;
    double last = -1;  // -1: not known
    double took = -1;  // -1: not run yet
    int rounds = 0;
};

// The seconds that units[next..] should take: for each, its last time where
// known; else the seconds per round and size of the units of its kind run so
// far times its size, in the rounds that measure gives a round of that time
// under opt (its warm-up round alone when past the budget); else the mean
// time of the units run so far. -1 when a unit has none of these.
double seconds_left(const std::vector<unit_time>& units, std::size_t next, const options& opt);

// Runs the units in order and returns their rows, each row's measure_seconds
// set to its unit's wall time. Before each unit it prints "case 3/19
// radixwide-c, radixnarrow-c, about 95 s left ...", after it the rounds and
// seconds taken; the estimate is seconds_left with the last times that
// `last` (the last run on this processor) gives the units' cases.
std::vector<row> run_units(const std::vector<unit>& units, const std::vector<row>& last, const options& opt);

#endif
