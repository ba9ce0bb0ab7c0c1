// The IFMA base case against its twins (the ADX or portable rows and
// squares, at 32-bit words the vector schoolbook too) and GMP, for every
// shape up to its reach and past it by pieces, into guarded regions; the
// lane bound's edge; and the routes mul_big and sqr_big take with it
// chosen and forced off.
#include "big_checks.h"
#include "big_words.h"
#include "bignum/detail/dispatch.h"
#include "bignum/detail/ifma_basecase.h"
#include "bignum/detail/kernels.h"
#include "bignum/detail/mul_routes.h"
#include "bignum/detail/params.h"
#include "bignum/detail/route_log.h"
#include "bignum/detail/toom.h"
#include "bignum/detail/vec_schoolbook.h"
#include "bignum/mul.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

using namespace bignum;
using namespace bignum::detail;

namespace {

using words = big_words;
using fill = word_fill;

// The kernel runs only where the processor has AVX-512 IFMA.
class ifma_basecase : public testing::Test {
protected:
    void SetUp() override
    {
        if (!ifma_routes())
            GTEST_SKIP() << "no AVX-512 IFMA";
    }
};

// a * b (a no shorter than b) by the kernel against its twins and GMP; a
// square when a is b.
void expect_ifma_product(const words &a, const words &b, bool square)
{
    const std::size_t na = a.size(), nb = b.size();
    guarded_words r = make_guarded(na + nb);
    words twin(na + nb);
    if (square) {
        ifma_sqr(region(r), a.data(), na);
        sqr_basecase(twin.data(), a.data(), na);
    } else {
        ifma_mul(region(r), a.data(), na, b.data(), nb);
        mul_big_rows(twin.data(), a.data(), na, b.data(), nb);
    }
    EXPECT_TRUE(to_mpz(r) == to_mpz(twin)) << na << " x " << nb;
    EXPECT_TRUE(to_mpz(r) == to_mpz(a) * to_mpz(b)) << na << " x " << nb;
    EXPECT_TRUE(guards_intact(r)) << na << " x " << nb;
    if constexpr (vec_schoolbook_exists) {
        if (vector_unit() && nb <= vec_schoolbook_max_words) {
            vec_schoolbook_product(twin.data(), a.data(), na, square ? a.data() : b.data(), nb);
            EXPECT_TRUE(to_mpz(r) == to_mpz(twin)) << na << " x " << nb;
        }
    }
}

TEST_F(ifma_basecase, every_shape_against_twins_and_gmp)
{
    std::mt19937_64 rng(1);
    for (fill f : carrying_fills)
        for (std::size_t na = 1; na <= ifma_max_words; ++na)
            for (std::size_t nb = 1; nb <= na; nb += na < 48 || nb + 8 > na ? 1 : 5)
                expect_ifma_product(make_words(na, f, rng), make_words(nb, f, rng), false);
}

// Long a by short and by the longest b: a in pieces, the last one shorter
// than b too.
TEST_F(ifma_basecase, long_by_short_against_twins_and_gmp)
{
    std::mt19937_64 rng(2);
    for (fill f : carrying_fills)
        for (std::size_t nb = 1; nb <= ifma_max_words; nb += nb < 16 ? 1 : 9)
            for (std::size_t na : {3 * ifma_max_words + nb, 2 * ifma_max_words + 1, 4 * ifma_max_words})
                if (na >= nb)
                    expect_ifma_product(make_words(na, f, rng), make_words(nb, f, rng), false);
}

TEST_F(ifma_basecase, squares_against_twins_and_gmp)
{
    std::mt19937_64 rng(3);
    for (fill f : carrying_fills)
        for (std::size_t n = 1; n <= ifma_max_words; ++n) {
            const words a = make_words(n, f, rng);
            expect_ifma_product(a, a, true);
        }
}

// The lane bound's edge: ifma_max_digits digits by as many, every product's
// low half 2^52 - 1 ((2^52 - 1) * 1), then every high half 2^52 - 2
// ((2^52 - 1)^2), so that the middle column sums to 2^64 - 4096 and
// every column is exact.
TEST_F(ifma_basecase, column_sums_reach_the_lane_bound_exactly)
{
    constexpr std::uint64_t top = (std::uint64_t{1} << 52) - 1;
    const std::size_t n = ifma_max_digits, columns = 2 * n - 1, padded = (columns + 15) / 16 * 16;
    const struct {
        std::uint64_t y, lo, hi;  // y's digits, each product's low and high halves
    } cases[] = {{1, top, 0}, {top, 1, top - 1}};
    for (const auto &c : cases) {
        const std::vector<std::uint64_t> x(n, top);
        std::vector<std::uint64_t> y(n + 2 * ifma_margin, 0);
        std::fill_n(y.begin() + ifma_margin, n, c.y);
        std::vector<std::uint64_t> lo(padded), hi(padded);
        ifma_column_sums(lo.data(), hi.data(), x.data(), n, y.data() + ifma_margin, n);
        if (c.lo == top) {
            EXPECT_EQ(lo[n - 1], ~std::uint64_t{0} - 4095);
        }
        for (std::size_t k = 0; k < columns; ++k) {
            const std::uint64_t count = k < n ? k + 1 : columns - k;
            ASSERT_EQ(lo[k], count * c.lo) << k;
            ASSERT_EQ(hi[k], count * c.hi) << k;
        }
    }
}

// mul_big and sqr_big take the IFMA base case from its crossovers up to
// Karatsuba's, and never with it or the scalar routes forced off: then the
// base case it replaces.
class ifma_basecase_routes : public ifma_basecase {
protected:
    void TearDown() override
    {
        force_no_ifma(false);
        force_scalar(false);
    }
};

TEST_F(ifma_basecase_routes, taken_where_chosen_never_where_forced_off)
{
    const params &p = params_now();
    // the crossovers over the IFMA base case, which runs unforced
    const std::size_t mul_top = karatsuba_threshold(false), sqr_top = karatsuba_threshold(true);
    std::mt19937_64 rng(5);
    for (fill f : carrying_fills)
        for (std::size_t n : sizes_around({p.ifma_mul_threshold, p.ifma_sqr_threshold, mul_top, sqr_top})) {
            if (n > ifma_max_words)
                continue;
            const words a = make_words(n, f, rng), b = make_words(n, f, rng);
            const bool mul_chosen = n >= p.ifma_mul_threshold && n < mul_top;
            const bool sqr_chosen = n >= p.ifma_sqr_threshold && n < sqr_top;
            for (int forcing = 0; forcing < 3; ++forcing) {
                force_no_ifma(forcing == 1);
                force_scalar(forcing == 2);
                route_recorder taken;
                EXPECT_TRUE(product_agrees(mul_big, a, b)) << n;
                EXPECT_EQ(taken.first() == route::ifma_mul, forcing == 0 && mul_chosen)
                    << n << " forcing " << forcing;
                const std::size_t mul_ifma = taken[route::ifma_mul] + taken[route::ifma_sqr];
                taken.clear();
                EXPECT_TRUE(square_agrees(a)) << n;
                EXPECT_EQ(taken.first() == route::ifma_sqr, forcing == 0 && sqr_chosen)
                    << n << " forcing " << forcing;
                if (forcing != 0) {
                    EXPECT_EQ(mul_ifma + taken[route::ifma_mul] + taken[route::ifma_sqr], 0u)
                        << n << " forcing " << forcing;
                }
            }
        }
}

}  // namespace
