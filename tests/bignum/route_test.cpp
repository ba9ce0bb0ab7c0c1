// Every crossover in force, on both sides: the route the outermost call
// takes (from the route log) at the last size below it and the first at or
// above it, each result against GMP. Run at the processor's table and at
// the lowered one, with the scalar routes forced where the crossover is the
// scalar routes', on the vector routes without IFMA where it is theirs, and
// on all the processor's routes where it is the IFMA base case's.
#include "big_checks.h"
#include "big_words.h"
#include "bignum/detail/dispatch.h"
#include "bignum/detail/ifma_basecase.h"
#include "bignum/detail/params.h"
#include "bignum/detail/route_log.h"
#include "bignum/detail/toom.h"
#include "bignum/detail/vec_schoolbook.h"
#include "bignum/mul.h"
#include "bignum/radix.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace bignum;
using namespace bignum::detail;

namespace {

using words = big_words;

enum class mode { scalar, vector, ifma };

// One crossover: t from the table in force, and the size on each side of
// it (below = t - below_offset, at = below + 1) for op, which runs one call
// at a size and checks its result. The outermost route there is the one
// given; where a side gives none (several may come), it is any but the
// other side's.
struct crossing {
    const char *name;
    mode routes;
    std::size_t params::*t;
    std::size_t below_offset;
    std::optional<route> below, at;
    std::function<bool(std::size_t, std::mt19937_64 &)> op;
    std::function<bool(const params &)> applies = [](const params &) { return true; };
    // A second route the side at or above may take instead of at.
    std::optional<route> at_or = std::nullopt;
};

bool product_of(std::size_t na, std::size_t nb, std::mt19937_64 &rng)
{
    const words a = random_words(na, rng), b = random_words(nb, rng);
    return product_agrees(mul_big, a, b);
}

bool square_of(std::size_t n, std::mt19937_64 &rng)
{
    return square_agrees(random_words(n, rng));
}

// div_big of qn + nm - 1 words by nm, the divisor's top word not zero.
bool division_of(std::size_t nm, std::size_t qn, std::mt19937_64 &rng, div_fn f = div_big)
{
    words m = random_words(nm, rng);
    m[nm - 1] |= 1;
    return division_agrees(f, random_words(nm + qn - 1, rng), m);
}

bool reciprocal_of(std::size_t h, std::mt19937_64 &rng)
{
    words t = random_words(h, rng);
    t[h - 1] |= word_t{1} << (word_bits - 1);
    return reciprocal_agrees(recip_big, t);
}

// big_from_digits of n whole base-10^p words of digits, the first not 0.
bool from_digits_of(std::size_t n, std::mt19937_64 &rng)
{
    std::string s(n * static_cast<std::size_t>(radix_digits), '0');
    for (char &c : s)
        c = static_cast<char>('0' + rng() % 10);
    s[0] = '7';
    return digits_agree(s);
}

// Whether a crossover t over the vector schoolbook takes effect on both
// sides: the route below it from lower on, and the one above up to upper.
bool vec_between(std::size_t lower, std::size_t t, std::size_t upper)
{
    return vec_schoolbook_exists && lower < t && t < upper;
}

const crossing crossings[] = {
    {"mul_column_threshold", mode::scalar, &params::mul_column_threshold, 1, route::mul_rows, route::mul_columns,
     [](std::size_t n, std::mt19937_64 &rng) {
         const words a = random_words(n, rng), b = random_words(n, rng);
         return product_agrees(mul_big_schoolbook, a, b);
     },
     // the ADX kernel's rows beat columns at every size
     [](const params &) { return !kernels_adx(); }},
    {"sqr_karatsuba_threshold", mode::scalar, &params::sqr_karatsuba_threshold, 1, route::sqr_schoolbook,
     std::nullopt, square_of},
    {"mul_karatsuba_threshold", mode::scalar, &params::mul_karatsuba_threshold, 1, std::nullopt, route::karatsuba,
     [](std::size_t n, std::mt19937_64 &rng) { return product_of(n, n, rng); },
     [](const params &p) { return p.mul_karatsuba_threshold < p.mul_toom3_threshold; }},
    {"mul_toom3_threshold", mode::scalar, &params::mul_toom3_threshold, 1, route::karatsuba, route::toom3,
     [](std::size_t n, std::mt19937_64 &rng) { return product_of(n, n, rng); }},
    {"mul_ntt_threshold", mode::scalar, &params::mul_ntt_threshold, 1, route::toom44, route::ntt,
     [](std::size_t n, std::mt19937_64 &rng) { return product_of(n, n, rng); }},
    {"sqr_ntt_threshold", mode::scalar, &params::sqr_ntt_threshold, 1, route::toom4_sqr, route::ntt, square_of},
    {"mul_toom44_threshold", mode::scalar, &params::mul_toom44_threshold, 1, route::toom3, route::toom44,
     [](std::size_t n, std::mt19937_64 &rng) { return product_of(n, n, rng); }},
    // Toom 4:3 is taken first where its threshold is no higher
    {"mul_toom32_threshold", mode::scalar, &params::mul_toom32_threshold, 1, std::nullopt, route::toom32,
     [](std::size_t n, std::mt19937_64 &rng) { return product_of(n + n / 2, n, rng); },
     [](const params &p) { return p.mul_toom32_threshold < p.mul_toom43_threshold; }},
    {"mul_toom42_threshold", mode::scalar, &params::mul_toom42_threshold, 1, std::nullopt, route::toom42,
     [](std::size_t n, std::mt19937_64 &rng) { return product_of(2 * n, n, rng); }},
    {"mul_toom43_threshold", mode::scalar, &params::mul_toom43_threshold, 1, route::toom32, route::toom43,
     [](std::size_t n, std::mt19937_64 &rng) { return product_of(n + n / 3, n, rng); },
     [](const params &p) { return p.mul_toom43_threshold > p.mul_toom32_threshold; }},
    // ...and where it is no higher than Toom 3:2's, Karatsuba lies below it
    {"mul_toom43_threshold_over_karatsuba", mode::scalar, &params::mul_toom43_threshold, 1, route::karatsuba,
     route::toom43, [](std::size_t n, std::mt19937_64 &rng) { return product_of(n + n / 3, n, rng); },
     [](const params &p) {
         return p.mul_toom43_threshold <= p.mul_toom32_threshold &&
                p.mul_toom43_threshold > p.mul_karatsuba_threshold;
     }},
    {"sqr_toom3_threshold", mode::scalar, &params::sqr_toom3_threshold, 1, route::karatsuba, route::toom3_sqr,
     square_of, [](const params &p) { return p.sqr_toom3_threshold > p.sqr_karatsuba_threshold; }},
    {"sqr_toom4_threshold", mode::scalar, &params::sqr_toom4_threshold, 1, route::toom3_sqr, route::toom4_sqr,
     square_of},
    {"mul_fp_ntt_threshold", mode::vector, &params::mul_fp_ntt_threshold, 1, std::nullopt, route::fp_ntt,
     [](std::size_t n, std::mt19937_64 &rng) { return product_of(n, n, rng); }},
    {"mul_fp_ntt_unbalanced_threshold", mode::vector, &params::mul_fp_ntt_unbalanced_threshold, 1, std::nullopt,
     route::fp_ntt, [](std::size_t n, std::mt19937_64 &rng) { return product_of(2 * n, n, rng); }},
    {"sqr_fp_ntt_threshold", mode::vector, &params::sqr_fp_ntt_threshold, 1, std::nullopt, route::fp_ntt, square_of,
     [](const params &p) {
         return p.sqr_fp_ntt_threshold >= (vec_schoolbook_exists ? p.sqr_vec_karatsuba_threshold
                                                                 : p.mul_karatsuba_threshold);
     }},
    {"vec_schoolbook_threshold", mode::vector, &params::vec_schoolbook_threshold, 1, std::nullopt,
     route::vec_schoolbook_mul, [](std::size_t n, std::mt19937_64 &rng) { return product_of(n, n, rng); },
     [](const params &p) {
         return vec_schoolbook_exists && p.vec_schoolbook_threshold >= 2 &&
                p.vec_schoolbook_threshold < p.mul_vec_karatsuba_threshold;
     }},
    {"mul_vec_karatsuba_threshold", mode::vector, &params::mul_vec_karatsuba_threshold, 1, route::vec_schoolbook_mul,
     std::nullopt, [](std::size_t n, std::mt19937_64 &rng) { return product_of(n, n, rng); },
     [](const params &p) {
         return vec_schoolbook_exists && p.mul_vec_karatsuba_threshold > p.vec_schoolbook_threshold &&
                p.mul_vec_karatsuba_threshold <= p.mul_fp_ntt_threshold;
     }},
    {"sqr_vec_karatsuba_threshold", mode::vector, &params::sqr_vec_karatsuba_threshold, 1, route::vec_schoolbook_sqr,
     std::nullopt, square_of,
     [](const params &p) { return vec_schoolbook_exists && p.sqr_vec_karatsuba_threshold <= p.sqr_fp_ntt_threshold; }},
    // The Toom routes over the vector schoolbook, where their own crossovers
    // lie above its Karatsuba crossover and below the transform in doubles.
    {"mul_vec_toom3_threshold", mode::vector, &params::mul_vec_toom3_threshold, 1, route::karatsuba, route::toom3,
     [](std::size_t n, std::mt19937_64 &rng) { return product_of(n, n, rng); },
     [](const params &p) {
         return vec_between(p.mul_vec_karatsuba_threshold, p.mul_vec_toom3_threshold,
                            std::min(p.mul_vec_toom44_threshold, p.mul_fp_ntt_threshold));
     }},
    {"mul_vec_toom44_threshold", mode::vector, &params::mul_vec_toom44_threshold, 1, route::toom3, route::toom44,
     [](std::size_t n, std::mt19937_64 &rng) { return product_of(n, n, rng); },
     [](const params &p) {
         return vec_between(std::max(p.mul_vec_karatsuba_threshold, p.mul_vec_toom3_threshold),
                            p.mul_vec_toom44_threshold, p.mul_fp_ntt_threshold);
     }},
    {"mul_vec_toom32_threshold", mode::vector, &params::mul_vec_toom32_threshold, 1, std::nullopt, route::toom32,
     [](std::size_t n, std::mt19937_64 &rng) { return product_of(n + n / 2, n, rng); },
     [](const params &p) {
         return vec_between(p.mul_vec_karatsuba_threshold, p.mul_vec_toom32_threshold,
                            std::min(p.mul_vec_toom43_threshold, p.mul_fp_ntt_threshold));
     }},
    {"mul_vec_toom42_threshold", mode::vector, &params::mul_vec_toom42_threshold, 1, std::nullopt, route::toom42,
     [](std::size_t n, std::mt19937_64 &rng) { return product_of(2 * n, n, rng); },
     [](const params &p) {
         return vec_between(p.mul_vec_karatsuba_threshold, p.mul_vec_toom42_threshold,
                            p.mul_fp_ntt_unbalanced_threshold);
     }},
    {"mul_vec_toom43_threshold", mode::vector, &params::mul_vec_toom43_threshold, 1, route::toom32, route::toom43,
     [](std::size_t n, std::mt19937_64 &rng) { return product_of(n + n / 3, n, rng); },
     [](const params &p) {
         return vec_between(std::max(p.mul_vec_karatsuba_threshold, p.mul_vec_toom32_threshold),
                            p.mul_vec_toom43_threshold, p.mul_fp_ntt_threshold);
     }},
    {"sqr_vec_toom3_threshold", mode::vector, &params::sqr_vec_toom3_threshold, 1, route::karatsuba,
     route::toom3_sqr, square_of,
     [](const params &p) {
         return vec_between(p.sqr_vec_karatsuba_threshold, p.sqr_vec_toom3_threshold,
                            std::min(p.sqr_vec_toom4_threshold, p.sqr_fp_ntt_threshold));
     }},
    {"sqr_vec_toom4_threshold", mode::vector, &params::sqr_vec_toom4_threshold, 1, route::toom3_sqr,
     route::toom4_sqr, square_of,
     [](const params &p) {
         return vec_between(std::max(p.sqr_vec_karatsuba_threshold, p.sqr_vec_toom3_threshold),
                            p.sqr_vec_toom4_threshold, p.sqr_fp_ntt_threshold);
     }},
    // The IFMA base case, where it lies below Karatsuba's crossover.
    {"ifma_mul_threshold", mode::ifma, &params::ifma_mul_threshold, 1, std::nullopt, route::ifma_mul,
     [](std::size_t n, std::mt19937_64 &rng) { return product_of(n, n, rng); },
     [](const params &p) {
         return p.ifma_mul_threshold >= 2 && p.ifma_mul_threshold < karatsuba_threshold(false) &&
                p.ifma_mul_threshold <= ifma_max_words;
     }},
    {"ifma_sqr_threshold", mode::ifma, &params::ifma_sqr_threshold, 1, std::nullopt, route::ifma_sqr, square_of,
     [](const params &p) {
         return p.ifma_sqr_threshold >= 2 && p.ifma_sqr_threshold < karatsuba_threshold(true) &&
                p.ifma_sqr_threshold <= ifma_max_words;
     }},
    // At 64-bit words Karatsuba's crossovers over the IFMA base case are the
    // vector base case's fields.
    {"mul_karatsuba_over_ifma", mode::ifma, &params::mul_vec_karatsuba_threshold, 1, route::ifma_mul,
     route::karatsuba, [](std::size_t n, std::mt19937_64 &rng) { return product_of(n, n, rng); },
     [](const params &p) {
         return !vec_schoolbook_exists && p.ifma_mul_threshold < p.mul_vec_karatsuba_threshold &&
                p.mul_vec_karatsuba_threshold <= std::min(ifma_max_words, p.mul_fp_ntt_threshold - 1);
     }},
    {"sqr_karatsuba_over_ifma", mode::ifma, &params::sqr_vec_karatsuba_threshold, 1, route::ifma_sqr,
     route::karatsuba, square_of,
     [](const params &p) {
         return !vec_schoolbook_exists && p.ifma_sqr_threshold < p.sqr_vec_karatsuba_threshold &&
                p.sqr_vec_karatsuba_threshold <= std::min(ifma_max_words, p.sqr_fp_ntt_threshold - 1);
     }},
    {"div_dc_threshold", mode::scalar, &params::div_dc_threshold, 1, route::div_schoolbook, route::div_divide_conquer,
     [](std::size_t n, std::mt19937_64 &rng) { return division_of(n, n, rng); },
     [](const params &p) { return p.div_dc_threshold < p.div_big_threshold; }},
    // Below the reciprocal route's crossovers comes long division or
    // divide-and-conquer division, by div_dc_threshold.
    {"div_big_threshold", mode::scalar, &params::div_big_threshold, 1, std::nullopt, route::div_blocks_mul,
     [](std::size_t n, std::mt19937_64 &rng) { return division_of(n, n, rng); },
     [](const params &p) { return p.div_big_threshold >= 2; }},
    {"div_big_long_threshold", mode::scalar, &params::div_big_long_threshold, 1, std::nullopt, route::div_blocks_mul,
     [](std::size_t n, std::mt19937_64 &rng) { return division_of(n, params_now().div_long_ratio * n, rng); },
     [](const params &p) {
         return p.div_big_long_threshold >= 2 && p.div_big_long_threshold <= p.div_big_threshold &&
                p.div_big_long_threshold < p.div_transform_threshold;
     }},
    {"recip_big_threshold", mode::scalar, &params::recip_big_threshold, 0, route::recip_long, route::recip_newton,
     reciprocal_of},
    {"div_transform_threshold", mode::scalar, &params::div_transform_threshold, 1, route::div_blocks_mul,
     route::div_blocks_ntt,
     [](std::size_t n, std::mt19937_64 &rng) {
         return division_of(n, params_now().div_transform_blocks * n, rng, div_big_reciprocal);
     }},
    {"div_fp_transform_threshold", mode::vector, &params::div_fp_transform_threshold, 1, route::div_blocks_mul,
     route::div_blocks_fp_ntt,
     [](std::size_t n, std::mt19937_64 &rng) {
         const params &p = params_now();
         const std::size_t blocks = std::max<std::size_t>(p.div_transform_blocks, 40 * p.div_fp_memory_share);
         return division_of(n, blocks * n, rng, div_big_reciprocal);
     },
     [](const params &p) { return p.div_fp_transform_threshold >= 3; }},
    // ...and the same on the vector routes' products, by their own fields.
    {"div_vec_dc_threshold", mode::vector, &params::div_vec_dc_threshold, 1, route::div_schoolbook,
     route::div_divide_conquer, [](std::size_t n, std::mt19937_64 &rng) { return division_of(n, n, rng); },
     [](const params &p) { return p.div_vec_dc_threshold < p.div_vec_big_threshold; }},
    // (the vector routes' blocks in doubles where their transforms are small)
    {"div_vec_big_threshold", mode::vector, &params::div_vec_big_threshold, 1, std::nullopt, route::div_blocks_mul,
     [](std::size_t n, std::mt19937_64 &rng) { return division_of(n, n, rng); },
     [](const params &p) { return p.div_vec_big_threshold >= 2; }, route::div_blocks_fp_ntt},
    {"div_vec_big_long_threshold", mode::vector, &params::div_vec_big_long_threshold, 1, std::nullopt,
     route::div_blocks_mul,
     [](std::size_t n, std::mt19937_64 &rng) { return division_of(n, params_now().div_long_ratio * n, rng); },
     [](const params &p) {
         return p.div_vec_big_long_threshold >= 2 && p.div_vec_big_long_threshold <= p.div_vec_big_threshold;
     },
     route::div_blocks_fp_ntt},
    {"recip_vec_big_threshold", mode::vector, &params::recip_vec_big_threshold, 0, route::recip_long,
     route::recip_newton, reciprocal_of},
    {"radix_base_words", mode::scalar, &params::radix_base_words, 0, route::digits_words, route::digits_split,
     from_digits_of},
};

// The crossings of this width: 64-bit words have no vector schoolbook,
// and 32-bit words' base case over IFMA is the vector schoolbook's.
std::vector<crossing> this_widths_crossings()
{
    std::vector<crossing> v;
    for (const crossing &c : crossings) {
        const std::string name = c.name;
        const bool vec = name.find("vec_") != std::string::npos, over_ifma = name.find("over_ifma") != std::string::npos;
        if (vec_schoolbook_exists ? !over_ifma : !vec)
            v.push_back(c);
    }
    return v;
}

void PrintTo(const crossing &c, std::ostream *os)
{
    *os << c.name;
}

class crossover_routes : public testing::TestWithParam<crossing> {
protected:
    void TearDown() override
    {
        force_scalar(false);
        force_no_ifma(false);
    }
};

TEST_P(crossover_routes, each_side_takes_its_route)
{
    const crossing &c = GetParam();
    const params &p = params_now();
    if (c.routes == mode::vector && !vector_unit())
        GTEST_SKIP() << "no AVX2 and FMA";
    if (c.routes == mode::ifma && !ifma_unit())
        GTEST_SKIP() << "no AVX-512 IFMA";
    if (!c.applies(p))
        GTEST_SKIP() << c.name << " takes no effect with this processor and table";
    force_scalar(c.routes == mode::scalar);
    force_no_ifma(c.routes == mode::vector);
    const std::size_t t = p.*c.t;
    std::mt19937_64 rng(t);
    const std::size_t below = t - c.below_offset, at = below + 1;
    const struct {
        std::size_t n;
        std::optional<route> want, want_or, other;
    } sides[] = {{below, c.below, std::nullopt, c.at}, {at, c.at, c.at_or, c.below}};
    for (const auto &[n, want, want_or, other] : sides) {
        route_recorder taken;
        EXPECT_TRUE(c.op(n, rng)) << c.name << " = " << t << ", size " << n;
        ASSERT_NE(taken.total(), 0u);
        const std::string got = route_name(taken.first());
        if (want && want_or && got == route_name(*want_or))
            continue;
        if (want)
            EXPECT_EQ(got, route_name(*want)) << c.name << " = " << t << ", size " << n;
        else
            EXPECT_NE(got, route_name(*other)) << c.name << " = " << t << ", size " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(all, crossover_routes, testing::ValuesIn(this_widths_crossings()),
                         [](const testing::TestParamInfo<crossing> &p) { return std::string(p.param.name); });

}  // namespace
