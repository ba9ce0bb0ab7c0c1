// Division with dividends built so that each correction of the quotient's
// estimates runs: the reciprocal route's block estimate one too large, one
// too small and capped, and the long division's estimate one too large
// after its check on three words. Worked out on GMP, in both builds of the
// library (the routes are called directly, at any size).
#include "big_checks.h"
#include "big_words.h"
#include "bignum/div.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>

using namespace bignum;
using namespace bignum::detail;

namespace {

using words = big_words;
using fill = word_fill;

// A divisor of n words for the built dividends below: its top bit set, so
// that the routes divide by it as it is, the rest of the top word zero or
// random in its low half, then a word below 4 and words of ones: the
// estimates from its top words err most.
words lopsided_divisor(std::size_t n, std::mt19937_64 &rng)
{
    words m = make_words(n, fill::ones, rng);
    m[n - 1] = static_cast<bignum::word_t>((bignum::word_t{1} << (bignum::word_bits - 1)) |
                                           (rng() % 2 * rng() & (word_ones >> (bignum::word_bits / 2))));
    if (n >= 2)
        m[n - 2] = static_cast<bignum::word_t>(rng() % 4);
    return m;
}

// The estimate of a block of the reciprocal route: the block's dividend u
// (below m * beta^k) by m of nm words, m's top bit set. From the reciprocal
// v of m's top h = k + 1 words (recip_big), it is floor(floor(u / beta^(nm -
// 1)) * v / beta^(h + 1)): the block's quotient, one more or one less, and
// at most beta^k, which the block takes as beta^k - 1.
mpz_class block_estimate(const mpz_class &u, const words &m, std::size_t k)
{
    const std::size_t nm = m.size(), h = k + 1;
    words v(h + 1);
    recip_big(v.data(), m.data() + nm - h, h);
    const mpz_class top_of_u = u >> static_cast<mp_bitcnt_t>((nm - 1) * bignum::word_bits);
    return (top_of_u * to_mpz(v)) >> static_cast<mp_bitcnt_t>((h + 1) * bignum::word_bits);
}

TEST(big_div_block, reciprocal_estimates_needing_each_fix)
{
    // A quotient of 2k words, nm / 2 <= k <= nm - 2, goes in two blocks of
    // k words (at most nm - 1 each, as even as they come). With x = (q1 *
    // beta^k + q2) * m + r, q1 below beta^(k - 1) so that x has its nm + 2k
    // - 1 words, the second block's dividend is q2 * m + r. Built around
    // remainders 0 and m - 1 and quotients q2 near beta^k, its estimate is
    // one too large (the block subtracts one), one too small (it adds one),
    // or beta^k for q2 = beta^k - 1 (it is capped). The estimate reaches
    // beta^k only if m's top k + 1 words are beta^(k + 1) / 2, whose
    // reciprocal is exact, and q2 = beta^k - 1: every fourth divisor is such.
    // Each division by every route against GMP, and each kind found.
    std::mt19937_64 rng(19);
    int too_large = 0, too_small = 0, capped = 0, cap_tries = 0;
    for (std::size_t nm : {4u, 5u, 8u, 13u})
        for (std::size_t k = (nm + 1) / 2; k + 2 <= nm; ++k)
            for (int i = 0; i < 400; ++i) {
                words m = lopsided_divisor(nm, rng);
                if (i % 4 == 0) {
                    cap_tries += k + 1 <= params_now().recip_big_threshold;
                    std::fill(m.end() - static_cast<std::ptrdiff_t>(k + 1), m.end(), bignum::word_t{0});
                    m[nm - 1] = bignum::word_t{1} << (bignum::word_bits - 1);
                }
                const mpz_class zm = to_mpz(m), top = beta_power(k);
                const mpz_class q1 = to_mpz(make_words(k - 1, fill::random, rng));
                const mpz_class q2 = i % 4 == 0
                                         ? mpz_class(top - 1)
                                         : mpz_class(top - 1 - to_mpz(make_words(k, fill::runs, rng)) % top);
                const mpz_class r = i % 2 == 0 ? mpz_class(zm - 1 - rng() % 3) : mpz_class(rng() % 3);
                const mpz_class e = block_estimate(q2 * zm + r, m, k);
                too_large += e == q2 + 1 && q2 + 1 < top;
                too_small += e + 1 == q2;
                capped += e == top;
                const words x = from_mpz((q1 * top + q2) * zm + r, nm + 2 * k - 1);
                EXPECT_TRUE(division_routes_agree(x, m)) << "nm " << nm << " k " << k;
            }
    EXPECT_GT(too_large, 0);
    EXPECT_GT(too_small, 0);
    // Newton's reciprocal of beta^h / 2 is one short, which keeps the
    // estimate below beta^k: the cap runs only where recip_big divides.
    if (cap_tries > 0) {
        EXPECT_GT(capped, 0);
    }
}

TEST(big_div_block, long_division_adding_back)
{
    // The long division's estimate from the top three words of the running
    // remainder and the top two of the divisor is one too large, and its
    // subtraction borrows, when the divisor's low words (all ones here) add
    // more than the estimate saw: x = (q + 1) * m - 1 for one quotient word
    // q, against Knuth's estimate worked out on GMP.
    std::mt19937_64 rng(20);
    int added_back = 0;
    for (std::size_t nm : {3u, 4u, 9u})
        for (int i = 0; i < 200; ++i) {
            const words m = lopsided_divisor(nm, rng);
            const mpz_class zm = to_mpz(m);
            const mpz_class q = static_cast<bignum::word_t>(rng() % word_ones);
            const words x = from_mpz((q + 1) * zm - 1, nm + 1);
            const mpz_class u3 = to_mpz(x) >> static_cast<mp_bitcnt_t>((nm - 2) * bignum::word_bits);
            const mpz_class d2 = zm >> static_cast<mp_bitcnt_t>((nm - 2) * bignum::word_bits);
            const mpz_class qhat = std::min(mpz_class(u3 / d2), mpz_class(word_ones));
            added_back += qhat == q + 1;
            EXPECT_TRUE(division_routes_agree(x, m)) << "nm " << nm;
        }
    EXPECT_GT(added_back, 0);
}

}  // namespace
