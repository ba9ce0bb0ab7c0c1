// The transform in doubles against the scalar route and GMP, at every
// length it takes, into guarded regions (the product's and the scratch's);
// and the products with the scalar routes forced.
#include "big_checks.h"
#include "big_words.h"
#include "case_shard.h"
#include "bignum/detail/fp_ntt.h"
#include "bignum/detail/ntt.h"
#include "bignum/mul.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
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

// The vector transform runs only where the processor has AVX2 and FMA.
class fp_ntt : public testing::Test {
protected:
    void SetUp() override
    {
        if (!vector_unit())
            GTEST_SKIP() << "no AVX2 and FMA";
    }
};

// Words of operands of 10^7 bits, the longest the tests multiply.
constexpr std::size_t max_words = 10'000'000 / word_bits + 1;

// a * b by the transform, against the scalar route (the integer
// transform) and GMP, the product and the scratch in guarded regions; a and
// b may be one vector (a square).
void expect_product(const words &a, const words &b)
{
    const std::size_t na = a.size(), nb = b.size();
    guarded_words r = make_guarded(na + nb), scratch = make_guarded(fp_ntt_scratch_words(na, nb));
    fp_ntt_mul(region(r), a.data(), na, b.data(), nb, region(scratch));
    words scalar(na + nb);
    ntt_mul(scalar.data(), a.data(), na, b.data(), nb);
    EXPECT_TRUE(to_mpz(r) == to_mpz(scalar)) << na << " x " << nb << " at length " << fp_ntt_length(na, nb);
    EXPECT_TRUE(to_mpz(r) == to_mpz(a) * to_mpz(b)) << na << " x " << nb;
    EXPECT_TRUE(guards_intact(r) && guards_intact(scratch)) << na << " x " << nb;
}

// The most words n, up to twice max_words, with fits(n), for fits true at 1
// and monotone.
template <typename F>
std::size_t most_words(F fits)
{
    std::size_t lo = 1, hi = 2 * max_words;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// Past the transform's reach the length is 0: an operand of more than
// fp_ntt_max_length words, or a product of more coefficients than that
// (two operands of fp_ntt_max_length words, at most 49 bits a coefficient).
TEST(fp_ntt_length, zero_past_the_longest_transform)
{
    EXPECT_EQ(fp_ntt_length(1, 1), 16u);
    EXPECT_EQ(fp_ntt_length(fp_ntt_max_length + 1, 1), 0u);
    EXPECT_EQ(fp_ntt_length(1, fp_ntt_max_length + 1), 0u);
    EXPECT_EQ(fp_ntt_length(fp_ntt_max_length, fp_ntt_max_length), 0u);
}

// Every length the transform takes up to 10^7-bit operands, each with the
// longest balanced operands that take it, one word less, and an unbalanced
// shape (5:1) of the same length, and the square: on the shorter lengths
// with every kind of word in both orders, on the longer ones (whose
// products take most of the time) one kind per shape. In shards.
class fp_ntt_every_length : public fp_ntt, public testing::WithParamInterface<int> {};

TEST_P(fp_ntt_every_length, against_scalar_and_gmp)
{
    case_shard shard{GetParam()};
    std::mt19937_64 rng(1);
    const std::size_t top = fp_ntt_length(max_words, max_words);
    std::set<std::size_t> lengths;
    for (std::size_t len = 16; len <= top; len *= 2)
        for (std::size_t l : {len, 3 * len})
            if (l <= top)
                lengths.insert(l);
    constexpr fill kinds[] = {fill::ones, fill::random, fill::runs};
    for (std::size_t len : lengths) {
        const std::size_t n = most_words([&](std::size_t k) { return fp_ntt_length(k, k) <= len; });
        const std::size_t u = most_words([&](std::size_t k) { return fp_ntt_length(k, k / 5 + 1) <= len; });
        ASSERT_EQ(fp_ntt_length(n, n), len);
        ASSERT_EQ(fp_ntt_length(u, u / 5 + 1), len);
        const std::pair<std::size_t, std::size_t> shapes[] = {{n, n}, {n, n - 1}, {u, u / 5 + 1}, {n, 0}};
        const bool short_length = len <= 8192;
        for (std::size_t k = 0; k < std::size(shapes); ++k)
            for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
                if (!short_length && kind != k % std::size(kinds))
                    continue;
                const auto &[na, nb] = shapes[k];
                const words a = make_words(na, kinds[kind], rng);
                if (nb == 0) {
                    if (shard.owns())
                        expect_product(a, a);
                    continue;
                }
                const words b = make_words(nb, kinds[kind], rng);
                if (!shard.owns())
                    continue;
                expect_product(a, b);
                if (short_length)
                    expect_product(b, a);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(shards, fp_ntt_every_length, testing::Range(0, case_shards));

// All ones at the largest operands of each coefficient size: their product
// coefficients come nearest to the two primes' product, which must still
// exceed them.
TEST_F(fp_ntt, largest_coefficients_of_each_size)
{
    std::mt19937_64 rng(2);
    for (int bits = fp_ntt_coefficient_bits(1, 1); bits > fp_ntt_coefficient_bits(max_words, max_words);
         --bits) {
        const std::size_t n =
            most_words([&](std::size_t k) { return fp_ntt_coefficient_bits(k, k) >= bits; });
        ASSERT_EQ(fp_ntt_coefficient_bits(n, n), bits);
        const words a = make_words(n, fill::ones, rng);
        expect_product(a, a);
        expect_product(a, make_words(n, fill::ones, rng));
        expect_product(a, make_words(n, fill::runs, rng));
    }
}

// Short operands, every shape up to 40 words: the first lengths, the tails
// of the bits that end inside a window, and one-word operands.
TEST_F(fp_ntt, short_shapes)
{
    std::mt19937_64 rng(3);
    for (std::size_t na = 1; na <= 40; ++na)
        for (std::size_t nb = 1; nb <= na; ++nb)
            for (fill f : {fill::random, fill::ones}) {
                const words a = make_words(na, f, rng), b = make_words(nb, f, rng);
                expect_product(a, b);
            }
}

// Products by b transformed once for operands of at most nmax words: each
// a of as_ kinds and lengths against the integer fixed transform and GMP,
// the fixed data, the scratch and each product in guarded regions (the
// data checked again after all products: they only read it).
void expect_fixed_products(const words &b, std::size_t nmax, const std::vector<words> &as)
{
    const std::size_t nb = b.size();
    guarded_words data = make_guarded(fp_ntt_fixed_words(nmax, nb)),
                  scratch = make_guarded(fp_ntt_fixed_scratch_words(nmax, nb));
    fp_ntt_fixed f;
    fp_ntt_fixed_init(&f, region(data), b.data(), nb, nmax);
    const std::size_t n = std::bit_ceil(nmax + nb);
    words gdata(ntt_fixed_words(n));
    ntt_fixed g;
    ntt_fixed_init(&g, gdata.data(), b.data(), nb, n);
    for (const words &a : as) {
        const std::size_t na = a.size();
        guarded_words r = make_guarded(na + nb);
        fp_ntt_mul_fixed(region(r), a.data(), na, &f, region(scratch));
        words integer(n);
        ntt_mul_fixed(integer.data(), a.data(), na, &g);
        EXPECT_TRUE(to_mpz(r) == to_mpz(integer)) << na << " x " << nb << " of at most " << nmax;
        EXPECT_TRUE(to_mpz(r) == to_mpz(a) * to_mpz(b)) << na << " x " << nb << " of at most " << nmax;
        EXPECT_TRUE(guards_intact(r) && guards_intact(scratch)) << na << " x " << nb;
    }
    EXPECT_TRUE(guards_intact(data)) << nb << " of at most " << nmax;
}

// The fixed operand at the lengths and coefficient sizes up to 3 * 2^14
// coefficients: b the longest balanced operands of a length (the
// division's blocks' shape) and 3:1 ones, products by nmax words, one
// less, half and one word, of every kind (all ones reach the largest
// coefficients). In shards.
class fp_ntt_fixed_operand : public fp_ntt, public testing::WithParamInterface<int> {};

TEST_P(fp_ntt_fixed_operand, against_integer_fixed_and_gmp)
{
    case_shard shard{GetParam()};
    std::mt19937_64 rng(5);
    constexpr fill kinds[] = {fill::ones, fill::random, fill::runs};
    for (std::size_t len = 16; len <= (std::size_t{1} << 14); len *= 2)
        for (std::size_t l : {len, 3 * len}) {
            const std::size_t n = most_words([&](std::size_t k) { return fp_ntt_length(k, k) <= l; });
            const std::size_t u = most_words([&](std::size_t k) { return fp_ntt_length(k, 3 * k) <= l; });
            ASSERT_EQ(fp_ntt_length(n, n), l);
            const std::pair<std::size_t, std::size_t> shapes[] = {{n, n}, {n - 1, n}, {u, 3 * u}, {3 * u, u}};
            for (const auto &[nmax, nb] : shapes)
                for (fill f : kinds) {
                    std::vector<words> as;
                    for (std::size_t na : {nmax, nmax - 1, nmax / 2 + 1, std::size_t{1}})
                        if (na >= 1)
                            as.push_back(make_words(na, f, rng));
                    const words b = make_words(nb, f, rng);
                    if (shard.owns())
                        expect_fixed_products(b, nmax, as);
                }
        }
}

INSTANTIATE_TEST_SUITE_P(shards, fp_ntt_fixed_operand, testing::Range(0, case_shards));

// Short fixed operands, every shape up to 24 words, each by every shorter
// length.
TEST_F(fp_ntt, fixed_operand_short_shapes)
{
    std::mt19937_64 rng(6);
    for (std::size_t nmax = 1; nmax <= 24; ++nmax)
        for (std::size_t nb = 1; nb <= 24; ++nb)
            for (fill f : {fill::random, fill::ones}) {
                std::vector<words> as;
                for (std::size_t na = 1; na <= nmax; ++na)
                    as.push_back(make_words(na, f, rng));
                expect_fixed_products(make_words(nb, f, rng), nmax, as);
            }
}

// With the scalar routes forced, mul_big and sqr_big take them (the
// integer transform above its crossovers) wherever the processor could take
// the vector ones; products around both routes' crossovers, and the routes
// each took.
class forced_scalar : public testing::Test {
protected:
    void SetUp() override { force_scalar(true); }
    void TearDown() override { force_scalar(false); }
};

TEST_F(forced_scalar, products_take_the_scalar_routes)
{
    EXPECT_FALSE(vector_routes());
    std::mt19937_64 rng(4);
    const params &p = params_now();
    for (std::size_t t : {p.mul_ntt_threshold, p.sqr_ntt_threshold, p.mul_fp_ntt_threshold, p.sqr_fp_ntt_threshold})
        for (std::size_t n : {t - 1, t, t + 1, 2 * t + 1})
            for (fill f : {fill::random, fill::ones}) {
                const words a = make_words(n, f, rng), b = make_words(n - 1, f, rng);
                route_recorder taken;
                EXPECT_TRUE(product_agrees(mul_big, a, b)) << n;
                EXPECT_TRUE(square_agrees(a)) << n;
                EXPECT_EQ(taken[route::fp_ntt], 0u) << n;
                EXPECT_EQ(taken[route::vec_schoolbook_mul] + taken[route::vec_schoolbook_sqr], 0u) << n;
                // the product of n by n - 1 words, or the square of n
                EXPECT_EQ(taken[route::ntt] != 0, n - 1 >= p.mul_ntt_threshold || n >= p.sqr_ntt_threshold) << n;
            }
    force_scalar(false);
    EXPECT_EQ(vector_routes(), vector_unit());
}

}  // namespace
