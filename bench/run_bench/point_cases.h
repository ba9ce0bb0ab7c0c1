// The cases at rounding points: each converter on digits that the first
// ones do not decide, where the first N + 1 digits and whether any later
// one is not 0 do.
#ifndef BITEXACT_BENCH_POINT_CASES_H
#define BITEXACT_BENCH_POINT_CASES_H

#include "converter_run.h"

#include <span>

// radixwide-far, radixnarrow-far, ..., in the order they run.
std::span<const converter_case> point_cases();

#endif
