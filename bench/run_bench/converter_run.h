// The converters' inputs, and one input run through the converters beside
// gmp_radix.
#ifndef BITEXACT_BENCH_CONVERTER_RUN_H
#define BITEXACT_BENCH_CONVERTER_RUN_H

#include "bench_stats.h"
#include "measure.h"
#include "programs.h"

#include <cstdint>
#include <string>
#include <vector>

// A converter input: N, then L digits, each `digit` or, when that is 0,
// random from `seed` with a nonzero last digit, so that trimming trailing
// zeros leaves exactly L.
struct converter_input {
    std::string name;
    std::int32_t nbits = 0;
    std::int64_t ndigits = 0;
    char digit = 0;
    std::uint64_t seed = 0;
};

void write_converter_input(const std::string& path, const converter_input& in);

// Measures the chosen converters (radixwide, radixnarrow, in that order) on
// one input against gmp_radix, with the empty program too when `with_floor`,
// and returns the contenders, the reference first.
std::vector<contender> converters_on(const converter_input& in, const std::vector<std::string>& chosen,
                                     bool with_floor, const program_set& progs, const std::string& dir,
                                     const options& opt, measurement& m);

#endif
