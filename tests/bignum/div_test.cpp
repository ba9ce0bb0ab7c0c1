// Division and reciprocals at the lowered crossovers, where operands of a
// few words take every route: each route against GMP over sizes, word
// kinds, remainders at the edges and all-ones quotients.
#include "big_checks.h"
#include "big_words.h"
#include "bignum/div.h"
#include "bignum/ops.h"
#include "division_cases.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace bignum;
using namespace bignum::detail;

namespace {

using words = big_words;
using fill = word_fill;

// The divisor's top word: the smallest (1, so the normalising shift is
// largest), the largest, or random.
enum class top { one, ones, random };
constexpr top all_tops[] = {top::one, top::ones, top::random};

words make_divisor(std::size_t n, fill f, top t, std::mt19937_64 &rng)
{
    words m = make_words(n, f, rng);
    switch (t) {
    case top::one:
        m[n - 1] = 1;
        break;
    case top::ones:
        m[n - 1] = word_ones;
        break;
    case top::random:
        m[n - 1] |= static_cast<bignum::word_t>(rng() | 1);
        break;
    }
    return m;
}

// Divisor lengths around the lowered crossovers of the division and around
// powers of two (where the reciprocal's Newton steps split and the check's
// length changes); quotient lengths around the crossovers too, and of about
// one, two and many divisor lengths (the block boundaries).
std::vector<std::size_t> divisor_lengths()
{
    std::set<std::size_t> s = {1};
    for (std::size_t n : sizes_around({params_now().div_big_threshold, params_now().div_big_long_threshold, params_now().recip_big_threshold,
                                       params_now().div_transform_threshold, params_now().div_fp_transform_threshold}))
        s.insert(n);
    for (std::size_t p = 2; p <= 64; p *= 2)
        for (std::size_t n : {p - 1, p, p + 1})
            s.insert(n);
    return {s.begin(), s.end()};
}

std::vector<std::size_t> quotient_lengths()
{
    std::set<std::size_t> s = {1, 2, 3, 4, 5, 8, 13, 100};
    for (std::size_t n :
         sizes_around({params_now().div_big_threshold, params_now().div_long_ratio, params_now().div_long_ratio * params_now().div_big_long_threshold,
                       params_now().div_transform_blocks * params_now().div_transform_threshold}))
        s.insert(n);
    return {s.begin(), s.end()};
}

// A kind of dividend: its name, its seed, and the dividends it makes for
// a divisor m with quotients of qn words, their words of kind f.
struct dividend_kind {
    const char *name;
    std::uint64_t seed;
    std::vector<words> (*dividends)(const words &m, std::size_t qn, fill f, std::mt19937_64 &rng);
};

const dividend_kind dividend_kinds[] = {
    // words of every kind, whatever the divisor's
    {"random_words", 10,
     [](const words &m, std::size_t qn, fill, std::mt19937_64 &rng) {
         std::vector<words> xs;
         for (fill fx : carrying_fills)
             xs.push_back(make_words(m.size() + qn - 1, fx, rng));
         return xs;
     }},
    // x below m (quotient zero) and x with zero top words, in buffers as
    // long as any
    {"shorter_in_value_than_its_words", 11,
     [](const words &m, std::size_t qn, fill f, std::mt19937_64 &rng) {
         words x = make_words(m.size() + qn - 1, f, rng);
         std::fill(x.begin() + static_cast<std::ptrdiff_t>(m.size()) - 1, x.end(), bignum::word_t{0});
         return std::vector<words>{x};
     }},
    // k * m + e: remainders m - 1, 0 and 1
    {"remainders_at_the_edges", 12,
     [](const words &m, std::size_t qn, fill f, std::mt19937_64 &rng) {
         return edge_dividends(m, to_mpz(make_words(qn, f, rng)), m.size());
     }},
    // m * beta^qn - 1: every quotient word, so every block of the reciprocal
    // route, is all ones, and the remainder is m - 1
    {"all_ones_quotients", 18,
     [](const words &m, std::size_t qn, fill, std::mt19937_64 &) {
         return std::vector<words>{from_mpz(to_mpz(m) * beta_power(qn) - 1, m.size() + qn)};
     }},
};

// Its name, for the test's name.
void PrintTo(const dividend_kind &kind, std::ostream *out)
{
    *out << kind.name;
}

class big_div_dividends : public testing::TestWithParam<dividend_kind> {};

// Each kind of dividend by divisors of every length, word kind and top
// word, with quotients of every length.
TEST_P(big_div_dividends, against_gmp_over_sizes)
{
    const dividend_kind &kind = GetParam();
    std::mt19937_64 rng(kind.seed);
    for (std::size_t nm : divisor_lengths())
        for (std::size_t qn : quotient_lengths())
            for (fill f : carrying_fills)
                for (top t : all_tops) {
                    const words m = make_divisor(nm, f, t, rng);
                    for (const words &x : kind.dividends(m, qn, f, rng))
                        EXPECT_TRUE(division_routes_agree(x, m))
                            << kind.name << ", nm " << nm << " qn " << qn;
                }
}

INSTANTIATE_TEST_SUITE_P(big_div, big_div_dividends, testing::ValuesIn(dividend_kinds),
                         [](const testing::TestParamInfo<dividend_kind> &kind) { return kind.param.name; });

TEST(big_div, random_shapes_against_gmp)
{
    // lengths at random, so that uneven last blocks and every split of the
    // reciprocal's Newton steps turn up
    std::mt19937_64 rng(15);
    for (int i = 0; i < 2000; ++i) {
        const std::size_t nm = 1 + rng() % 40, qn = 1 + rng() % 120;
        const fill fx = carrying_fills[rng() % 3], fm = carrying_fills[rng() % 3];
        const words x = make_words(nm + qn - 1, fx, rng);
        const words m = make_divisor(nm, fm, all_tops[rng() % 3], rng);
        EXPECT_TRUE(division_routes_agree(x, m)) << "nm " << nm << " qn " << qn;
    }
}

TEST(big_div, powers_of_five_as_divisors)
{
    // the converter's divisors, by dividends of all ones and at random, every
    // route
    std::mt19937_64 rng(16);
    expect_pow5_divisions({1, 27, 28, 100, 299, 1000, 2500}, {{0, 1}, {0, 2}, {0, 7}, {0, 64}, {0, 300}},
                          {fill::random, fill::ones}, division_routes_agree, rng);
}

TEST(big_div, transform_blocks_where_their_lengths_change)
{
    // Divisors around the lowered transform crossover and where the check's
    // length (a power of two above the divisor) and the block length change,
    // quotients of many blocks, remainders at the edges: the check modulo
    // beta^nc - 1 must tell -d, 0 and 2d - 1 apart.
    std::mt19937_64 rng(17);
    std::set<std::size_t> lengths = {7, 8, 15, 16, 62, 63, 64, 127, 128};
    for (std::size_t n : sizes_around({params_now().div_transform_threshold}))
        lengths.insert(n);
    for (std::size_t nm : lengths)
        for (std::size_t qn : {nm + 1, params_now().div_transform_blocks * nm, 3 * nm + 1, 10 * nm})
            for (fill f : carrying_fills) {
                const words m = make_divisor(nm, f, top::random, rng);
                EXPECT_TRUE(division_routes_agree(make_words(nm + qn - 1, f, rng), m))
                    << "nm " << nm << " qn " << qn;
                for (const words &x : edge_dividends(m, to_mpz(make_words(qn, f, rng)), nm))
                    EXPECT_TRUE(division_routes_agree(x, m)) << "nm " << nm << " qn " << qn;
            }
}

TEST(big_div, single_word_divisors)
{
    std::mt19937_64 rng(13);
    const bignum::word_t divisors[] = {1,
                                       2,
                                       3,
                                       10,
                                       static_cast<bignum::word_t>(word_ones / 2),
                                       static_cast<bignum::word_t>(word_ones / 2 + 1),
                                       word_ones - 1,
                                       word_ones,
                                       static_cast<bignum::word_t>(rng() | 1)};
    for (bignum::word_t d : divisors)
        for (std::size_t nx : {1u, 2u, 7u, 40u})
            for (fill f : carrying_fills)
                EXPECT_TRUE(division_routes_agree(make_words(nx, f, rng), words{d})) << d << " into " << nx;
}

TEST(big_div, quotient_top_word_by_a_comparison)
{
    // When the normalised dividend's top word is zero, the quotient's top
    // word is 0 or 1 by comparing the dividend's top words with the
    // divisor: those words at the divisor times 2^s less one, at it, one
    // above, and all ones (the most they can be), under words of each kind,
    // for normalising shifts s from none to the largest; quotients of one
    // word (which skip the comparison) to many.
    std::mt19937_64 rng(18);
    for (std::size_t nm : {1u, 2u, 3u, 9u, 40u})
        for (std::size_t qn : {1u, 2u, 3u, 10u, 41u})
            for (top t : all_tops)
                for (fill f : carrying_fills) {
                    const words m = make_divisor(nm, f, t, rng);
                    const int s = std::countl_zero(m[nm - 1]);
                    const mpz_class zm = to_mpz(m), low = to_mpz(make_words(qn - 1, f, rng));
                    const mpz_class most = (beta_power(nm) >> static_cast<unsigned>(s)) - 1;
                    for (const mpz_class &top_words : {mpz_class(zm - 1), zm, mpz_class(zm + 1), most}) {
                        if (top_words > most)
                            continue;  // the shifted dividend's top word would not be zero
                        const words x = from_mpz(top_words * beta_power(qn - 1) + low, nm + qn - 1);
                        EXPECT_TRUE(division_routes_agree(x, m)) << "nm " << nm << " qn " << qn << " s " << s;
                    }
                }
}

// div_big_in_place takes div_big's route for every shape, so that the
// checks of division_routes_agree reach each route in place; over the
// shapes here that is every route there is.
TEST(big_div, in_place_takes_the_route_of_div_big)
{
    std::mt19937_64 rng(17);
    std::set<std::string> seen;
    for (std::size_t nm : divisor_lengths())
        for (std::size_t qn : quotient_lengths()) {
            const words m = make_divisor(nm, fill::random, top::random, rng);
            const words x = make_words(nm + qn - 1, fill::random, rng);
            route_recorder copied;
            ASSERT_TRUE(division_agrees(div_big, x, m));
            const route want = copied.first();
            copied.clear();
            ASSERT_TRUE(in_place_division_agrees(x, m));
            EXPECT_EQ(std::string(route_name(copied.first())), route_name(want)) << "nm " << nm << " qn " << qn;
            seen.insert(route_name(want));
        }
    std::set<std::string> every = {route_name(route::div_schoolbook), route_name(route::div_divide_conquer),
                                   route_name(route::div_blocks_mul)};
    if (vector_routes())
        every.insert(route_name(route::div_blocks_fp_ntt));
    for (const std::string &r : every)
        EXPECT_EQ(seen.count(r), 1u) << r;
}

TEST(big_div, reciprocal_is_the_floor_or_one_less)
{
    std::mt19937_64 rng(14);
    for (std::size_t h = 1; h <= 70; ++h)
        for (int kind = 0; kind < 4; ++kind) {
            // beta^h / 2 (the reciprocal 2 * beta^h, one word more), all
            // ones, top bit with runs, random with the top bit
            words t = make_words(h, kind == 2 ? fill::runs : kind == 1 ? fill::ones : fill::random, rng);
            if (kind == 0) {
                std::fill(t.begin(), t.end(), bignum::word_t{0});
            }
            t[h - 1] |= bignum::word_t{1} << (bignum::word_bits - 1);
            EXPECT_TRUE(reciprocal_agrees(recip_big, t)) << "h " << h << " kind " << kind;
            if (h >= 3) {
                EXPECT_TRUE(reciprocal_agrees(recip_big_newton, t)) << "Newton, h " << h << " kind " << kind;
            }
        }
}

}  // namespace
