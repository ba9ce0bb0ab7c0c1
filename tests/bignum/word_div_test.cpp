// The division of a double word by a normalised word (word_div.h): its
// reciprocal against the definition on GMP, and the division on the edge
// cases of word_div_cases.h against the compiler's double-word division,
// by divisors at the ends of their range and at random. The division of
// three words by a normalised double word (detail/limb_div.h) against
// GMP, on dividends built to reach both of its fixes.
#include "big_words.h"
#include "bignum/detail/limb_div.h"
#include "bignum/word_div.h"
#include "word_div_cases.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace bignum;
using namespace bignum::detail;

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

// (w2, w1, w0) as a number.
mpz_class three_words(word_t w2, word_t w1, word_t w0)
{
    return to_mpz(big_words{w0, w1, w2});
}

// Normalised double-word divisors (d1, d0): d1 at the ends of its range and
// at random, d0 zero, one, all ones and random.
std::vector<big_words> double_word_divisors(std::mt19937_64 &rng)
{
    constexpr word_t top_bit = word_t{1} << (word_bits - 1);
    std::vector<big_words> ds;
    for (const word_t d1 : {top_bit, static_cast<word_t>(top_bit + 1), static_cast<word_t>(word_ones - 1), word_ones,
                            static_cast<word_t>(rng() | top_bit)})
        for (const word_t d0 : {word_t{0}, word_t{1}, word_ones, static_cast<word_t>(rng())})
            ds.push_back({d0, d1});
    return ds;
}

TEST(word_div, reciprocal_of_each_kind_of_double_word)
{
    std::mt19937_64 rng(42);
    for (int i = 0; i < 200; ++i)
        for (const big_words &d : double_word_divisors(rng)) {
            const mpz_class want = (beta_power(3) - 1) / to_mpz(d) - beta_power(1);
            EXPECT_EQ(mpz_class(recip_3by2(d[1], d[0])), want) << d[1] << " " << d[0];
        }
}

TEST(word_div, three_words_by_two_against_gmp)
{
    // u = q * d + r for quotients at the ends and at random and remainders
    // 0, 1, d - 2, d - 1 and random: the candidate quotient q1 + 1 from the
    // reciprocal is one too large about half the time (the masked fix) and
    // one too small rarely, most often where the remainder is near d. The
    // candidate is worked out here from its definition, so that the test
    // sees both fixes taken.
    std::mt19937_64 rng(43);
    bool fixed_down = false, fixed_up = false;
    for (int i = 0; i < 3000; ++i)
        for (const big_words &dw : double_word_divisors(rng)) {
            const mpz_class d = to_mpz(dw);
            const word_t v = recip_3by2(dw[1], dw[0]);
            const mpz_class rand_q = to_mpz(big_words{static_cast<word_t>(rng())});
            const mpz_class rand_r = to_mpz(make_words(2, word_fill::random, rng)) % d;
            for (const mpz_class &q : {mpz_class(0), mpz_class(1), rand_q, mpz_class(beta_power(1) - 2), mpz_class(beta_power(1) - 1)})
                for (const mpz_class &r : {mpz_class(0), mpz_class(1), mpz_class(d - 2), mpz_class(d - 1), rand_r}) {
                    const big_words u = from_mpz(q * d + r, 3);
                    const word_qrr got = div_3by2(u[2], u[1], u[0], dw[1], dw[0], v);
                    EXPECT_TRUE(mpz_class(got.q) == q && three_words(0, got.r1, got.r0) == r)
                        << u[2] << " " << u[1] << " " << u[0] << " / " << dw[1] << " " << dw[0];
                    const mpz_class q1 = (mpz_class(v) * u[2] + three_words(0, u[2], u[1])) / beta_power(1);
                    fixed_down = fixed_down || q == q1;
                    fixed_up = fixed_up || q == q1 + 2;
                }
            if (HasFailure())
                return;
        }
    EXPECT_TRUE(fixed_down);
    EXPECT_TRUE(fixed_up);
}

}  // namespace
