// The vector schoolbook of 32-bit words against the scalar one and GMP, for
// every shape up to beyond the base case's reach, into guarded regions; and
// mul_big's base case with the scalar routes forced.
#include "big_checks.h"
#include "big_words.h"
#include "bignum/detail/fp_ntt.h"
#include "bignum/detail/param_tables.h"
#include "bignum/detail/vec_schoolbook.h"
#include "bignum/mul.h"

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

#if BIGNUM_WORD_BITS == 32

// The vector schoolbook runs only where the processor has AVX2.
class vec_schoolbook : public testing::Test {
protected:
    void SetUp() override
    {
        if (!vector_unit())
            GTEST_SKIP() << "no AVX2";
    }
};

// The longest operands of every shape: beyond the base case's reach at the
// crossovers in force, and at least 40 words, so that the lowered run's
// products run blocks of columns from both ends too.
std::size_t vector_max_words()
{
    return std::max(params_now().mul_vec_karatsuba_threshold + 8, std::size_t{40});
}
static_assert(every_table([](const params &p) { return p.mul_vec_karatsuba_threshold + 8 <= vec_schoolbook_max_words; }));

// a * b (a no shorter than b) by the vector schoolbook, against the scalar
// one and GMP; a square when a is b.
void expect_vector_product(const words &a, const words &b, bool square)
{
    const std::size_t na = a.size(), nb = b.size();
    guarded_words r = make_guarded(na + nb);
    if (square)
        vec_schoolbook_sqr(region(r), a.data(), na);
    else
        vec_schoolbook_mul(region(r), a.data(), na, b.data(), nb);
    words scalar(na + nb);
    mul_big_schoolbook(scalar.data(), a.data(), na, b.data(), nb);
    EXPECT_TRUE(to_mpz(r) == to_mpz(scalar)) << na << " x " << nb;
    EXPECT_TRUE(to_mpz(r) == to_mpz(a) * to_mpz(b)) << na << " x " << nb;
    EXPECT_TRUE(guards_intact(r)) << na << " x " << nb;
}

TEST_F(vec_schoolbook, every_shape_against_scalar_and_gmp)
{
    std::mt19937_64 rng(1);
    for (fill f : carrying_fills)
        for (std::size_t na = 1; na <= vector_max_words(); ++na)
            for (std::size_t nb = 1; nb <= na; ++nb)
                expect_vector_product(make_words(na, f, rng), make_words(nb, f, rng), false);
}

// Long a by every short b: blocks of columns far from either end.
TEST_F(vec_schoolbook, long_by_short_against_scalar_and_gmp)
{
    std::mt19937_64 rng(2);
    for (fill f : carrying_fills)
        for (std::size_t nb = 1; nb <= vector_max_words(); nb += nb < 16 ? 1 : 7)
            expect_vector_product(make_words(1000 + nb, f, rng), make_words(nb, f, rng), false);
    for (std::size_t nb : {std::size_t{1}, vec_schoolbook_max_words})
        expect_vector_product(make_words(3 * vec_schoolbook_max_words, fill::ones, rng),
                       make_words(nb, fill::ones, rng), false);
}

TEST_F(vec_schoolbook, squares_against_scalar_and_gmp)
{
    std::mt19937_64 rng(3);
    for (fill f : carrying_fills)
        for (std::size_t n = 1; n <= vec_schoolbook_max_words; ++n) {
            const words a = make_words(n, f, rng);
            expect_vector_product(a, a, true);
        }
}

// With the scalar routes forced, the base cases go by the scalar schoolbook
// (mul_big_schoolbook itself never takes the vector route).
class vec_schoolbook_forced_scalar : public testing::Test {
protected:
    void SetUp() override { force_scalar(true); }
    void TearDown() override { force_scalar(false); }
};

TEST_F(vec_schoolbook_forced_scalar, base_cases_take_the_scalar_route)
{
    EXPECT_FALSE(vector_routes());
    std::mt19937_64 rng(4);
    for (fill f : carrying_fills)
        for (std::size_t n : sizes_around({params_now().vec_schoolbook_threshold, params_now().mul_karatsuba_threshold,
                                           params_now().mul_vec_karatsuba_threshold, params_now().sqr_vec_karatsuba_threshold})) {
            const words a = make_words(n, f, rng), b = make_words(n > 1 ? n - 1 : 1, f, rng);
            route_recorder taken;
            EXPECT_TRUE(product_agrees(mul_big, a, b)) << n;
            EXPECT_TRUE(square_agrees(a)) << n;
            EXPECT_EQ(taken[route::vec_schoolbook_mul] + taken[route::vec_schoolbook_sqr], 0u) << n;
            EXPECT_NE(taken[route::mul_rows] + taken[route::mul_columns], 0u) << n;
        }
}

#else

TEST(vec_schoolbook, needs_32_bit_words)
{
    GTEST_SKIP() << "AVX2 multiplies 32-bit words only: 64-bit words have no vector schoolbook";
}

#endif

}  // namespace
