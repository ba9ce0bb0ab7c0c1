// Division of a double word by the word base B, by multiplying with a
// precomputed reciprocal (N. Moller and T. Granlund, "Improved division by
// invariant integers", IEEE Trans. Computers 60(2), 2011, Algorithm 4).
#ifndef DIV_DEC_WORD_BASE_H
#define DIV_DEC_WORD_BASE_H

#include "dec_word.h"

#include <bit>

struct dec_word_qr {
    dec_word_t q;
    dec_word_t r;
};

// The divisor shifted until its top bit is set, as the method needs: 10^19
// is above 2^63 already (shift 0); 10^9 is shifted by 2 to 4 * 10^9.
inline constexpr int dec_base_shift = std::countl_zero(dec_word_base);
inline constexpr dec_word_t dec_base_norm = static_cast<dec_word_t>(dec_word_base << dec_base_shift);

// v = floor((beta^2 - 1) / d) - beta for beta = 2^(2W) and the shifted d;
// the quotient lies in [beta, 2 * beta), so dropping its top bit subtracts beta.
inline constexpr dec_word_t dec_base_recip = static_cast<dec_word_t>(~dec_dword_t{0} / dec_base_norm);

// (hi * beta + lo) / B and its remainder, for hi < B (so the quotient fits
// a word).
inline dec_word_qr div_dec_word_base(dec_word_t hi, dec_word_t lo)
{
    // Scaling dividend and divisor alike keeps the quotient; hi < B keeps
    // the scaled dividend below d * beta, inside a double word.
    const dec_dword_t u = ((dec_dword_t{hi} << dec_word_bits) | lo) << dec_base_shift;
    const dec_word_t u1 = static_cast<dec_word_t>(u >> dec_word_bits);
    const dec_word_t u0 = static_cast<dec_word_t>(u);
    // (q1, q0) = v * u1 + u (no overflow for u1 < d); q1 + 1 estimates the
    // quotient, and u0 - (q1 + 1) * d, taken mod beta, is its remainder.
    const dec_dword_t e = dec_dword_t{dec_base_recip} * u1 + (u + (dec_dword_t{1} << dec_word_bits));
    dec_word_t q = static_cast<dec_word_t>(e >> dec_word_bits);
    const dec_word_t q0 = static_cast<dec_word_t>(e);
    dec_word_t r = static_cast<dec_word_t>(u0 - q * dec_base_norm);
    // The estimate was one too large when the wrapped remainder is above q0.
    // That happens for about half the dividends, at random, so the fix is a
    // selection, not a branch.
    const bool above = r > q0;
    q = static_cast<dec_word_t>(q - above);
    r = above ? static_cast<dec_word_t>(r + dec_base_norm) : r;
    // Then (also after the first fix) it may still be one too small. That is
    // rare (about 5 in 10^5 steps of a sweep over random digits), so here a
    // branch, almost never taken, is cheaper than a selection: it keeps the
    // test off the carry chain and leaves registers for the second sweep.
    dec_word_t less;
    if (!__builtin_sub_overflow(r, dec_base_norm, &less)) [[unlikely]] {
        ++q;
        r = less;
    }
    return {q, static_cast<dec_word_t>(r >> dec_base_shift)};
}

#endif
