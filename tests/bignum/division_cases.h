// The cases the division tests share: div_test.cpp at the lowered
// crossovers and crossover_test.cpp at those of the library it is built
// against. Dividends whose remainders lie at the edges, and the converter's
// divisors, the powers of five, by dividends of given kinds and lengths.
#ifndef BITEXACT_TESTS_DIVISION_CASES_H
#define BITEXACT_TESTS_DIVISION_CASES_H

#include "big_checks.h"
#include "big_words.h"
#include "bignum/radix.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

// k * m + e for e in {-1, 0, 1}, those not negative, in at least len
// words: the remainders m - 1, 0 and 1 (where k * m + e >= m), where an
// estimate one off shows.
inline std::vector<big_words> edge_dividends(const big_words &m, const mpz_class &k, std::size_t len)
{
    const mpz_class km = k * to_mpz(m);
    std::vector<big_words> xs;
    for (int e = -1; e <= 1; ++e)
        if (km + e >= 0)
            xs.push_back(from_mpz_at_least(km + e, len));
    return xs;
}

// The quotient's length for a divisor of nm words: per_divisor_word * nm
// + words.
struct quotient_length {
    std::size_t per_divisor_word, words;
};

// A check of the division of x by m (m's top word not zero, m.size() <=
// x.size()).
using division_check = bool (*)(const big_words &x, const big_words &m);

// check on 5^e as pow5_big makes it (checked against GMP first) by
// dividends of each kind in fills, with quotients of each length in
// quotients, for each e in exponents.
inline void expect_pow5_divisions(std::initializer_list<std::uint64_t> exponents,
                                  std::initializer_list<quotient_length> quotients,
                                  std::initializer_list<word_fill> fills, division_check check,
                                  std::mt19937_64 &rng)
{
    for (const std::uint64_t e : exponents) {
        ASSERT_TRUE(pow5_agrees(e)) << "e " << e;
        big_words m(bignum::big_words_for_pow5(e));
        m.resize(bignum::pow5_big(m.data(), e));
        for (const quotient_length &q : quotients) {
            const std::size_t qn = q.per_divisor_word * m.size() + q.words;
            for (const word_fill f : fills)
                EXPECT_TRUE(check(make_words(m.size() + qn - 1, f, rng), m)) << "5^" << e << " qn " << qn;
        }
    }
}

#endif
