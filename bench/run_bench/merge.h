// A run of some cases merged into the rows of an earlier run.
#ifndef BITEXACT_BENCH_MERGE_H
#define BITEXACT_BENCH_MERGE_H

#include "case_list.h"
#include "result.h"

#include <vector>

// The earlier rows with those of every case in `measured` replaced by the
// measured rows, in the order of `cases`; a row whose case is not in the list
// (startup_floor, diagonal) keeps its place after the row before it.
std::vector<row> merge_rows(const case_list& cases, const std::vector<row>& earlier,
                            const std::vector<row>& measured);

#endif
