// The conversion as the programs run it: the same bits and carry as
// dectobin, by the cheapest route for the size of the input. Past
// K = convert_head_digits(nbits) digits the tail moves dec * 2^nbits by less
// than 10^-g (g = convert_decide_digits), so the first K digits and one
// digit standing for the rest decide the rounding unless the remainder
// comes out within 10^-g of one half; only then are all digits converted.
#ifndef RADIX_CONVERT_DEC_FRAC_PART_H
#define RADIX_CONVERT_DEC_FRAC_PART_H

#include "bin_frac_part.h"
#include "dec_frac_part.h"

#include <cstdint>

// g, the digits of the remainder that decide the rounding. An input whose
// head leaves the remainder within 10^-g of one half is converted twice;
// random digits do that with odds of about 2 * 10^-g, and the head grows by
// only g digits. 19 digits fit one 64-bit integer. Lowered, about one case
// in 25 takes the second conversion.
#ifdef RADIX_LOWERED_THRESHOLDS
inline constexpr int convert_decide_digits = 2;
#else
inline constexpr int convert_decide_digits = 19;
#endif

// K for nbits >= 1: the least digit count this code uses with
// 2^nbits * 10^-K < 10^-g.
std::int64_t convert_head_digits(std::int32_t nbits);

// Fills bin with dec * 2^nbits rounded half to even as dectobin does and
// returns the same carry, by the fastest route for the size; nbits >= 1,
// dec normalized; dec's digits are consumed (its contents are unspecified
// afterwards).
int convert_dec_frac_part(bin_frac_part *bin, dec_frac_part *dec, std::int32_t nbits);

#endif
