// The converters' inputs, one input run through the converters beside
// gmp_radix, and the cases made of one input each.
#ifndef BITEXACT_BENCH_CONVERTER_RUN_H
#define BITEXACT_BENCH_CONVERTER_RUN_H

#include "bench_stats.h"
#include "case_list.h"
#include "measure.h"
#include "programs.h"
#include "result.h"
#include "selection.h"
#include "unit.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A converter input: N, then L digits, each `digit` or, when that is 0,
// random from `seed` with a nonzero last digit, so that trimming trailing
// zeros leaves exactly L. With point_digits > 0 the digits begin with the
// first point_digits (at most N + 1) of a rounding point (2k + 1) / 2^(N+1),
// k random from `seed`, whose digits end at place N + 1; the rest are zeros
// and `digit` last. A last digit 0 becomes 7 either way.
struct converter_input {
    std::string name;
    std::int32_t nbits = 0;
    std::int64_t ndigits = 0;
    char digit = 0;
    std::uint64_t seed = 0;
    std::int64_t point_digits = 0;
};

void write_converter_input(const std::string& path, const converter_input& in);

// The size of a unit that runs the converters on the input: the digits
// read, and the bits asked for at a 64th of a digit each, as a digit costs
// the reference as much as tens of bits do (the one digit at 10^7 bits of
// radixwide-a against the 10^8 digits of radixwide-far).
double converter_size(const converter_input& in);

// Measures the chosen converters (radixwide, radixnarrow, in that order) on
// one input against gmp_radix, with the empty program too when `with_floor`,
// then, when twin is not null, the chosen converters again on that input,
// unchecked; returns the contenders, the reference first.
std::vector<contender> converters_on(const converter_input& in, const std::vector<std::string>& chosen,
                                     bool with_floor, const converter_input* twin, const program_set& progs,
                                     const std::string& dir, const options& opt, measurement& m);

// A case on one converter input: what it measures and its bounds (0: none).
struct converter_case {
    converter_input input;
    const char* what = "";
    double wide_vs_ref = 0;
    double narrow_vs_ref = 0;
    double narrow_vs_wide = 0;
    bool at_floor = false;  // both programs against the empty static program
    // The reference is the same program on its random twin, random digits
    // of the same N and L; gmp_radix only checks the outputs.
    bool against_twin = false;
};

// Appends the cases of the list, by program (radixwide-a, radixnarrow-a,
// ...), in the order they run.
void list_converter_cases(case_list& cases, std::span<const converter_case> list);

// Appends a unit per case of the list that `chosen` holds for either
// program, which measures both programs chosen at once: a row per program,
// and the start-up floor's row after the case that runs it. The list and
// progs outlive the units.
void plan_converter_cases(std::vector<unit>& units, std::span<const converter_case> list,
                          const selection& chosen, const program_set& progs, const std::string& dir,
                          const options& opt);

#endif
