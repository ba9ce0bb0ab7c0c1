// The filter's case: nibblepack on a large picture against tr '#.' '10'.
#ifndef BITEXACT_BENCH_FILTER_CASE_H
#define BITEXACT_BENCH_FILTER_CASE_H

#include "bench_stats.h"
#include "case_list.h"
#include "programs.h"
#include "selection.h"
#include "unit.h"

#include <string>
#include <vector>

// Appends the case nibblepack.
void list_filter_case(case_list& cases);

// Appends the unit that measures nibblepack, when `chosen` holds it: its
// row, or one that says why it did not run. progs outlives the unit.
void plan_filter_case(std::vector<unit>& units, const selection& chosen, const program_set& progs,
                      const std::string& dir, const options& opt);

#endif
