// The division of a double word by a normalised word (word_div.h): its
// reciprocal against the definition on GMP, and the division against the
// compiler's double-word division: divisors at the ends of their range and
// at random, dividends at the edges and with remainders 0, 1 and d - 1,
// where the estimate's two fixes decide.
#include "big_words.h"
#include "bignum/word_div.h"

#include <gmpxx.h>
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
