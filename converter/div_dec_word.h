// Division of a double word by the word divisor d, by multiplying with a
// precomputed reciprocal (N. Moller and T. Granlund, "Improved division by
// invariant integers", IEEE Trans. Computers 60(2), 2011, Algorithm 4).
#ifndef RADIX_DIV_DEC_WORD_H
#define RADIX_DIV_DEC_WORD_H

#include "dec_word.h"

#include <cassert>

struct dec_word_qr {
    dec_word_t q;
    dec_word_t r;
};

// v = floor((beta^2 - 1) / d) - beta for beta = 2^(2W) and d with its top
// bit set: the quotient lies in [beta, 2 * beta), so dropping its top bit
// subtracts beta.
inline constexpr dec_word_t dec_word_recip = static_cast<dec_word_t>(~dec_dword_t{0} / dec_word_divisor);

// (u1 * beta + u0) / d and its remainder, for u1 < d (so the quotient fits
// a word).
inline dec_word_qr div_dec_word(dec_word_t u1, dec_word_t u0)
{
    constexpr dec_word_t d = dec_word_divisor;
    assert(u1 < d);
    // (q1, q0) = v * u1 + (u1, u0), which cannot overflow for u1 < d;
    // q1 + 1 estimates the quotient, and u0 - (q1 + 1) * d, taken mod beta,
    // is its remainder. The + 1 goes into the sum (mod beta^2), which keeps
    // it off the path from u0 to the product with d.
    const dec_dword_t u = (dec_dword_t{u1} << dec_word_bits) | u0;
    const dec_dword_t e = dec_dword_t{dec_word_recip} * u1 + (u + (dec_dword_t{1} << dec_word_bits));
    dec_word_t q = static_cast<dec_word_t>(e >> dec_word_bits);
    const dec_word_t q0 = static_cast<dec_word_t>(e);
    dec_word_t r = static_cast<dec_word_t>(u0 - q * d);
    // The estimate was one too large when the wrapped remainder is above q0.
    // That happens for about half the dividends, at random, so the fix is a
    // selection, not a branch.
    const bool above = r > q0;
    q = static_cast<dec_word_t>(q - above);
    r = above ? static_cast<dec_word_t>(r + d) : r;
    // Then (also after the first fix) it may still be one too small. That is
    // rare (about 5 in 10^5 steps of a sweep over random digits with 64-bit
    // words, none seen in 2 * 10^9 divisions with 32-bit ones), so here a
    // branch, almost never taken, is cheaper than a selection: it keeps the
    // test off the carry chain and leaves registers for the other sweeps.
    dec_word_t less;
    if (!__builtin_sub_overflow(r, d, &less)) [[unlikely]] {
        ++q;
        r = less;
    }
    return {q, r};
}

#endif
