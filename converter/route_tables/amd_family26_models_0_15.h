// The converter's route crossovers for the processor class amd_family26_models_0_15,
// per limb width.
// Written by the tuning program on AuthenticAMD family 26 model 2 avx2 fma bmi2 adx:
// build/bench/bench/tune --converter --output-dir /work/notes/tune1
#ifndef RADIX_ROUTE_TABLES_AMD_FAMILY26_MODELS_0_15_H
#define RADIX_ROUTE_TABLES_AMD_FAMILY26_MODELS_0_15_H

#include "limb.h"
#include "route_params.h"

inline constexpr route_crossovers route_amd_family26_models_0_15 = {
    .digits = limb_bits == 32 ? 111 : 30,
    .work = limb_bits == 32 ? 1000 : 16200,
    .bits = limb_bits == 32 ? 100 : 300,
};

#endif
