// The lettered cases: each converter at one bit count and one kind of
// digits, against gmp_radix, the other width and the start-up floor.
#ifndef BITEXACT_BENCH_LETTER_CASES_H
#define BITEXACT_BENCH_LETTER_CASES_H

#include "converter_run.h"

#include <span>

// radixwide-a, radixnarrow-a, ..., in the order they run.
std::span<const converter_case> letter_cases();

#endif
