// The word the sweep works in: 2W bits holding p decimal digits, p the most
// that always fit (10^p < 2^(2W)). A step multiplies a word by up to
// 2^(2W), which makes two limbs at once.
#ifndef RADIX_DEC_WORD_H
#define RADIX_DEC_WORD_H

#include "limb.h"

#include <bit>
#include <cstdint>
#include <type_traits>

__extension__ typedef unsigned __int128 dec_uint128;

using dec_word_t = wide_t;
inline constexpr int dec_word_bits = 2 * limb_bits;

// Two words side by side, for the double-word products and dividends.
using dec_dword_t = std::conditional_t<limb_bits == 32, dec_uint128, std::uint64_t>;
static_assert(sizeof(dec_dword_t) == 2 * sizeof(dec_word_t));

// The largest p with 10^p below 2^(2W): 19 for 64-bit words, 9 for 32-bit.
constexpr int dec_word_digits_for_width()
{
    int p = 0;
    for (dec_word_t x = 1; x <= static_cast<dec_word_t>(~dec_word_t{0}) / 10; x *= 10)
        ++p;
    return p;
}

inline constexpr int dec_word_digits = dec_word_digits_for_width();

constexpr dec_word_t dec_word_pow10(int p)
{
    dec_word_t x = 1;
    while (p-- > 0)
        x *= 10;
    return x;
}

// B = 10^p, the base of the words.
inline constexpr dec_word_t dec_word_base = dec_word_pow10(dec_word_digits);
static_assert(dec_word_digits == (limb_bits == 32 ? 19 : 9));

// The base shifted by s until its top bit is set, d = B * 2^s: 10^19 is
// above 2^63 already (s = 0), 10^9 becomes 4 * 10^9 (s = 2). A word holding
// the digits x < B is kept as x * 2^s < d, so the sweep divides by d, which
// the division by a reciprocal needs, with no shifts in and out.
inline constexpr int dec_word_shift = std::countl_zero(dec_word_base);
inline constexpr dec_word_t dec_word_divisor = static_cast<dec_word_t>(dec_word_base << dec_word_shift);

#endif
