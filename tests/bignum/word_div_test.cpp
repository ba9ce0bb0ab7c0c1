// The division of a double word by a normalised word (word_div.h): its
// reciprocal against the definition on GMP, and the division on the edge
// cases of word_div_cases.h against the compiler's double-word division,
// by divisors at the ends of their range and at random.
#include "big_words.h"
#include "bignum/word_div.h"
#include "word_div_cases.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace bignum;

namespace {

// Whether v is the reciprocal of d by its definition, in exact arithmetic:
// v + beta = floor((beta^2 - 1) / d), that is (v + beta) d <= beta^2 - 1 <
// (v + beta + 1) d.
bool is_reciprocal(word_t v, word_t d)
{
    const mpz_class beta = beta_power(1), top = beta * beta - 1, zd = to_mpz(&d, 1);
    const mpz_class q = to_mpz(&v, 1) + beta;
    return q * zd <= top && top < (q + 1) * zd;
}

TEST(word_div, reciprocal_of_each_kind_of_divisor)
{
    constexpr word_t top_bit = word_t{1} << (word_bits - 1);
    std::mt19937_64 rng(40);
    for (const word_t d : {top_bit, static_cast<word_t>(top_bit + 1), static_cast<word_t>(word_ones - 1),
                           word_ones, static_cast<word_t>(rng() | top_bit)})
        EXPECT_TRUE(is_reciprocal(recip_word(d), d)) << d;
    for (int i = 0; i < 1000; ++i) {
        const auto d = static_cast<word_t>(rng() | top_bit);
        EXPECT_TRUE(is_reciprocal(recip_word(d), d)) << d;
    }
}

TEST(word_div, against_double_word_division)
{
    // the high and low words of the edges and one at random each, by every
    // divisor kind, anew for each random divisor
    constexpr word_t top_bit = word_t{1} << (word_bits - 1);
    std::mt19937_64 rng(41);
    for (int i = 0; i < 2000; ++i) {
        const word_t divisors[] = {top_bit, static_cast<word_t>(top_bit + 1), word_ones,
                                   static_cast<word_t>(rng() | top_bit)};
        for (const word_t d : divisors) {
            const word_t v = recip_word(d);
            std::vector<word_t> u1s = high_words_2by1(d), u0s = low_words_2by1(d);
            u1s.push_back(static_cast<word_t>(rng() % d));
            u0s.push_back(static_cast<word_t>(rng()));
            for (const word_t u1 : u1s)
                for (const word_t u0 : u0s)
                    EXPECT_TRUE(div_2by1_agrees(u1, u0, d, v)) << u1 << " " << u0 << " / " << d;
            for (const dividend_2by1 &u : edge_remainder_dividends_2by1(d, rng))
                EXPECT_TRUE(div_2by1_agrees(u.u1, u.u0, d, v)) << u.u1 << " " << u.u0 << " / " << d;
        }
        if (HasFailure())
            return;
    }
}

}  // namespace
