// The converter's route crossovers for the processor class generic,
// per limb width.
// Written by the tuning program on AuthenticAMD family 26 model 2 avx2 fma bmi2 adx avx512f avx512dq avx512bw avx512vl avx512ifma,
// the word kernels' portable twins throughout, the IFMA base case off:
// build/bench/bench/tune --converter --generic --output-dir converter/route_tables
#ifndef RADIX_ROUTE_TABLES_GENERIC_H
#define RADIX_ROUTE_TABLES_GENERIC_H

#include "limb.h"
#include "route_params.h"

inline constexpr route_crossovers route_generic = {
    .digits = limb_bits == 32 ? 111 : 51,
    .work = 1000,
    .bits = limb_bits == 32 ? 1000 : 300,
};

#endif
