// The division of a double word by a normalised word (word_div.h) against
// the compiler's double-word division: divisors at the ends of their range
// and at random, dividends at the edges and with remainders 0, 1 and d - 1,
// where the estimate's two fixes decide.
#include "big_words.h"
#include "bignum/word_div.h"

#include <gtest/gtest.h>

#include <random>

using namespace bignum;

namespace {

// Whether div_2by1 divides (u1, u0) by d as the double word does.
bool division_right(word_t u1, word_t u0, word_t d)
{
    const dword_t u = (dword_t{u1} << word_bits) | u0;
    const word_qr got = div_2by1(u1, u0, d, recip_word(d));
    return got.q == static_cast<word_t>(u / d) && got.r == static_cast<word_t>(u % d);
}

TEST(word_div, reciprocal_of_each_kind_of_divisor)
{
    constexpr word_t top_bit = word_t{1} << (word_bits - 1);
    std::mt19937_64 rng(40);
    for (const word_t d : {top_bit, static_cast<word_t>(top_bit + 1), static_cast<word_t>(word_ones - 1),
                           word_ones, static_cast<word_t>(rng() | top_bit)}) {
        const dword_t beta = dword_t{1} << word_bits;
        EXPECT_EQ(dword_t{recip_word(d)} + beta, (beta * beta - 1) / d) << d;
    }
}

TEST(word_div, against_double_word_division)
{
    constexpr word_t top_bit = word_t{1} << (word_bits - 1);
    std::mt19937_64 rng(41);
    for (int i = 0; i < 2000; ++i) {
        const word_t divisors[] = {top_bit, static_cast<word_t>(top_bit + 1), word_ones,
                                   static_cast<word_t>(rng() | top_bit)};
        for (const word_t d : divisors) {
            const word_t u1s[] = {0, 1, static_cast<word_t>(d / 2), static_cast<word_t>(d - 1),
                                  static_cast<word_t>(rng() % d)};
            for (const word_t u1 : u1s)
                for (const word_t u0 : {word_t{0}, word_t{1}, word_ones, static_cast<word_t>(rng())})
                    EXPECT_TRUE(division_right(u1, u0, d)) << u1 << " " << u0 << " / " << d;
            const auto q = static_cast<word_t>(rng());
            for (const word_t r : {word_t{0}, word_t{1}, static_cast<word_t>(d - 1)}) {
                const dword_t u = dword_t{q} * d + r;
                EXPECT_TRUE(division_right(static_cast<word_t>(u >> word_bits), static_cast<word_t>(u), d))
                    << q << " * " << d << " + " << r;
            }
        }
        if (HasFailure())
            return;
    }
}

}  // namespace
