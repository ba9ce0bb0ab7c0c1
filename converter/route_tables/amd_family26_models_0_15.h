// The converter's route crossovers for the processor class amd_family26_models_0_15,
// per limb width.
// Written by the tuning program on AuthenticAMD family 25 model 1 avx2 fma bmi2 adx:
// build/bench/bench/tune --converter > converter/route_tables/amd_family26_models_0_15.h
#ifndef RADIX_ROUTE_TABLES_AMD_FAMILY26_MODELS_0_15_H
#define RADIX_ROUTE_TABLES_AMD_FAMILY26_MODELS_0_15_H

#include "limb.h"
#include "route_params.h"

inline constexpr route_crossovers route_amd_family26_models_0_15 = {
    .digits = limb_bits == 32 ? 111 : 30,
    .work = limb_bits == 32 ? 1000 : 100000,
    .bits = limb_bits == 32 ? 1000 : 100,
};

#endif
