// The lettered cases: each converter at one bit count and one kind of
// digits, against gmp_radix, the other width and the start-up floor.
#ifndef BITEXACT_BENCH_LETTER_CASES_H
#define BITEXACT_BENCH_LETTER_CASES_H

#include "bench_stats.h"
#include "case_list.h"
#include "programs.h"
#include "result.h"

#include <string>
#include <vector>

// Appends the lettered cases, radixwide-a, radixnarrow-a, ..., in the order they run.
void list_letter_cases(case_list& cases);

// Measures the lettered cases that the selectors name: a row per program,
// and the start-up floor's row after the case that runs it.
std::vector<row> letter_case_rows(const std::vector<std::string>& selectors, const program_set& progs,
                                  const std::string& dir, const options& opt);

#endif
