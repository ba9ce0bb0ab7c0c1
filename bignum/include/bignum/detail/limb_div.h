// Division by a precomputed reciprocal for limbs of either width (N.
// Moller and T. Granlund, "Improved division by invariant integers", IEEE
// Trans. Computers 60(2), 2011, Algorithms 4, 5 and 6): the reciprocal of
// one limb, and the division of three limbs by a normalised pair, so that
// the 32-bit build's long division can step by pairs of words.
#ifndef BIGNUM_DETAIL_LIMB_DIV_H
#define BIGNUM_DETAIL_LIMB_DIV_H

#include "bignum/word.h"

#include <cassert>
#include <cstdint>
#include <type_traits>

namespace bignum::inline BIGNUM_WIDTH::detail {

// A limb of 32 or 64 bits: its bits and the double limb of its products.
template <class L>
inline constexpr int limb_bits = 8 * static_cast<int>(sizeof(L));
template <class L>
using double_limb = std::conditional_t<sizeof(L) == 8, uint128_t, std::uint64_t>;

// v = floor((beta^2 - 1) / d) - beta for d with its top bit set, beta =
// 2^limb_bits<L>: the quotient lies in [beta, 2 * beta), so dropping its
// top bit subtracts beta.
template <class L>
constexpr L recip_limb(L d)
{
    assert(d >> (limb_bits<L> - 1) == 1);
    return static_cast<L>(~double_limb<L>{0} / d);
}

// The quotient limb of three limbs by two and the two-limb remainder.
template <class L>
struct limb_qrr {
    L q;
    L r1;  // the remainder's high limb
    L r0;
};
using word_qrr = limb_qrr<word_t>;

// v = floor((beta^3 - 1) / (d1 * beta + d0)) - beta for d1 with its top bit
// set: recip_limb(d1), lowered by what d0 adds to the divisor (at most
// three units).
template <class L>
constexpr L recip_3by2(L d1, L d0)
{
    using wide = double_limb<L>;
    L v = recip_limb(d1);
    // p is the low word of (v + beta) * (d1, d0) / beta, whose wrap-arounds
    // past beta^3 tell that v is too large; each step down of v takes
    // (d1, d0) off the product. First d0 * beta, then v * d0.
    L p = static_cast<L>(d1 * v + d0);
    if (p < d0) {
        --v;
        if (p >= d1) {
            --v;
            p = static_cast<L>(p - d1);
        }
        p = static_cast<L>(p - d1);
    }
    // then the product of v with d0, whose high word carries into p
    const wide t = wide{v} * d0;
    const auto t1 = static_cast<L>(t >> limb_bits<L>);
    p = static_cast<L>(p + t1);
    if (p < t1) {
        --v;
        if (p > d1 || (p == d1 && static_cast<L>(t) >= d0))
            --v;
    }
    return v;
}

// (u2, u1, u0) / (d1, d0) and its remainder, for d1's top bit set, (u2, u1)
// below (d1, d0) (so the quotient fits a limb) and v = recip_3by2(d1, d0).
template <class L>
limb_qrr<L> div_3by2(L u2, L u1, L u0, L d1, L d0, L v)
{
    using wide = double_limb<L>;
    assert(u2 < d1 || (u2 == d1 && u1 < d0));
    const wide d = (wide{d1} << limb_bits<L>) | d0;
    // (q1, q0) = v * u2 + (u2, u1), no overflow for (u2, u1) < d; q1 + 1
    // estimates the quotient, and (u2, u1, u0) - (q1 + 1) * d, taken mod
    // beta^2, is its remainder: u1 - q1 * d1 gives its high word mod beta
    // without the product's high half.
    const wide e = wide{v} * u2 + ((wide{u2} << limb_bits<L>) | u1);
    auto q = static_cast<L>(e >> limb_bits<L>);
    const auto q0 = static_cast<L>(e);
    const auto r1 = static_cast<L>(u1 - q * d1);
    wide r = (((wide{r1} << limb_bits<L>) | u0) - wide{d0} * q) - d;
    q = static_cast<L>(q + 1);
    // One too large when the wrapped remainder's high word reaches q0: about
    // half the dividends at random, so a mask adds d back, no branch.
    const bool above = static_cast<L>(r >> limb_bits<L>) >= q0;
    q = static_cast<L>(q - above);
    r += d & (wide{0} - above);
    // Then, rarely (probability about 2/beta), one too small: a branch
    // almost never taken, as in div_2by1 (word_div.h).
    if (r >= d) [[unlikely]] {
        q = static_cast<L>(q + 1);
        r -= d;
    }
    return {q, static_cast<L>(r >> limb_bits<L>), static_cast<L>(r)};
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
