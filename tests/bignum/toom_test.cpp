// The split routes (Karatsuba and Toom) and their linear-time layer against
// GMP: each route called directly on shapes around its crossover in force,
// with exactly its stated scratch between guard words, the route taken
// asserted; squares alike; the layer's operations on every short length, in
// place and not, on both twins, and the ADX twins against the portable ones
// on every length past a few hundred.
#include "big_checks.h"
#include "big_words.h"
#include "bignum/detail/cpu.h"
#include "bignum/detail/dispatch.h"
#include "bignum/detail/params.h"
#include "bignum/detail/route_log.h"
#include "bignum/detail/toom.h"
#include "bignum/detail/toom_linear.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace bignum;
using namespace bignum::detail;

namespace {

using words = big_words;
using fill = word_fill;

using toom_fn = void (*)(word_t *, const word_t *, std::size_t, const word_t *, std::size_t, word_t *);
using toom_scratch_fn = std::size_t (*)(std::size_t, std::size_t);

struct toom_route {
    const char *name;
    toom_fn fn;
    toom_scratch_fn scratch;
    std::size_t pa, pb;       // the split's parts
    std::size_t params::*t;   // its crossover, on the shorter operand
    route taken;
};

// Karatsuba twice: around its crossover over the scalar base case and
// over the vector schoolbook.
const toom_route toom_routes[] = {
    {"karatsuba", mul_karatsuba, mul_karatsuba_scratch, 2, 2, &params::mul_karatsuba_threshold, route::karatsuba},
    {"karatsuba_vec", mul_karatsuba, mul_karatsuba_scratch, 2, 2, &params::mul_vec_karatsuba_threshold,
     route::karatsuba},
    {"toom32", mul_toom32, mul_toom32_scratch, 3, 2, &params::mul_toom32_threshold, route::toom32},
    {"toom33", mul_toom33, mul_toom33_scratch, 3, 3, &params::mul_toom3_threshold, route::toom3},
    {"toom42", mul_toom42, mul_toom42_scratch, 4, 2, &params::mul_toom42_threshold, route::toom42},
    {"toom43", mul_toom43, mul_toom43_scratch, 4, 3, &params::mul_toom43_threshold, route::toom43},
    {"toom44", mul_toom44, mul_toom44_scratch, 4, 4, &params::mul_toom44_threshold, route::toom44},
};

// r.fn's product of a by b in a guarded region, its scratch exactly
// r.scratch's words between guards; the route taken first is r's.
bool toom_agrees(const toom_route &r, const words &a, const words &b)
{
    const std::size_t na = a.size(), nb = b.size();
    guarded_words out = make_guarded(na + nb), scratch = make_guarded(r.scratch(na, nb));
    route_recorder taken;
    r.fn(region(out), a.data(), na, b.data(), nb, region(scratch));
    return taken.first() == r.taken && to_mpz(out) == to_mpz(a) * to_mpz(b) && guards_intact(out) &&
           guards_intact(scratch);
}

// Shapes of the route's split around its crossover: the shorter operand
// at t - 1, t, t + 1 and a few sizes above, the longer one at the split's
// own ratio and at the ends of its range, and at 2 nb - 3, where
// Karatsuba's top part has one word of b.
std::vector<std::pair<std::size_t, std::size_t>> route_shapes(const toom_route &r)
{
    std::set<std::pair<std::size_t, std::size_t>> s;
    const std::size_t t = params_now().*r.t;
    for (std::size_t nb : sizes_around({t, t + 7, 2 * t + 3, 5}))
        for (std::size_t na : {nb * r.pa / r.pb, nb * r.pa / r.pb + 1, nb * r.pa / r.pb - 1, nb, nb * (r.pa + 1) / r.pb,
                               (nb * (r.pa - 1)) / r.pb + 2, 2 * nb - 3})
            if (na >= nb && toom_split_of(na, nb, r.pa, r.pb).valid)
                s.insert({na, nb});
    return {s.begin(), s.end()};
}

// w with its upper half zero but for a top word of 1: a product's value at
// -1 then nearly cancels its low parts' product, and the middle
// coefficient's sums borrow from the top.
words with_small_top(words w)
{
    std::fill(w.begin() + static_cast<std::ptrdiff_t>(w.size() / 2), w.end() - 1, word_t{0});
    w.back() = 1;
    return w;
}

TEST(toom, each_route_against_gmp_in_its_stated_scratch)
{
    std::mt19937_64 rng(30);
    const std::pair<fill, fill> fills[] = {
        {fill::random, fill::random}, {fill::ones, fill::ones}, {fill::runs, fill::runs}, {fill::ones, fill::random}};
    for (const toom_route &r : toom_routes)
        for (const auto &[na, nb] : route_shapes(r))
            for (const auto &[fa, fb] : fills) {
                const words a = make_words(na, fa, rng), b = make_words(nb, fb, rng);
                EXPECT_TRUE(toom_agrees(r, a, b)) << r.name << " " << na << " x " << nb;
                EXPECT_TRUE(toom_agrees(r, with_small_top(a), with_small_top(b)))
                    << r.name << " small tops " << na << " x " << nb;
            }
}

// The product routes given one operand twice: a product, not a square.
TEST(toom, balanced_routes_on_one_operand_twice)
{
    std::mt19937_64 rng(31);
    for (const toom_route &r : toom_routes) {
        if (r.pa != r.pb)
            continue;
        for (std::size_t n : sizes_around({params_now().*r.t, 2 * params_now().*r.t}))
            for (fill f : carrying_fills) {
                if (!toom_split_of(n, n, r.pa, r.pb).valid)
                    continue;
                const words a = make_words(n, f, rng);
                guarded_words out = make_guarded(2 * n), scratch = make_guarded(r.scratch(n, n));
                r.fn(region(out), a.data(), n, a.data(), n, region(scratch));
                EXPECT_TRUE(to_mpz(out) == to_mpz(a) * to_mpz(a) && guards_intact(out) && guards_intact(scratch))
                    << r.name << " " << n;
            }
    }
}

struct toom_square {
    const char *name;
    void (*fn)(word_t *, const word_t *, std::size_t, word_t *);
    std::size_t (*scratch)(std::size_t);
    std::size_t parts;
    std::size_t params::*t;
    route taken;
};

const toom_square toom_squares[] = {
    {"sqr_karatsuba", sqr_karatsuba, sqr_karatsuba_scratch, 2, &params::sqr_karatsuba_threshold, route::karatsuba},
    {"sqr_karatsuba_vec", sqr_karatsuba, sqr_karatsuba_scratch, 2, &params::sqr_vec_karatsuba_threshold,
     route::karatsuba},
    {"sqr_toom3", sqr_toom3, sqr_toom3_scratch, 3, &params::sqr_toom3_threshold, route::toom3_sqr},
    {"sqr_toom4", sqr_toom4, sqr_toom4_scratch, 4, &params::sqr_toom4_threshold, route::toom4_sqr},
};

TEST(toom, squares_against_gmp_in_their_stated_scratch)
{
    std::mt19937_64 rng(32);
    for (const toom_square &q : toom_squares)
        for (std::size_t n : sizes_around({params_now().*q.t, params_now().*q.t + 5, 3 * params_now().*q.t + 1, 10}))
            for (fill f : carrying_fills) {
                if (!toom_split_of(n, n, q.parts, q.parts).valid)
                    continue;
                const words a = make_words(n, f, rng);
                guarded_words out = make_guarded(2 * n), scratch = make_guarded(q.scratch(n));
                route_recorder taken;
                q.fn(region(out), a.data(), n, region(scratch));
                EXPECT_EQ(taken.first(), q.taken) << q.name << " " << n;
                EXPECT_TRUE(to_mpz(out) == to_mpz(a) * to_mpz(a) && guards_intact(out) && guards_intact(scratch))
                    << q.name << " " << n;
            }
}

// The lengths of the layer's checks: every one up to 40, and some longer.
std::vector<std::size_t> layer_lengths()
{
    std::vector<std::size_t> v;
    for (std::size_t n = 1; n <= 40; ++n)
        v.push_back(n);
    for (std::size_t n : {std::size_t{63}, std::size_t{64}, std::size_t{65}, std::size_t{200}, std::size_t{513}})
        v.push_back(n);
    return v;
}

// Runs a test on the twins the processor chose, then again with the
// portable ones forced (TearDown lets the processor choose again).
class toom_layer_twins : public testing::Test {
protected:
    void TearDown() override { kernels_force_portable(false); }
};

// The sum and difference of a and b mod beta^n with the carry and borrow,
// out of place and in place over either operand.
TEST_F(toom_layer_twins, add_sub_against_gmp)
{
    std::mt19937_64 rng(33);
    for (bool portable : {false, true}) {
        kernels_force_portable(portable);
        for (std::size_t n : layer_lengths())
            for (fill fa : carrying_fills)
                for (fill fb : {fill::random, fill::ones, fill::zeros, fill::runs}) {
                    const words a = make_words(n, fa, rng), b = make_words(n, fb, rng);
                    const mpz_class top = beta_power(n), za = to_mpz(a), zb = to_mpz(b);
                    const mpz_class sum = za + zb, diff = za - zb + top;
                    const word_t want = static_cast<word_t>(2 * (sum >= top) + (za < zb));
                    for (int where = 0; where < 3; ++where) {
                        guarded_words s = make_guarded(n, where == 1 ? a : words{}),
                                      d = make_guarded(n, where == 2 ? b : words{});
                        const word_t *pa = where == 1 ? region(s) : a.data(), *pb = where == 2 ? region(d) : b.data();
                        EXPECT_EQ(add_sub_big(region(s), region(d), pa, pb, n), want) << n << " " << where;
                        EXPECT_TRUE(to_mpz(s) == sum % top && to_mpz(d) == diff % top && guards_intact(s) &&
                                    guards_intact(d))
                            << n << " " << where;
                    }
                }
    }
}

// (a + b mod beta^n) / 2 and (a - b mod beta^n) / 2 with the carry and
// borrow, on every length past a few hundred and each fill (all ones: the
// chain and the shifted bit through the whole length), out of place and
// over a and over b.
TEST_F(toom_layer_twins, halved_sum_and_difference_against_gmp)
{
    std::mt19937_64 rng(41);
    for (bool portable : {false, true}) {
        kernels_force_portable(portable);
        for (std::size_t n = 1; n <= 320; ++n)
            for (fill fa : carrying_fills)
                for (fill fb : all_fills) {
                    const words a = make_words(n, fa, rng), b = make_words(n, fb, rng);
                    const mpz_class top = beta_power(n), za = to_mpz(a), zb = to_mpz(b);
                    const mpz_class sum = za + zb, diff = za - zb + top;
                    for (int where = 0; where < 3; ++where) {
                        guarded_words s = make_guarded(n, where == 1 ? a : where == 2 ? b : words{}), d = s;
                        const word_t *sa = where == 1 ? region(s) : a.data(), *sb = where == 2 ? region(s) : b.data();
                        const word_t *da = where == 1 ? region(d) : a.data(), *db = where == 2 ? region(d) : b.data();
                        const word_t carry = add_half_big(region(s), sa, sb, n);
                        const word_t borrow = sub_half_big(region(d), da, db, n);
                        EXPECT_TRUE(to_mpz(s) == sum % top / 2 && carry == (sum >= top) && guards_intact(s))
                            << portable << " " << n << " " << where;
                        EXPECT_TRUE(to_mpz(d) == diff % top / 2 && borrow == (za < zb) && guards_intact(d))
                            << portable << " " << n << " " << where;
                    }
                }
    }
}

// a + b 2^sh and a - b 2^sh mod beta^na with the word out, b no longer
// than a, out of place and in place over a and over b (equal lengths).
TEST_F(toom_layer_twins, shift_and_add_or_subtract_against_gmp)
{
    std::mt19937_64 rng(34);
    for (bool portable : {false, true}) {
        kernels_force_portable(portable);
        for (std::size_t na : layer_lengths())
            for (std::size_t nb : {na, na / 2 + 1, std::size_t{1}})
                for (int sh : {1, 2, 4, 6, word_bits - 1})
                    for (fill f : carrying_fills) {
                        const words a = make_words(na, f, rng), b = make_words(nb, f, rng);
                        const mpz_class top = beta_power(na), za = to_mpz(a), shifted = to_mpz(b) << static_cast<mp_bitcnt_t>(sh);
                        const mpz_class sum = za + shifted, diff = za - shifted;
                        const mpz_class borrow = diff < 0 ? (top - 1 - diff) / top : mpz_class{0};
                        for (int where = 0; where < (na == nb ? 3 : 2); ++where) {
                            const words init = where == 1 ? a : where == 2 ? b : words{};
                            guarded_words r = make_guarded(na, init), q = make_guarded(na, init);
                            const word_t *pa = where == 1 ? region(r) : a.data(), *pb = where == 2 ? region(r) : b.data();
                            const word_t *qa = where == 1 ? region(q) : a.data(), *qb = where == 2 ? region(q) : b.data();
                            const word_t up = addlsh_big(region(r), pa, na, pb, nb, sh);
                            const word_t down = sublsh_big(region(q), qa, na, qb, nb, sh);
                            EXPECT_TRUE(to_mpz(r) == sum % top && mpz_class{up} == sum / top && guards_intact(r))
                                << na << " " << nb << " " << sh << " " << where;
                            EXPECT_TRUE(to_mpz(q) == (diff + borrow * top) % top && mpz_class{down} == borrow &&
                                        guards_intact(q))
                                << na << " " << nb << " " << sh << " " << where;
                        }
                    }
    }
}

// Exact division by 3 of multiples of 3 (3q for q of each kind; all ones
// for q = (beta^n - 1) / 3, whose borrow runs the whole length) and of
// negative ones in two's complement, in place and not.
TEST_F(toom_layer_twins, exact_division_by_3_against_gmp)
{
    std::mt19937_64 rng(35);
    for (bool portable : {false, true}) {
        kernels_force_portable(portable);
        for (std::size_t n : layer_lengths())
            for (fill f : carrying_fills) {
                const mpz_class top = beta_power(n), q = to_mpz(make_words(n, f, rng)) / 3;
                const std::pair<mpz_class, mpz_class> cases[] = {{3 * q, q}, {(top - 3 * q) % top, (top - q) % top}};
                for (const auto &[x, want] : cases) {
                    const words xw = from_mpz(x, n);
                    guarded_words r = make_guarded(n), in = make_guarded(n, xw);
                    divexact_by3_big(region(r), xw.data(), n);
                    divexact_by3_big(region(in), region(in), n);
                    EXPECT_TRUE(to_mpz(r) == want && to_mpz(in) == want && guards_intact(r) && guards_intact(in)) << n;
                }
            }
    }
}

#if BIGNUM_KERNELS_ADX

// The ADX passes run only where the processor has BMI2 and ADX.
class toom_layer_adx : public testing::Test {
protected:
    void SetUp() override
    {
        if (!(cpu_this().bmi2 && cpu_this().adx))
            GTEST_SKIP() << "no BMI2 and ADX";
    }
};

// The operands' fills: carries and borrows through the whole length from
// all ones against all ones or zeros, and runs of each.
const std::pair<fill, fill> twin_fills[] = {{fill::random, fill::random}, {fill::ones, fill::ones},
                                            {fill::ones, fill::zeros},    {fill::zeros, fill::ones},
                                            {fill::runs, fill::runs},     {fill::runs, fill::ones}};

constexpr std::size_t twin_max_words = 320;

// Each length, each fill; out of place and with s over a and d over b
// (where 1), s over b and d over a (where 2): both twins' words and flags
// alike, and the sum and difference GMP's. add_big's and sub_big's own
// passes beside them, out of place and over a (where 1) or b (where 2).
TEST_F(toom_layer_adx, add_sub_against_the_portable_twin)
{
    std::mt19937_64 rng(36);
    for (std::size_t n = 1; n <= twin_max_words; ++n)
        for (const auto &[fa, fb] : twin_fills) {
            const words a = make_words(n, fa, rng), b = make_words(n, fb, rng);
            const mpz_class top = beta_power(n), za = to_mpz(a), zb = to_mpz(b);
            for (int where = 0; where < 3; ++where) {
                guarded_words s[2], d[2];
                word_t flags[2];
                for (int twin = 0; twin < 2; ++twin) {
                    s[twin] = make_guarded(n, where == 1 ? a : where == 2 ? b : words{});
                    d[twin] = make_guarded(n, where == 1 ? b : where == 2 ? a : words{});
                    const word_t *pa = where == 1 ? region(s[twin]) : where == 2 ? region(d[twin]) : a.data();
                    const word_t *pb = where == 1 ? region(d[twin]) : where == 2 ? region(s[twin]) : b.data();
                    flags[twin] = (twin == 0 ? add_sub_big_adx : add_sub_big_portable)(region(s[twin]), region(d[twin]),
                                                                                       pa, pb, n);
                }
                EXPECT_TRUE(s[0].buf == s[1].buf && d[0].buf == d[1].buf && flags[0] == flags[1]) << n << " " << where;
                EXPECT_TRUE(to_mpz(s[0]) == (za + zb) % top && to_mpz(d[0]) == (za - zb + top) % top &&
                            flags[0] == static_cast<word_t>(2 * (za + zb >= top) + (za < zb)))
                    << n << " " << where;
                guarded_words t = make_guarded(n, where == 1 ? a : where == 2 ? b : words{}), u = t;
                const word_t carry = add_words_adx(region(t), where == 1 ? region(t) : a.data(),
                                                   where == 2 ? region(t) : b.data(), n);
                const word_t borrow = sub_words_adx(region(u), where == 1 ? region(u) : a.data(),
                                                    where == 2 ? region(u) : b.data(), n);
                EXPECT_TRUE(to_mpz(t) + mpz_class{carry} * top == za + zb && guards_intact(t) &&
                            to_mpz(u) == za - zb + mpz_class{borrow} * top && guards_intact(u))
                    << n << " " << where;
            }
        }
}

// Each length, fill and shift, out of place and over a and over b: both
// twins' words and words out alike, and GMP's.
TEST_F(toom_layer_adx, shift_and_add_or_subtract_against_the_portable_twins)
{
    using lsh_fn = word_t (*)(word_t *, const word_t *, const word_t *, std::size_t, int);
    const lsh_fn twins[2][2] = {{addlsh_words_adx, addlsh_words_portable}, {sublsh_words_adx, sublsh_words_portable}};
    std::mt19937_64 rng(37);
    for (std::size_t n = 1; n <= twin_max_words; ++n)
        for (const auto &[fa, fb] : twin_fills)
            for (int sh : {1, 2, 6, word_bits - 1, static_cast<int>(rng() % (word_bits - 1)) + 1}) {
                const words a = make_words(n, fa, rng), b = make_words(n, fb, rng);
                const mpz_class top = beta_power(n), za = to_mpz(a), zb = to_mpz(b) << static_cast<mp_bitcnt_t>(sh);
                for (int op = 0; op < 2; ++op)
                    for (int where = 0; where < 3; ++where) {
                        guarded_words r[2];
                        word_t out[2];
                        for (int twin = 0; twin < 2; ++twin) {
                            r[twin] = make_guarded(n, where == 1 ? a : where == 2 ? b : words{});
                            const word_t *pa = where == 1 ? region(r[twin]) : a.data();
                            const word_t *pb = where == 2 ? region(r[twin]) : b.data();
                            out[twin] = twins[op][twin](region(r[twin]), pa, pb, n, sh);
                        }
                        EXPECT_TRUE(r[0].buf == r[1].buf && out[0] == out[1]) << op << " " << n << " " << sh << " " << where;
                        const mpz_class got = to_mpz(r[0]) + (op == 0 ? 1 : -1) * mpz_class{out[0]} * top;
                        EXPECT_TRUE(got == (op == 0 ? mpz_class{za + zb} : mpz_class{za - zb})) << op << " " << n << " " << sh << " " << where;
                    }
            }
}

// Each length: 3q for q of each fill, and -3q in two's complement (all
// ones being -1, a borrow through the whole length), out of place and in
// place: both twins alike, and GMP's quotient.
TEST_F(toom_layer_adx, exact_division_by_3_against_the_portable_twin)
{
    std::mt19937_64 rng(38);
    for (std::size_t n = 1; n <= twin_max_words; ++n)
        for (fill f : all_fills) {
            const mpz_class top = beta_power(n), q = to_mpz(make_words(n, f, rng)) / 3;
            const std::pair<mpz_class, mpz_class> cases[] = {{3 * q, q}, {(top - 3 * q) % top, (top - q) % top}};
            for (const auto &[x, want] : cases) {
                const words xw = from_mpz(x, n);
                guarded_words r = make_guarded(n), p = make_guarded(n), in = make_guarded(n, xw);
                divexact_by3_big_adx(region(r), xw.data(), n);
                divexact_by3_big_portable(region(p), xw.data(), n);
                divexact_by3_big_adx(region(in), region(in), n);
                EXPECT_TRUE(r.buf == p.buf && in.buf == p.buf && to_mpz(r) == want) << n;
            }
        }
}

#endif

}  // namespace
