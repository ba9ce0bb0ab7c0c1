// The filter's case: nibblepack on a large picture against tr '#.' '10'.
#ifndef BITEXACT_BENCH_FILTER_CASE_H
#define BITEXACT_BENCH_FILTER_CASE_H

#include "bench_stats.h"
#include "case_list.h"
#include "programs.h"
#include "result.h"

#include <string>

// Appends the case nibblepack.
void list_filter_case(case_list& cases);

// Measures nibblepack; its row, or one that says why it did not run.
row nibblepack_row(const program_set& progs, const std::string& dir, const options& opt);

#endif
