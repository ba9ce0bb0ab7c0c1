// The converter's route crossovers, one a line, per limb width. Written by
// the tuning program on the machine it runs on, after bignum's params.h is
// tuned and built: build/bench/bench/tune --converter >
// converter/route_params.h (bench preset). Lowered builds take the values
// under RADIX_LOWERED_THRESHOLDS.
#ifndef RADIX_ROUTE_PARAMS_H
#define RADIX_ROUTE_PARAMS_H

#include "limb.h"

#include <cstdint>

#ifdef RADIX_LOWERED_THRESHOLDS
// A few digits at a few bits take the binary route, one digit never.
inline constexpr std::int64_t convert_binary_digits = 2;
inline constexpr std::int64_t convert_binary_work = 16;
inline constexpr std::int64_t convert_binary_bits = 4;
#else
// The binary route from this many digits,
inline constexpr std::int64_t convert_binary_digits = limb_bits == 32 ? 322 : 30;
// ...and this many digits times bits,
inline constexpr std::int64_t convert_binary_work = limb_bits == 32 ? 1000 : 100000;
// ...and, for digits past a third of the bits, this many bits.
inline constexpr std::int64_t convert_binary_bits = 100;
#endif

#endif
