// Division, reciprocals, digits to binary and powers of five at sizes
// around each of their crossovers (params.h) in the library the test is
// built against, the programs' own or the lowered one, on random, all-ones
// and run-filled words, against GMP. The products' crossovers are in
// mul_test.cpp.
#include "big_checks.h"
#include "big_words.h"
#include "case_shard.h"
#include "bignum/detail/div_routes.h"
#include "bignum/detail/fp_ntt.h"
#include "bignum/div.h"
#include "bignum/mul.h"
#include "bignum/radix.h"
#include "conversion_cases.h"
#include "division_cases.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace bignum;
using namespace bignum::detail;

namespace {

using words = big_words;
using fill = word_fill;

// A divisor of n words of kind f whose top word is not zero.
words divisor_of(std::size_t n, fill f, std::mt19937_64 &rng)
{
    words m = make_words(n, f, rng);
    m[n - 1] |= 1;
    return m;
}

// Dividends for m with a quotient of qn words: random words of kind f,
// and k * m + e for e in {-1, 0, 1} (edge_dividends), k of qn - 1 words.
std::vector<words> dividends_for(const words &m, std::size_t qn, fill f, std::mt19937_64 &rng)
{
    const std::size_t nm = m.size();
    std::vector<words> xs = {make_words(nm + qn - 1, f, rng)};
    for (words &x : edge_dividends(m, to_mpz(make_words(qn - 1, f, rng)), nm + qn - 1))
        xs.push_back(std::move(x));
    return xs;
}

TEST(big_div_crossovers, div_big_around_its_crossovers)
{
    // divisors and quotients around div_big_threshold, and divisors around
    // div_big_long_threshold with quotients just short of div_long_ratio
    // times longer and just long enough
    std::mt19937_64 rng(35);
    std::set<std::pair<std::size_t, std::size_t>> shapes;
    for (std::size_t nm : sizes_around({params_now().div_big_threshold}))
        for (std::size_t qn : sizes_around({params_now().div_big_threshold}))
            shapes.insert({nm, qn});
    for (std::size_t nm : sizes_around({params_now().div_big_long_threshold}))
        for (std::size_t qn : sizes_around({params_now().div_long_ratio * nm}))
            shapes.insert({nm, qn});
    for (const auto &[nm, qn] : shapes)
        for (fill f : carrying_fills) {
            const words m = divisor_of(nm, f, rng);
            for (const words &x : dividends_for(m, qn, f, rng))
                EXPECT_TRUE(division_routes_agree(x, m)) << "nm " << nm << " qn " << qn;
        }
}

TEST(big_div_crossovers, past_the_crossovers)
{
    // one block, many blocks, a divisor far longer than the quotient, and
    // the remainders m - 1, 0, 1 at each
    std::mt19937_64 rng(30);
    const std::size_t t = params_now().div_big_threshold, tl = params_now().div_big_long_threshold, ratio = params_now().div_long_ratio;
    const struct {
        std::size_t nm, qn;
    } sizes[] = {{t, t},
                 {t + 1, 3 * t + 7},
                 {4 * t, t + 3},
                 {2 * t + 5, 2 * t + 5},
                 {t - 1, 4 * t},
                 {tl, ratio * tl},
                 {tl - 1, (ratio + 8) * tl},
                 {tl + 1, ratio * tl + ratio - 1}};
    for (const auto &s : sizes) {
        if (s.nm == 0)
            continue;
        const words m = random_words(s.nm, rng);
        for (const words &x : dividends_for(m, s.qn, fill::random, rng))
            EXPECT_TRUE(division_agrees(div_big, x, m)) << "nm " << s.nm << " qn " << s.qn;
    }
}

TEST(big_div_crossovers, reciprocal_blocks_below_the_transforms)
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
                    std::fill(m.begin(), m.end(), word_ones);
                    std::fill(x.begin(), x.end(), word_ones);
                }
                EXPECT_TRUE(division_agrees(div_big_reciprocal, x, m)) << "nm " << nm << " qn " << qn;
                for (const words &xe : edge_dividends(m, to_mpz(x.data(), qn), nm + qn))
                    EXPECT_TRUE(division_agrees(div_big_reciprocal, xe, m)) << "nm " << nm << " qn " << qn;
            }
        }
}

class big_div_transform_blocks : public testing::TestWithParam<int> {};

TEST_P(big_div_transform_blocks, past_their_crossover)
{
    // around the integer transforms' crossover and where the check's
    // length doubles (at 2048 divisor words), quotients just long enough
    // for the transforms and just too short, remainders m - 1, 0, 1; at the
    // crossover itself all ones and runs too. The blocks in doubles around
    // theirs, with quotients long enough for their memory share (their
    // transforms take about 30 divisor lengths). Both routes: div_big takes
    // the integer transform blocks only where the scalar routes run, those
    // in doubles only on the vector route. In shards.
    case_shard shard{GetParam()};
    std::mt19937_64 rng(33);
    const std::size_t t = params_now().div_transform_threshold, b = params_now().div_transform_blocks;
    const std::size_t tf = params_now().div_fp_transform_threshold,
                      bf = std::max<std::size_t>(b, 40 * params_now().div_fp_memory_share);
    const struct {
        std::size_t nm, qn;
        bool every_fill;
    } sizes[] = {{t - 1, b * t, false},         {t, b * t, true},
                 {t + 1, b * t + b + 5, false}, {t, b * t - 1, true},
                 {2047, b * 2047 + 3, false},   {2048, b * 2048 + 3, false},
                 {tf - 1, bf * tf, false},      {tf, bf * tf, true},
                 {tf + 1, bf * tf + 7, false}};
    for (bool scalar : {true, false}) {
        force_scalar(scalar);
        for (const auto &[nm, qn, every_fill] : sizes)
            for (fill f : carrying_fills) {
                if (f != fill::random && !every_fill)
                    continue;
                const words m = divisor_of(nm, f, rng);
                const std::vector<words> xs = dividends_for(m, qn, f, rng);
                if (!shard.owns())
                    continue;
                for (const words &x : xs)
                    EXPECT_TRUE(division_agrees(div_big, x, m))
                        << "nm " << nm << " qn " << qn << " scalar " << scalar;
            }
    }
    force_scalar(false);
}

INSTANTIATE_TEST_SUITE_P(shards, big_div_transform_blocks, testing::Range(0, case_shards));

TEST(big_div_crossovers, blocks_in_doubles_where_their_transforms_are_small)
{
    // On the vector route the blocks in doubles from their crossover on
    // whatever the quotient where their transforms are small (a few
    // divisor lengths of quotient, all their edges), and for a long divisor,
    // whose transforms are not, on a short quotient the blocks by mul_big.
    if (!vector_routes())
        GTEST_SKIP() << "the blocks in doubles run on the vector route only";
    std::mt19937_64 rng(36);
    const std::size_t tf = std::max<std::size_t>(params_now().div_fp_transform_threshold, 2);
    const struct {
        std::size_t nm, qn;
        route want;
    } cases[] = {{tf, 2 * tf, route::div_blocks_fp_ntt},
                 {tf + 1, 3 * tf + 4, route::div_blocks_fp_ntt},
                 {2 * tf, 10 * 2 * tf, route::div_blocks_fp_ntt},
                 {8192, 8193, route::div_blocks_mul}};
    for (const auto &[nm, qn, want] : cases) {
        const words m = divisor_of(nm, fill::random, rng);
        for (const words &x : dividends_for(m, qn, fill::random, rng)) {
            route_recorder taken;
            EXPECT_TRUE(division_agrees(div_big_reciprocal, x, m)) << "nm " << nm << " qn " << qn;
            EXPECT_EQ(std::string(route_name(taken.first())), route_name(want)) << "nm " << nm << " qn " << qn;
        }
    }
}

TEST(big_div_crossovers, blocks_in_doubles_shorter_past_a_transform_length)
{
    // The blocks in doubles are as even as they come of at most n - 1
    // words, or shorter only where their check's transform is then
    // shorter: over balanced, short and long quotients some shapes take
    // shorter blocks, each shape divides exactly (all its edges).
    std::mt19937_64 rng(37);
    std::size_t shorter = 0;
    for (std::size_t nm : {8u, 16u, 30u, 60u, 150u, 210u, 300u, 1000u})
        for (std::size_t qn : {nm + 1, 2 * nm, 10 * nm}) {
            const std::size_t blocks = (qn + nm - 2) / (nm - 1), even = (qn + blocks - 1) / blocks;
            const std::size_t k = div_fp_longest_block(qn, nm);
            EXPECT_LE(k, even) << "nm " << nm << " qn " << qn;
            if (k == even)
                continue;
            ++shorter;
            EXPECT_LT(fp_ntt_length(k, nm), fp_ntt_length(even, nm)) << "nm " << nm << " qn " << qn;
            if (!vector_unit())
                continue;
            const words m = divisor_of(nm, fill::random, rng);
            for (const words &x : dividends_for(m, qn, fill::random, rng))
                EXPECT_TRUE(division_agrees(div_by_fp_transform_blocks, x, m)) << "nm " << nm << " qn " << qn;
        }
    EXPECT_GE(shorter, 4u);
}

TEST(big_div_crossovers, powers_of_five_as_divisors)
{
    // the converter's divisors: 5^e, a dividend of about twice its words,
    // by the route div_big takes
    std::mt19937_64 rng(31);
    expect_pow5_divisions(
        {20000, 60000}, {{1, 18}}, {fill::random},
        [](const words &x, const words &m) { return division_agrees(div_big, x, m); }, rng);
}

TEST(big_recip_crossovers, around_the_newton_threshold)
{
    // h around recip_big_threshold, where recip_big starts taking a Newton
    // step, and around 2 * recip_big_threshold - 1, where that step's own
    // reciprocal of h / 2 + 1 words starts taking one too
    std::mt19937_64 rng(36);
    const std::size_t t = params_now().recip_big_threshold;
    for (std::size_t h : sizes_around({t, 2 * t - 1}))
        for (fill f : carrying_fills) {
            words v = make_words(h, f, rng);
            v[h - 1] |= bignum::word_t{1} << (bignum::word_bits - 1);
            EXPECT_TRUE(reciprocal_agrees(recip_big, v)) << "h " << h;
            if (h >= 3) {
                EXPECT_TRUE(reciprocal_agrees(recip_big_newton, v)) << "Newton, h " << h;
            }
        }
}

// Digit texts of len digits of every kind: random, all nines, a one and
// zeros, and random digits between runs of zeros.
std::vector<std::string> digit_texts(std::size_t len, std::mt19937_64 &rng)
{
    std::string runs(len, '0');
    for (std::size_t i = 0; i < len; ++i)
        if ((i / 7) % 3 == 0)
            runs[i] = static_cast<char>('0' + rng() % 10);
    std::string one(len, '0');
    if (len > 0)
        one[0] = '1';
    return {random_digits(rng, len), std::string(len, '9'), one, runs};
}

TEST(big_radix_crossovers, digits_around_the_base_case)
{
    // runs of radix_base_words base words and one either side, whole or one
    // digit short or over, and twice as many, where the first split comes
    std::mt19937_64 rng(32);
    const std::size_t p = static_cast<std::size_t>(radix_digits), b = params_now().radix_base_words;
    std::set<std::size_t> lens = {30000};
    for (std::size_t n : sizes_around({b, 2 * b}))
        for (std::size_t len : {n * p - 1, n * p, n * p + 1})
            lens.insert(len);
    for (std::size_t len : lens)
        for (const std::string &s : digit_texts(len, rng))
            EXPECT_TRUE(digits_agree(s)) << "length " << len;
}

TEST(big_radix_crossovers, digits_of_word_boundaries)
{
    // beta^j and its neighbours: the packing's running value reaches a new
    // word on an addition of a base word alone (beta^j = floor(beta^j / B)
    // * B + beta^j mod B), within the base case and past it
    for (std::size_t j = 1; j <= params_now().radix_base_words + 2; ++j)
        for (int e = -1; e <= 1; ++e)
            EXPECT_TRUE(digits_agree(mpz_class(beta_power(j) + e).get_str())) << "beta^" << j << " + " << e;
}

}  // namespace
