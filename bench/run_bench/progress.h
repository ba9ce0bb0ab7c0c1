// The run of the units, each announced on standard error with its number,
// its cases and the time the run still needs.
#ifndef BITEXACT_BENCH_PROGRESS_H
#define BITEXACT_BENCH_PROGRESS_H

#include "result.h"
#include "unit.h"

#include <string>
#include <vector>

// Runs the units in order and returns their rows, each row's measure_seconds
// set to its unit's wall time. Before each unit it prints "case 3/19
// radixwide-c, radixnarrow-c, about 95 s left ...", after it the rounds and
// seconds taken. The estimate adds, for each unit still to run, the
// measure_seconds that `last` gives one of its cases (the last run on this
// processor), else the mean of the units run so far; none before the first
// unit when `last` lacks one.
std::vector<row> run_units(const std::vector<unit>& units, const std::vector<row>& last);

#endif
