// The word the sweep works in: the library's word of 2W bits, holding p
// decimal digits (bignum::radix_digits, the most that always fit). A step
// multiplies a word by up to 2^(2W), which makes two limbs at once.
#ifndef RADIX_DEC_WORD_H
#define RADIX_DEC_WORD_H

#include "limb.h"

#include "bignum/radix.h"
#include "bignum/word.h"
#include "bignum/word_div.h"

#include <bit>

static_assert(bignum::word_bits == 2 * limb_bits);

// The base shifted by s until its top bit is set, d = B * 2^s: 10^19 is
// above 2^63 already (s = 0), 10^9 becomes 4 * 10^9 (s = 2). A word holding
// the digits x < B is kept as x * 2^s < d, so the sweep divides by d, which
// the division by a reciprocal needs, with no shifts in and out.
inline constexpr int dec_word_shift = std::countl_zero(bignum::radix_base);
inline constexpr bignum::word_t dec_word_divisor =
    static_cast<bignum::word_t>(bignum::radix_base << dec_word_shift);

// The reciprocal of d for bignum::div_2by1.
inline constexpr bignum::word_t dec_word_recip = bignum::recip_word(dec_word_divisor);

#endif
