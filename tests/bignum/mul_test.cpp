// The products against GMP: each route at sizes around every crossover of
// the library the test is built against, squares, wrap-around products and
// products by fixed transforms, into guarded regions.
#include "big_checks.h"
#include "big_words.h"
#include "case_shard.h"
#include "bignum/detail/ntt.h"
#include "bignum/mul.h"
#include "bignum/ops.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace bignum;
using namespace bignum::detail;

namespace {

using words = big_words;
using fill = word_fill;

struct algorithm {
    const char *name;
    mul_fn fn;
    std::size_t max_schoolbook_words;  // skip products larger than this (0: none)
    bool vector_only;                   // needs the vector unit
};

// Whether the checks run alg on na by nb words.
bool runs(const algorithm &alg, std::size_t na, std::size_t nb)
{
    return (alg.max_schoolbook_words == 0 || na * nb <= alg.max_schoolbook_words) &&
           (!alg.vector_only || vector_unit());
}

// Schoolbook is the reference shape of the result; it is checked as well,
// up to sizes where it stays fast.
constexpr algorithm algorithms[] = {
    {"schoolbook", mul_big_schoolbook, 1u << 18, false},
    {"rows", mul_big_rows, 1u << 18, false},
    {"columns", mul_big_columns, 1u << 18, false},
    {"karatsuba", mul_big_karatsuba, 0, false},
    {"toom3", mul_big_toom3, 0, false},
    {"ntt", ntt_product, 0, false},
    {"fp_ntt", fp_ntt_product, 0, true},
    {"mul_big", mul_big, 0, false},
};

// Operand sizes around every crossover: each algorithm's own threshold and
// the ones its parts cross when it recurses.
std::vector<std::size_t> sizes_around_thresholds()
{
    std::set<std::size_t> s = {1, 2, 3, 4, 5, 7, 8};
    for (std::size_t t :
         {params_now().mul_karatsuba_threshold, params_now().sqr_karatsuba_threshold, params_now().mul_toom3_threshold,
          params_now().sqr_toom3_threshold, params_now().mul_ntt_threshold, params_now().sqr_ntt_threshold,
          params_now().mul_column_threshold, params_now().mul_fp_ntt_threshold, params_now().sqr_fp_ntt_threshold, params_now().mul_fp_ntt_unbalanced_threshold,
          params_now().vec_schoolbook_threshold, params_now().mul_vec_karatsuba_threshold, params_now().sqr_vec_karatsuba_threshold})
        for (std::size_t n : {t - 1, t, t + 1, 2 * t - 1, 2 * t + 1, 3 * t + 2})
            if (n >= 1)
                s.insert(n);
    return {s.begin(), s.end()};
}

// Shapes: balanced, nearly balanced, and unbalanced up to one word.
std::vector<std::pair<std::size_t, std::size_t>> shapes()
{
    std::set<std::pair<std::size_t, std::size_t>> s;
    for (std::size_t n : sizes_around_thresholds())
        for (std::size_t m : {n, n - 1, n / 2 + 1, n / 3, std::size_t{2}, std::size_t{1}, 3 * n + 1})
            if (m >= 1)
                s.insert({n, m});
    return {s.begin(), s.end()};
}

class big_mul_each_algorithm : public testing::TestWithParam<int> {};

TEST_P(big_mul_each_algorithm, against_gmp_around_thresholds)
{
    case_shard shard{GetParam()};
    std::mt19937_64 rng(4);
    const std::pair<fill, fill> fills[] = {{fill::random, fill::random},
                                           {fill::ones, fill::ones},
                                           {fill::ones, fill::random},
                                           {fill::runs, fill::runs},
                                           {fill::zeros, fill::ones}};
    for (const auto &[na, nb] : shapes()) {
        // the longest shapes with the first two kinds only, to stay quick
        const std::size_t kinds = na > 512 ? 2 : std::size(fills);
        for (std::size_t f = 0; f < kinds; ++f) {
            const auto &[fa, fb] = fills[f];
            const words a = make_words(na, fa, rng), b = make_words(nb, fb, rng);
            if (!shard.owns())
                continue;
            for (const algorithm &alg : algorithms) {
                if (!runs(alg, na, nb))
                    continue;
                EXPECT_TRUE(product_agrees(alg.fn, a, b)) << alg.name << " " << na << " x " << nb;
                EXPECT_TRUE(product_agrees(alg.fn, b, a)) << alg.name << " " << nb << " x " << na;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(shards, big_mul_each_algorithm, testing::Range(0, case_shards));

// Squares by sqr_big, by mul_big with a == b and by each algorithm given the
// same operand twice (which takes their squaring branches).
TEST(big_mul, squares_against_gmp)
{
    std::mt19937_64 rng(5);
    for (std::size_t n : sizes_around_thresholds())
        for (fill f : all_fills) {
            const words a = make_words(n, f, rng);
            EXPECT_TRUE(square_agrees(a)) << "sqr_big " << n;
            for (const algorithm &alg : algorithms) {
                if (!runs(alg, n, n))
                    continue;
                EXPECT_TRUE(product_agrees(alg.fn, a.data(), n, a.data(), n))
                    << alg.name << " squaring " << n;
            }
        }
}

// b a prefix of a (the same pointer, fewer words): not a square, though the
// operands start at one address.
TEST(big_mul, operand_and_its_own_prefix_against_gmp)
{
    std::mt19937_64 rng(7);
    for (std::size_t n : sizes_around_thresholds())
        for (std::size_t m : {n - 1, (2 * n) / 3, n / 2, std::size_t{1}}) {
            if (m == 0 || m >= n)
                continue;
            const words a = make_words(n, fill::random, rng);
            for (const algorithm &alg : algorithms) {
                if (!runs(alg, n, m))
                    continue;
                EXPECT_TRUE(product_agrees(alg.fn, a.data(), n, a.data(), m))
                    << alg.name << " " << n << " x " << m;
                EXPECT_TRUE(product_agrees(alg.fn, a.data(), m, a.data(), n))
                    << alg.name << " " << m << " x " << n;
            }
        }
}

// Transforms long enough to take the cache-blocked recursion, balanced and
// not, all ones and random; transforms of the cache block's length and of
// two and four times it (products of half those lengths); products just
// longer than a power of two, which take a cyclic product of half the
// length and one of the low words (513: one low word; 2178 x 2179: the low
// product itself split that way).
TEST(big_mul, long_transforms_against_gmp)
{
    std::mt19937_64 rng(6);
    std::set<std::pair<std::size_t, std::size_t>> cases = {{6000, 5000},    {9000, 40}, {12000, 12000},
                                                           {513, 513},      {520, 520}, {2178, 2179},
                                                           {156250, 156250}};  // 10^7 bits
    for (std::size_t n : {params_now().ntt_cache_block / 2, params_now().ntt_cache_block, 2 * params_now().ntt_cache_block})
        cases.insert({n, n});
    for (const auto &[na, nb] : cases)
        for (fill f : {fill::random, fill::ones}) {
            const words a = make_words(na, f, rng), b = make_words(nb, f, rng);
            EXPECT_TRUE(product_agrees(ntt_product, a, b)) << na << " x " << nb;
            EXPECT_TRUE(square_agrees(a)) << na << " squared";
        }
}

// Products by a fixed transform modulo beta^n - 1 against GMP's full
// product reduced: exact ones (na + nb <= n) and ones that wrap around,
// with all ones (whose products carry across the whole length and whose
// residue may come as beta^n - 1 for zero) and random words.
TEST(big_mul, fixed_transform_products_modulo_beta_n_minus_one)
{
    std::mt19937_64 rng(8);
    std::set<std::size_t> lengths = {2, 4, 8, 16, 64, 512, 4096};
    for (std::size_t n : {params_now().ntt_cache_block, 2 * params_now().ntt_cache_block})
        lengths.insert(n);
    for (std::size_t n : lengths)
        for (std::size_t nb : {std::size_t{1}, n / 2, n - 1, n})
            for (fill fb : {fill::random, fill::ones, fill::runs}) {
                const words b = make_words(nb, fb, rng);
                words data(ntt_fixed_words(n));
                ntt_fixed f;
                ntt_fixed_init(&f, data.data(), b.data(), nb, n);
                for (std::size_t na : {std::size_t{1}, n - nb > 0 ? n - nb : 1, n / 2 + 1, n})
                    for (fill fa : {fill::random, fill::ones, fill::zeros}) {
                        EXPECT_TRUE(fixed_product_agrees(f, make_words(na, fa, rng), b))
                            << n << ": " << na << " x " << nb;
                    }
            }
}

// Wrap-around products against GMP's full product reduced, at lengths
// whose halves cross the multiplication thresholds, with operands of every
// length up to n and all-ones words (which carry across the whole length;
// they are 0 modulo beta^(n/2) + 1, so the residue beta^(n/2) is built in
// rare_cases_test).
TEST(big_mul, wrap_around_products_modulo_beta_n_minus_one)
{
    std::mt19937_64 rng(9);
    std::set<std::size_t> lengths = {2, 4, 6, 8, 10, 30};
    for (std::size_t t : {params_now().mul_karatsuba_threshold, params_now().mul_toom3_threshold, params_now().mul_ntt_threshold})
        for (std::size_t n : {2 * t - 2, 2 * t, 2 * t + 2, 6 * t})
            lengths.insert(n);
    for (std::size_t n : lengths) {
        for (std::size_t na : {std::size_t{1}, n / 2, n / 2 + 1, n - 1, n})
            for (std::size_t nb : {std::size_t{1}, n / 2, n - 1, n})
                for (fill f : carrying_fills) {
                    const words a = make_words(na, f, rng), b = make_words(nb, f, rng);
                    EXPECT_TRUE(wrap_product_agrees(a, b, n)) << n << ": " << na << " x " << nb;
                }
    }
}

// Toom-3's exact division by 3 works word by word with a borrow from the
// words below; a word of the dividend smaller than that borrow wraps. With
// b = 1 + X^2 (X = beta^k) and a = a0 < X, the dividend is 3 * a0 and the
// quotient a0: a0's words beta - 1 (borrow 2 into the next) and (beta - 1)
// / 3 (whose word of 3 * a0 is then 1) make it wrap.
TEST(big_mul, toom3_exact_division_borrowing_past_a_word)
{
    std::mt19937_64 rng(10);
    for (std::size_t k : {std::size_t{2}, std::size_t{3}, params_now().mul_toom3_threshold})
        for (std::size_t at = 0; at + 2 <= k; ++at) {
            words a = make_words(3 * k, fill::random, rng);
            std::fill(a.begin() + static_cast<std::ptrdiff_t>(k), a.end(), bignum::word_t{0});
            a[at] = word_ones;
            a[at + 1] = word_ones / 3;
            words b(2 * k + 1, 0);
            b[0] = b[2 * k] = 1;
            EXPECT_TRUE(product_agrees(mul_big_toom3, a, b)) << "k " << k << " at " << at;
        }
}

// A product longer than the transform reaches takes mul_big's other routes:
// with 32-bit words, 2^23 words by two; with 64-bit words the reach is
// beyond memory.
TEST(big_mul, product_beyond_the_transforms_reach)
{
    if (ntt_max_length > std::size_t{1} << 24)
        GTEST_SKIP() << "the transform reaches beyond memory";
    std::mt19937_64 rng(11);
    const words a = make_words(ntt_max_length, fill::ones, rng), b = {word_ones, 1};
    ASSERT_FALSE(ntt_fits(a.size(), b.size()));
    EXPECT_TRUE(product_agrees(mul_big, a, b));
}

TEST(big_mul, transform_length_limit)
{
    EXPECT_TRUE(ntt_fits(1, 1));
    EXPECT_TRUE(ntt_fits(ntt_max_length, 1));
    EXPECT_TRUE(ntt_fits(1, ntt_max_length));
    EXPECT_TRUE(ntt_fits(ntt_max_length / 2, ntt_max_length / 2 + 1));
    EXPECT_FALSE(ntt_fits(ntt_max_length, 2));
    EXPECT_FALSE(ntt_fits(ntt_max_length / 2 + 1, ntt_max_length / 2 + 1));
    EXPECT_FALSE(ntt_fits(ntt_max_length + 1, 1));
}

}  // namespace
