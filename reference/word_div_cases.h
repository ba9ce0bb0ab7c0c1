// The cases of the division of a double word by a normalised word
// (bignum/word_div.h) where its estimate and the estimate's two fixes
// decide, for any divisor: high and low words at the ends of their ranges
// and around d, and dividends q * d + r with remainders 0, 1 and d - 1;
// checked against the compiler's double-word division. The library's word
// division test and the sweep's test share them. Header-only, as
// big_words.h: the word is the one of the library the user links.
#ifndef BITEXACT_WORD_DIV_CASES_H
#define BITEXACT_WORD_DIV_CASES_H

#include "bignum/word.h"
#include "bignum/word_div.h"

#include <random>
#include <vector>

// A double-word dividend u1 * beta + u0.
struct dividend_2by1 {
    bignum::word_t u1, u0;
};

// Whether div_2by1 divides (u1, u0) by d, with v = recip_word(d), as the
// double word does; u1 < d.
inline bool div_2by1_agrees(bignum::word_t u1, bignum::word_t u0, bignum::word_t d, bignum::word_t v)
{
    const bignum::dword_t u = (bignum::dword_t{u1} << bignum::word_bits) | u0;
    const bignum::word_qr got = bignum::div_2by1(u1, u0, d, v);
    return got.q == static_cast<bignum::word_t>(u / d) && got.r == static_cast<bignum::word_t>(u % d);
}

// High words below d at the ends and in the middle of [0, d).
inline std::vector<bignum::word_t> high_words_2by1(bignum::word_t d)
{
    return {0,
            1,
            2,
            static_cast<bignum::word_t>(d / 2),
            static_cast<bignum::word_t>(d / 2 + 1),
            static_cast<bignum::word_t>(d - 2),
            static_cast<bignum::word_t>(d - 1)};
}

// Low words at the ends of the word and around d.
inline std::vector<bignum::word_t> low_words_2by1(bignum::word_t d)
{
    const auto ones = static_cast<bignum::word_t>(~bignum::word_t{0});
    return {0,
            1,
            2,
            static_cast<bignum::word_t>(d - 1),
            d,
            static_cast<bignum::word_t>(d + 1),
            static_cast<bignum::word_t>(ones - 1),
            ones};
}

// The remainders at the ends of [0, d), where an estimate one off shows.
inline std::vector<bignum::word_t> edge_remainders_2by1(bignum::word_t d)
{
    return {0, 1, static_cast<bignum::word_t>(d - 1)};
}

// q * d + r for a random quotient word q and each edge remainder r.
inline std::vector<dividend_2by1> edge_remainder_dividends_2by1(bignum::word_t d, std::mt19937_64 &rng)
{
    const auto q = static_cast<bignum::word_t>(rng());
    std::vector<dividend_2by1> us;
    for (const bignum::word_t r : edge_remainders_2by1(d)) {
        const bignum::dword_t u = bignum::dword_t{q} * d + r;
        us.push_back({static_cast<bignum::word_t>(u >> bignum::word_bits), static_cast<bignum::word_t>(u)});
    }
    return us;
}

#endif
