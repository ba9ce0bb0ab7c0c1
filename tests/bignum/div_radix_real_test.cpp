// Division, digits to binary and powers of five at the programs' own
// crossovers (the core the programs link), on a few sizes just past them,
// against GMP.
#include "big_words.h"
#include "bignum/div.h"
#include "bignum/radix.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace bignum;

namespace {

using words = big_words;

using div_fn = void (*)(bignum::word_t *, bignum::word_t *, const bignum::word_t *, std::size_t,
                        const bignum::word_t *, std::size_t);

void expect_division(const words &x, const words &m, div_fn f = div_big)
{
    const std::size_t nx = x.size(), nm = m.size();
    words q(nx - nm + 1), r(nm);
    f(q.data(), r.data(), x.data(), nx, m.data(), nm);
    mpz_class zq, zr;
    mpz_fdiv_qr(zq.get_mpz_t(), zr.get_mpz_t(), to_mpz(x.data(), nx).get_mpz_t(),
                to_mpz(m.data(), nm).get_mpz_t());
    ASSERT_EQ(to_mpz(q.data(), q.size()), zq) << "nx " << nx << " nm " << nm;
    ASSERT_EQ(to_mpz(r.data(), r.size()), zr) << "nx " << nx << " nm " << nm;
}

TEST(big_div_real, past_the_crossovers)
{
    // one block, many blocks, a divisor far longer than the quotient, and
    // the remainders m - 1, 0, 1 at each
    std::mt19937_64 rng(30);
    const std::size_t t = div_big_threshold;
    const struct {
        std::size_t nm, qn;
    } sizes[] = {{t, t},
                 {t + 1, 3 * t + 7},
                 {4 * t, t + 3},
                 {2 * t + 5, 2 * t + 5},
                 {t - 1, 4 * t},
                 {div_big_long_threshold, 32 * div_big_long_threshold},
                 {div_big_long_threshold - 1, 40 * div_big_long_threshold},
                 {div_big_long_threshold + 1, 32 * div_big_long_threshold + 31}};
    for (const auto &s : sizes) {
        const words m = random_words(s.nm, rng);
        expect_division(random_words(s.nm + s.qn - 1, rng), m);
        const mpz_class km = to_mpz(random_words(s.qn - 1, rng).data(), s.qn - 1) * to_mpz(m.data(), s.nm);
        for (int e = -1; e <= 1; ++e)
            expect_division(from_mpz(km + e, s.nm + s.qn - 1), m);
    }
}

TEST(big_div_real, reciprocal_blocks_below_the_transforms)
{
    // the reciprocal route called at sizes div_big leaves to long division,
    // whose blocks check modulo beta^nc - 1 by a product of the two halves'
    // residues: all ones and random words, remainders m - 1, 0, 1
    std::mt19937_64 rng(34);
    for (std::size_t nm : {2u, 3u, 4u, 5u, 8u, 9u, 16u, 17u, 33u, 64u, 100u, 200u})
        for (std::size_t qn : {std::size_t{1}, nm, 3 * nm + 1}) {
            for (bool ones : {false, true}) {
                words m = random_words(nm, rng), x = random_words(nm + qn - 1, rng);
                if (ones) {
                    std::fill(m.begin(), m.end(), static_cast<bignum::word_t>(~bignum::word_t{0}));
                    std::fill(x.begin(), x.end(), static_cast<bignum::word_t>(~bignum::word_t{0}));
                }
                expect_division(x, m, div_big_reciprocal);
                const mpz_class km = to_mpz(x.data(), qn) * to_mpz(m.data(), nm);
                for (int e = -1; e <= 1; ++e)
                    if (km + e >= to_mpz(m.data(), nm))
                        expect_division(from_mpz(km + e, nm + qn), m, div_big_reciprocal);
            }
        }
}

TEST(big_div_real, transform_blocks_past_their_crossover)
{
    // around the crossover and where the check's length doubles (at 2048
    // divisor words), quotients just long enough for the transforms and
    // just too short, remainders m - 1, 0, 1
    std::mt19937_64 rng(33);
    const std::size_t t = div_transform_threshold, b = div_transform_blocks;
    const struct {
        std::size_t nm, qn;
    } sizes[] = {{t - 1, b * t}, {t, b * t},           {t + 1, b * t + b + 5},
                 {t, b * t - 1}, {2047, b * 2047 + 3}, {2048, b * 2048 + 3}};
    for (const auto &[nm, qn] : sizes) {
        const words m = random_words(nm, rng);
        expect_division(random_words(nm + qn - 1, rng), m);
        const mpz_class km = to_mpz(random_words(qn - 1, rng).data(), qn - 1) * to_mpz(m.data(), nm);
        for (int e = -1; e <= 1; ++e)
            expect_division(from_mpz(km + e, nm + qn - 1), m);
    }
}

TEST(big_div_real, powers_of_five_as_divisors)
{
    // the converter's divisors: 5^e, a dividend of about twice its words
    std::mt19937_64 rng(31);
    for (std::uint64_t e : {20000u, 60000u}) {
        words m(big_words_for_pow5(e));
        m.resize(pow5_big(m.data(), e));
        mpz_class expected;
        mpz_ui_pow_ui(expected.get_mpz_t(), 5, e);
        ASSERT_EQ(to_mpz(m.data(), m.size()), expected);
        expect_division(random_words(2 * m.size() + 17, rng), m);
    }
}

TEST(big_radix_real, digits_past_the_base_case)
{
    std::mt19937_64 rng(32);
    for (std::size_t len : {std::size_t{radix_base_words} * bignum::radix_digits + 1, std::size_t{30000}}) {
        std::string s(len, '0');
        std::vector<unsigned char> digits(len);
        for (std::size_t i = 0; i < len; ++i) {
            digits[i] = static_cast<unsigned char>(rng() % 10);
            s[i] = static_cast<char>('0' + digits[i]);
        }
        words d(big_words_for_digits(len));
        const std::size_t n = big_from_digits(d.data(), digits.data(), len);
        ASSERT_EQ(to_mpz(d.data(), n), mpz_class(s, 10)) << "length " << len;
    }
}

}  // namespace
