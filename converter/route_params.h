// The converter's route crossovers: one table per processor class (the
// library's classes, bignum/processor.h), each written by the tuning
// program on a processor of that class (route_tables/), the lowered one,
// and the table in force.
#ifndef RADIX_ROUTE_PARAMS_H
#define RADIX_ROUTE_PARAMS_H

#include <cstdint>

// The crossovers between the sweep and the binary route: L digits to nbits
// bits take the binary route when L and nbits * L reach digits and work,
// and, for L > nbits / 3, nbits reaches bits. decide_digits is g, the
// digits of the remainder that decide the rounding (convert_dec_frac_part.h),
// the same for every processor: only the lowered table sets it.
struct route_crossovers {
    std::int64_t digits;
    std::int64_t work;
    std::int64_t bits;
    int decide_digits = 19;
};

// The table in force: the one convert_crossovers_set made so, else this
// processor's class's, chosen once.
const route_crossovers &convert_crossovers_now();

// Makes *c the table in force (nullptr: this processor's class's again); c
// outlives its use. For the tests and the tuner: no conversion may run on
// another thread meanwhile.
void convert_crossovers_set(const route_crossovers *c);

// The lowered table: a few digits at a few bits take the binary route, one
// digit never, and about one head in 50 is decided by the digits past it.
inline constexpr route_crossovers convert_crossovers_lowered = {2, 16, 4, 2};

#endif
