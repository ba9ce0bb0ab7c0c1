// Division of a double word by a normalised word, by multiplying with a
// precomputed reciprocal (N. Moller and T. Granlund, "Improved division by
// invariant integers", IEEE Trans. Computers 60(2), 2011, Algorithm 4).
#ifndef BIGNUM_WORD_DIV_H
#define BIGNUM_WORD_DIV_H

#include "bignum/detail/limb_div.h"
#include "bignum/word.h"

#include <cassert>

namespace bignum::inline BIGNUM_WIDTH {

struct word_qr {
    word_t q;
    word_t r;
};

// v = floor((beta^2 - 1) / d) - beta for d with its top bit set, beta =
// 2^word_bits: the reciprocal div_2by1 takes.
constexpr word_t recip_word(word_t d)
{
    return detail::recip_limb(d);
}

// (u1 * beta + u0) / d and its remainder, for d normalised, u1 < d (so the
// quotient fits a word) and v = recip_word(d).
inline word_qr div_2by1(word_t u1, word_t u0, word_t d, word_t v)
{
    assert(u1 < d);
    // (q1, q0) = v * u1 + (u1, u0), which cannot overflow for u1 < d;
    // q1 + 1 estimates the quotient, and u0 - (q1 + 1) * d, taken mod beta,
    // is its remainder. The + 1 goes into the sum (mod beta^2), which keeps
    // it off the path from u0 to the product with d.
    const dword_t u = (dword_t{u1} << word_bits) | u0;
    const dword_t e = dword_t{v} * u1 + (u + (dword_t{1} << word_bits));
    word_t q = static_cast<word_t>(e >> word_bits);
    const word_t q0 = static_cast<word_t>(e);
    word_t r = static_cast<word_t>(u0 - q * d);
    // The estimate was one too large when the wrapped remainder is above q0.
    // That happens for about half the dividends, at random, so the fix is a
    // selection, not a branch.
    const bool above = r > q0;
    q = static_cast<word_t>(q - above);
    r = above ? static_cast<word_t>(r + d) : r;
    // Then (also after the first fix) it may still be one too small. That is
    // rare (about 5 in 10^5 steps of the decimal sweep over random digits
    // with 64-bit words), so a branch almost never taken is cheaper than a
    // selection: it keeps the test off the carry chain.
    word_t less;
    if (!__builtin_sub_overflow(r, d, &less)) [[unlikely]] {
        ++q;
        r = less;
    }
    return {q, r};
}

}  // namespace bignum::inline BIGNUM_WIDTH

#endif
