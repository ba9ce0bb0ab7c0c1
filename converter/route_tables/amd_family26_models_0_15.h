// The converter's route crossovers for the processor class amd_family26_models_0_15,
// per limb width.
// Written by the tuning program on AuthenticAMD family 26 model 2 avx2 fma bmi2 adx avx512f avx512dq avx512bw avx512vl avx512ifma:
// build/bench/bench/tune --converter --output-dir converter/route_tables
#ifndef RADIX_ROUTE_TABLES_AMD_FAMILY26_MODELS_0_15_H
#define RADIX_ROUTE_TABLES_AMD_FAMILY26_MODELS_0_15_H

#include "limb.h"
#include "route_params.h"

inline constexpr route_crossovers route_amd_family26_models_0_15 = {
    .digits = limb_bits == 32 ? 111 : 51,
    .work = 1000,
    .bits = limb_bits == 32 ? 500 : 300,
};

#endif
