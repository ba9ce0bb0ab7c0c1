// The converter's route crossovers for the processor class generic,
// per limb width.
// Written by the tuning program on AuthenticAMD family 26 model 2 avx2 fma bmi2 adx,
// with BMI2, ADX, AVX2 and FMA off:
// build/bench/bench/tune --converter --generic --output-dir /work/notes/tune1/g
#ifndef RADIX_ROUTE_TABLES_GENERIC_H
#define RADIX_ROUTE_TABLES_GENERIC_H

#include "limb.h"
#include "route_params.h"

inline constexpr route_crossovers route_generic = {
    .digits = limb_bits == 32 ? 111 : 30,
    .work = limb_bits == 32 ? 1000 : 16200,
    .bits = limb_bits == 32 ? 100 : 300,
};

#endif
