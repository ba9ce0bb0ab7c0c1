// Division of a double word by a normalised word, and of three words by a
// normalised double word, by multiplying with a precomputed reciprocal (N.
// Moller and T. Granlund, "Improved division by invariant integers", IEEE
// Trans. Computers 60(2), 2011, Algorithms 4, 5 and 6).
#ifndef BIGNUM_WORD_DIV_H
#define BIGNUM_WORD_DIV_H

#include "bignum/word.h"

#include <cassert>

namespace bignum::inline BIGNUM_WIDTH {

struct word_qr {
    word_t q;
    word_t r;
};

// v = floor((beta^2 - 1) / d) - beta for d with its top bit set, beta =
// 2^word_bits: the quotient lies in [beta, 2 * beta), so dropping its top
// bit subtracts beta.
constexpr word_t recip_word(word_t d)
{
    assert(d >> (word_bits - 1) == 1);
    return static_cast<word_t>(~dword_t{0} / d);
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

// The quotient word of three words by two and the two-word remainder.
struct word_qrr {
    word_t q;
    word_t r1;  // the remainder's high word
    word_t r0;
};

// v = floor((beta^3 - 1) / (d1 * beta + d0)) - beta for d1 with its top bit
// set: recip_word(d1), lowered by what d0 adds to the divisor (at most
// three units).
constexpr word_t recip_3by2(word_t d1, word_t d0)
{
    word_t v = recip_word(d1);
    // p is the low word of (v + beta) * (d1, d0) / beta, whose wrap-arounds
    // past beta^3 tell that v is too large; each step down of v takes
    // (d1, d0) off the product. First d0 * beta, then v * d0.
    word_t p = static_cast<word_t>(d1 * v + d0);
    if (p < d0) {
        --v;
        if (p >= d1) {
            --v;
            p = static_cast<word_t>(p - d1);
        }
        p = static_cast<word_t>(p - d1);
    }
    // then the product of v with d0, whose high word carries into p
    const dword_t t = dword_t{v} * d0;
    const auto t1 = static_cast<word_t>(t >> word_bits);
    p = static_cast<word_t>(p + t1);
    if (p < t1) {
        --v;
        if (p > d1 || (p == d1 && static_cast<word_t>(t) >= d0))
            --v;
    }
    return v;
}

// (u2, u1, u0) / (d1, d0) and its remainder, for d1's top bit set, (u2, u1)
// below (d1, d0) (so the quotient fits a word) and v = recip_3by2(d1, d0).
inline word_qrr div_3by2(word_t u2, word_t u1, word_t u0, word_t d1, word_t d0, word_t v)
{
    assert(u2 < d1 || (u2 == d1 && u1 < d0));
    const dword_t d = (dword_t{d1} << word_bits) | d0;
    // (q1, q0) = v * u2 + (u2, u1), no overflow for (u2, u1) < d; q1 + 1
    // estimates the quotient, and (u2, u1, u0) - (q1 + 1) * d, taken mod
    // beta^2, is its remainder: u1 - q1 * d1 gives its high word mod beta
    // without the product's high half.
    const dword_t e = dword_t{v} * u2 + ((dword_t{u2} << word_bits) | u1);
    auto q = static_cast<word_t>(e >> word_bits);
    const auto q0 = static_cast<word_t>(e);
    const auto r1 = static_cast<word_t>(u1 - q * d1);
    dword_t r = (((dword_t{r1} << word_bits) | u0) - dword_t{d0} * q) - d;
    q = static_cast<word_t>(q + 1);
    // One too large when the wrapped remainder's high word reaches q0: about
    // half the dividends at random, so a mask adds d back, no branch.
    const bool above = static_cast<word_t>(r >> word_bits) >= q0;
    q = static_cast<word_t>(q - above);
    r += d & (dword_t{0} - above);
    // Then, rarely (probability about 2/beta), one too small: a branch
    // almost never taken, as in div_2by1.
    if (r >= d) [[unlikely]] {
        q = static_cast<word_t>(q + 1);
        r -= d;
    }
    return {q, static_cast<word_t>(r >> word_bits), static_cast<word_t>(r)};
}

}  // namespace bignum::inline BIGNUM_WIDTH

#endif
