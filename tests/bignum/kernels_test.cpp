// The kernels (detail/kernels.h) against GMP and, where the processor runs
// the ADX twins, against their portable twins: the word-by-number products
// on every length up to a few hundred words, on carries and borrows that
// run the whole length, the base cases of the product and the square,
// Karatsuba's sums and the paired subtraction, into guarded regions; and sqr_big around the squares' crossovers, on either
// twin, against GMP and the product.
#include "big_checks.h"
#include "big_words.h"
#include "bignum/detail/cpu.h"
#include "bignum/detail/kernels.h"
#include "bignum/detail/params.h"
#include "bignum/mul.h"
#include "bignum/ops.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <random>

using namespace bignum;
using namespace bignum::detail;

namespace {

using words = big_words;
using fill = word_fill;

// The longest operand of the word kernels' tests, and of the base cases'
// squares and long products.
constexpr std::size_t kernel_max_words = 300;

using word_kernel = word_t (*)(word_t *, const word_t *, std::size_t, word_t);

// A word-by-number product: its public operation, its twins, and what it
// leaves in r (as r[0, n) + sign * returned * beta^n) from r0, a and w.
struct word_op {
    const char *name;
    word_kernel op, portable;
    int sign;
    mpz_class (*value)(const mpz_class &r0, const mpz_class &a, word_t w);
};

const word_op word_ops[] = {
    {"mul_word_big", mul_word_big, mul_word_big_portable, 1,
     [](const mpz_class &, const mpz_class &a, word_t w) -> mpz_class { return a * w; }},
    {"addmul_word_big", addmul_word_big, addmul_word_big_portable, 1,
     [](const mpz_class &r0, const mpz_class &a, word_t w) -> mpz_class { return r0 + a * w; }},
    {"submul_word_big", submul_word_big, submul_word_big_portable, -1,
     [](const mpz_class &r0, const mpz_class &a, word_t w) -> mpz_class { return r0 - a * w; }},
};

// f on r0 and a (as long) by w, into a guarded copy of r0: whether r and
// the returned word make op's value and the guards are intact; g and c
// keep the region and the returned word.
bool word_op_agrees(const word_op &op, word_kernel f, const words &r0, const words &a, word_t w,
                    guarded_words *g, word_t *c)
{
    const std::size_t n = a.size();
    *g = make_guarded(n, r0);
    *c = f(region(*g), a.data(), n, w);
    return to_mpz(*g) + op.sign * mpz_class(*c) * beta_power(n) == op.value(to_mpz(r0), to_mpz(a), w) &&
           guards_intact(*g);
}

// The multipliers: the carry's extremes and a random one.
word_t multiplier(int k, std::mt19937_64 &rng)
{
    const word_t ws[] = {0, 1, word_ones};
    return k < 3 ? ws[k] : static_cast<word_t>(rng());
}

// Whether Karatsuba's sums left r (3n words, L0, L1, H0 from r0) and the
// carries c as their contract says: with s = 1 when subtracting and the
// sum t's place H0' = H0'' + (e2 - s) X +- vm's high half, H0' + c1 X is
// L1 + H0 and L1'' + (e1 - s + c2) X +- vm's low half is L0 + H0'.
bool karatsuba_sums_agree(const words &r0, const guarded_words &r, const words &vm, bool subtract, word_t c)
{
    const std::size_t n = r0.size() / 3;
    const auto block = [n](const word_t *w, std::size_t i) { return to_mpz(w + i * n, n); };
    const mpz_class x = beta_power(n), s = subtract ? 1 : 0, sign = subtract ? 1 : -1;
    const mpz_class c1 = c & 1, c2 = c >> 1 & 1, e1 = c >> 2 & 1, e2 = c >> 3 & 1;
    const word_t *w = r.buf.data() + guard_words;
    const mpz_class h0 = block(w, 2) + (e2 - s) * x + sign * block(vm.data(), 1);
    return c < 16 && block(w, 0) == block(r0.data(), 0) && h0 + c1 * x == block(r0.data(), 1) + block(r0.data(), 2) &&
           block(w, 1) + (e1 - s + c2) * x + sign * block(vm.data(), 0) == block(r0.data(), 0) + h0;
}

TEST(kernels, portable_karatsuba_sums_against_gmp)
{
    std::mt19937_64 rng(7);
    for (fill f : all_fills)
        for (std::size_t n = 1; n <= 40; ++n)
            for (bool subtract : {false, true}) {
                const words r0 = make_words(3 * n, f, rng), vm = make_words(2 * n, f, rng);
                guarded_words r = make_guarded(3 * n, r0);
                const word_t c = karatsuba_sums_portable(region(r), vm.data(), n, subtract);
                EXPECT_TRUE(karatsuba_sums_agree(r0, r, vm, subtract, c) && guards_intact(r)) << n << " " << subtract;
            }
}

// r = a - b and s = c - d by f on n words of each fill, into guarded
// regions (s also over b, as the interpolation calls it): whether both
// differences and their borrows are right and the guards intact; g keeps
// r and s, c their borrows.
using sub_pair_fn = word_t (*)(word_t *, const word_t *, const word_t *, word_t *, const word_t *, const word_t *,
                               std::size_t);

bool sub_pair_agrees(sub_pair_fn f, const words &a, const words &b, const words &c, const words &d, bool s_over_b,
                     guarded_words (*g)[2], word_t *borrows)
{
    const std::size_t n = a.size();
    const mpz_class x = beta_power(n);
    guarded_words &r = (*g)[0], &s = (*g)[1];
    r = make_guarded(n);
    s = make_guarded(n, s_over_b ? b : c);
    guarded_words bs = make_guarded(n, b);
    const word_t *bp = s_over_b ? region(s) : region(bs), *cp = s_over_b ? c.data() : region(s);
    *borrows = f(region(r), a.data(), bp, region(s), cp, d.data(), n);
    const mpz_class dr = to_mpz(a) - to_mpz(b), ds = to_mpz(c) - to_mpz(d);
    return *borrows < 4 && to_mpz(r) - x * (*borrows & 1) == dr && to_mpz(s) - x * (*borrows >> 1) == ds &&
           guards_intact(r) && guards_intact(s);
}

TEST(kernels, portable_sub_pair_against_gmp)
{
    std::mt19937_64 rng(9);
    for (fill f : all_fills)
        for (std::size_t n = 1; n <= 40; ++n)
            for (bool s_over_b : {false, true}) {
                const words a = make_words(n, f, rng), b = make_words(n, fill::random, rng), c = make_words(n, f, rng),
                            d = make_words(n, f, rng);
                guarded_words g[2];
                word_t borrows;
                EXPECT_TRUE(sub_pair_agrees(sub_pair_portable, a, b, c, d, s_over_b, &g, &borrows)) << n;
            }
}

// Runs the tests with the portable twins forced, then lets the processor
// choose again.
class kernels_forced_portable : public testing::Test {
protected:
    void SetUp() override { kernels_force_portable(true); }
    void TearDown() override { kernels_force_portable(false); }
};

TEST(kernels, the_processor_chooses_the_twins)
{
#if BIGNUM_KERNELS_ADX
    EXPECT_EQ(kernels_adx(), cpu_this().bmi2 && cpu_this().adx);
#else
    EXPECT_FALSE(kernels_adx());
#endif
    const bool chosen = kernels_adx();
    kernels_force_portable(true);
    EXPECT_FALSE(kernels_adx());
    kernels_force_portable(false);
    EXPECT_EQ(kernels_adx(), chosen);
}

// Each public word operation and its portable twin against GMP (the public
// one on the twin the processor chose).
TEST(kernels, word_ops_against_gmp)
{
    std::mt19937_64 rng(1);
    for (const word_op &op : word_ops)
        for (std::size_t n = 0; n <= kernel_max_words; n += n < 40 ? 1 : 13)
            for (fill fa : all_fills)
                for (int k = 0; k < 4; ++k) {
                    const words a = make_words(n, fa, rng), r0 = make_words(n, fill::random, rng);
                    const word_t w = multiplier(k, rng);
                    guarded_words g;
                    word_t c;
                    EXPECT_TRUE(word_op_agrees(op, op.op, r0, a, w, &g, &c)) << op.name << " " << n << " " << w;
                    EXPECT_TRUE(word_op_agrees(op, op.portable, r0, a, w, &g, &c))
                        << op.name << " portable " << n << " " << w;
                }
}

TEST(kernels, portable_square_against_gmp)
{
    std::mt19937_64 rng(2);
    for (fill f : carrying_fills)
        for (std::size_t n = 1; n <= kernel_max_words; ++n) {
            const words a = make_words(n, f, rng);
            guarded_words r = make_guarded(2 * n);
            sqr_basecase_portable(region(r), a.data(), n);
            EXPECT_TRUE(to_mpz(r) == to_mpz(a) * to_mpz(a) && guards_intact(r)) << n;
        }
}

#if BIGNUM_KERNELS_ADX

// The ADX twins run only where the processor has BMI2 and ADX.
class kernels_adx_twins : public testing::Test {
protected:
    void SetUp() override
    {
        if (!(cpu_this().bmi2 && cpu_this().adx))
            GTEST_SKIP() << "no BMI2 and ADX";
    }
};

// The ADX twins of word_ops, in its order.
const word_kernel adx_twins[] = {mul_word_big_adx, addmul_word_big_adx, submul_word_big_adx};
static_assert(std::size(adx_twins) == std::size(word_ops));

// Every length, every fill of a and of r (all ones with w all ones: carries
// through the whole length; r zero and a all ones: borrows through it).
TEST_F(kernels_adx_twins, word_ops_against_their_portable_twins)
{
    std::mt19937_64 rng(3);
    for (std::size_t i = 0; i < std::size(word_ops); ++i)
        for (std::size_t n = 0; n <= kernel_max_words; ++n)
            for (fill fa : all_fills)
                for (fill fr : {fill::random, fill::ones, fill::zeros})
                    for (int k = 0; k < 4; ++k) {
                        const word_op &op = word_ops[i];
                        const words a = make_words(n, fa, rng), r0 = make_words(n, fr, rng);
                        const word_t w = multiplier(k, rng);
                        guarded_words gp, ga;
                        word_t cp, ca;
                        EXPECT_TRUE(word_op_agrees(op, op.portable, r0, a, w, &gp, &cp));
                        EXPECT_TRUE(word_op_agrees(op, adx_twins[i], r0, a, w, &ga, &ca))
                            << op.name << " " << n << " " << w;
                        EXPECT_TRUE(ga.buf == gp.buf && ca == cp) << op.name << " " << n << " " << w;
                    }
}

// a * b by the ADX base case against mul_big_rows on the portable twins
// and GMP.
void expect_basecase_product(const words &a, const words &b)
{
    const std::size_t na = a.size(), nb = b.size();
    guarded_words r = make_guarded(na + nb), p = make_guarded(na + nb);
    mul_basecase_adx(region(r), a.data(), na, b.data(), nb);
    kernels_force_portable(true);
    mul_big_rows(region(p), a.data(), na, b.data(), nb);
    kernels_force_portable(false);
    EXPECT_TRUE(r.buf == p.buf) << na << " x " << nb;
    EXPECT_TRUE(to_mpz(r) == to_mpz(a) * to_mpz(b) && guards_intact(r)) << na << " x " << nb;
}

TEST_F(kernels_adx_twins, product_basecase_against_rows_and_gmp)
{
    std::mt19937_64 rng(4);
    for (fill f : carrying_fills) {
        for (std::size_t na = 1; na <= 40; ++na)
            for (std::size_t nb = 1; nb <= na; ++nb)
                expect_basecase_product(make_words(na, f, rng), make_words(nb, f, rng));
        for (std::size_t na : {255u, 256u, 257u, 258u, 300u})
            for (std::size_t nb : {1u, 2u, 3u, 4u, 5u, 37u, 100u})
                expect_basecase_product(make_words(na, f, rng), make_words(nb, f, rng));
    }
}

TEST_F(kernels_adx_twins, square_basecase_against_portable_and_gmp)
{
    std::mt19937_64 rng(5);
    for (fill f : carrying_fills)
        for (std::size_t n = 1; n <= kernel_max_words; ++n) {
            const words a = make_words(n, f, rng);
            guarded_words r = make_guarded(2 * n), p = make_guarded(2 * n);
            sqr_basecase_adx(region(r), a.data(), n);
            sqr_basecase_portable(region(p), a.data(), n);
            EXPECT_TRUE(r.buf == p.buf) << n;
            EXPECT_TRUE(to_mpz(r) == to_mpz(a) * to_mpz(a) && guards_intact(r)) << n;
        }
}

TEST_F(kernels_adx_twins, karatsuba_sums_against_portable_and_gmp)
{
    std::mt19937_64 rng(8);
    for (fill f : all_fills)
        for (fill fv : {fill::random, fill::ones, fill::zeros})
            for (std::size_t n = 1; n <= kernel_max_words; n += n < 40 ? 1 : 7)
                for (bool subtract : {false, true}) {
                    const words r0 = make_words(3 * n, f, rng), vm = make_words(2 * n, fv, rng);
                    guarded_words r = make_guarded(3 * n, r0), p = make_guarded(3 * n, r0);
                    const word_t c = karatsuba_sums_adx(region(r), vm.data(), n, subtract);
                    const word_t cp = karatsuba_sums_portable(region(p), vm.data(), n, subtract);
                    EXPECT_TRUE(r.buf == p.buf && c == cp) << n << " " << subtract;
                    EXPECT_TRUE(karatsuba_sums_agree(r0, r, vm, subtract, c) && guards_intact(r)) << n << " " << subtract;
                }
}

TEST_F(kernels_adx_twins, sub_pair_against_portable_and_gmp)
{
    std::mt19937_64 rng(10);
    for (fill f : all_fills)
        for (fill fb : {fill::random, fill::ones, fill::zeros})
            for (std::size_t n = 1; n <= kernel_max_words; n += n < 40 ? 1 : 7)
                for (bool s_over_b : {false, true}) {
                    const words a = make_words(n, f, rng), b = make_words(n, fb, rng), c = make_words(n, fb, rng),
                                d = make_words(n, f, rng);
                    guarded_words g[2], p[2];
                    word_t borrows, pb;
                    EXPECT_TRUE(sub_pair_agrees(sub_pair_adx, a, b, c, d, s_over_b, &g, &borrows)) << n;
                    EXPECT_TRUE(sub_pair_agrees(sub_pair_portable, a, b, c, d, s_over_b, &p, &pb)) << n;
                    EXPECT_TRUE(g[0].buf == p[0].buf && g[1].buf == p[1].buf && borrows == pb) << n;
                }
}

#endif

// sqr_big of a against GMP and mul_big of a by a copy of it (the product's
// routes, not the square's).
void expect_square(const words &a)
{
    const words b = a;
    EXPECT_TRUE(square_agrees(a)) << a.size();
    guarded_words s = make_guarded(2 * a.size()), p = make_guarded(2 * a.size());
    sqr_big(region(s), a.data(), a.size());
    mul_big(region(p), a.data(), a.size(), b.data(), b.size());
    EXPECT_TRUE(s.buf == p.buf) << a.size();
}

// The squares' base case and its crossovers, on the twins the processor
// chose and with the vector routes forced off as well.
void expect_squares_around_crossovers(std::mt19937_64 &rng)
{
    for (bool scalar : {false, true}) {
        force_scalar(scalar);
        for (fill f : carrying_fills)
            for (std::size_t n : sizes_around({params_now().sqr_karatsuba_threshold, params_now().sqr_vec_karatsuba_threshold,
                                               params_now().vec_schoolbook_threshold, 2 * params_now().sqr_karatsuba_threshold}))
                expect_square(make_words(n, f, rng));
    }
    force_scalar(false);
}

TEST(kernels, squares_around_their_crossovers)
{
    std::mt19937_64 rng(6);
    expect_squares_around_crossovers(rng);
}

TEST_F(kernels_forced_portable, squares_around_their_crossovers)
{
    EXPECT_FALSE(kernels_adx());
    std::mt19937_64 rng(7);
    expect_squares_around_crossovers(rng);
}

// The product's base case and the division's schoolbook on the portable
// twins, where the processor would take the ADX ones.
TEST_F(kernels_forced_portable, products_and_divisions)
{
    EXPECT_FALSE(kernels_adx());
    std::mt19937_64 rng(8);
    for (fill f : carrying_fills)
        for (std::size_t n : sizes_around({params_now().mul_karatsuba_threshold, params_now().mul_column_threshold})) {
            const words a = make_words(n, f, rng), b = make_words(n > 1 ? n - 1 : 1, f, rng);
            EXPECT_TRUE(product_agrees(mul_big, a, b)) << n;
            EXPECT_TRUE(product_agrees(mul_big_schoolbook, a, b)) << n;
            words m = random_words(n, rng);
            EXPECT_TRUE(division_agrees(div_big_schoolbook, make_words(2 * n + 1, f, rng), m)) << n;
        }
}

}  // namespace
