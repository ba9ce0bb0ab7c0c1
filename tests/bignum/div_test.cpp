#include "big_words.h"
#include "bignum/div.h"
#include "bignum/ops.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace bignum;

namespace {

using words = big_words;
using fill = word_fill;

constexpr bignum::word_t all_ones = static_cast<bignum::word_t>(~bignum::word_t{0});

constexpr fill all_fills[] = {fill::random, fill::ones, fill::runs};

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
        m[n - 1] = all_ones;
        break;
    case top::random:
        m[n - 1] |= static_cast<bignum::word_t>(rng() | 1);
        break;
    }
    return m;
}

using div_fn = void (*)(bignum::word_t *, bignum::word_t *, const bignum::word_t *, std::size_t,
                        const bignum::word_t *, std::size_t);

// Divides x by m with f and checks quotient and remainder against GMP.
void expect_division(div_fn f, const words &x, const words &m)
{
    const std::size_t nx = x.size(), nm = m.size();
    words q(nx - nm + 1), r(nm);
    f(q.data(), r.data(), x.data(), nx, m.data(), nm);
    mpz_class zq, zr;
    mpz_fdiv_qr(zq.get_mpz_t(), zr.get_mpz_t(), to_mpz(x).get_mpz_t(), to_mpz(m).get_mpz_t());
    ASSERT_EQ(to_mpz(q), zq) << "nx " << nx << " nm " << nm;
    ASSERT_EQ(to_mpz(r), zr) << "nx " << nx << " nm " << nm;
}

// Each route against GMP.
void expect_routes(const words &x, const words &m)
{
    expect_division(div_big_schoolbook, x, m);
    expect_division(div_big, x, m);
    if (m.size() >= 2)
        expect_division(div_big_reciprocal, x, m);
}

// Divisor lengths and quotient lengths around the lowered crossovers, the
// block boundaries (quotients of about one, two and many divisor lengths)
// and the Newton steps of the reciprocal (lengths around powers of two).
constexpr std::size_t divisor_lengths[] = {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 31, 33, 64};
constexpr std::size_t quotient_lengths[] = {1, 2, 3, 4, 5, 8, 13, 32, 33, 100};

TEST(big_div, against_gmp_over_sizes_and_words)
{
    std::mt19937_64 rng(10);
    for (std::size_t nm : divisor_lengths)
        for (std::size_t qn : quotient_lengths)
            for (fill fx : all_fills)
                for (fill fm : all_fills)
                    for (top t : all_tops) {
                        const words x = make_words(nm + qn - 1, fx, rng);
                        const words m = make_divisor(nm, fm, t, rng);
                        expect_routes(x, m);
                    }
}

TEST(big_div, random_shapes_against_gmp)
{
    // lengths at random, so that uneven last blocks and every split of the
    // reciprocal's Newton steps turn up
    std::mt19937_64 rng(15);
    for (int i = 0; i < 2000; ++i) {
        const std::size_t nm = 1 + rng() % 40, qn = 1 + rng() % 120;
        const fill fx = all_fills[rng() % 3], fm = all_fills[rng() % 3];
        const words x = make_words(nm + qn - 1, fx, rng);
        const words m = make_divisor(nm, fm, all_tops[rng() % 3], rng);
        expect_routes(x, m);
    }
}

TEST(big_div, powers_of_five_as_divisors)
{
    // the converter's divisors, by dividends of all ones and at random
    std::mt19937_64 rng(16);
    for (unsigned e : {1u, 27u, 28u, 100u, 299u, 1000u, 2500u}) {
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), 5, e);
        const std::size_t nm = (mpz_sizeinbase(p.get_mpz_t(), 2) + bignum::word_bits - 1) / bignum::word_bits;
        const words m = from_mpz(p, nm);
        for (std::size_t qn : {1u, 2u, 7u, 64u, 300u})
            for (fill f : {fill::random, fill::ones})
                expect_routes(make_words(nm + qn - 1, f, rng), m);
    }
}

TEST(big_div, dividend_shorter_in_value_than_its_words)
{
    // x below m (quotient zero) and x with zero top words, in buffers as
    // long as any
    std::mt19937_64 rng(11);
    for (std::size_t nm : divisor_lengths)
        for (std::size_t qn : quotient_lengths) {
            const words m = make_divisor(nm, fill::random, top::random, rng);
            words x = make_words(nm + qn - 1, fill::random, rng);
            for (std::size_t i = nm - 1; i < x.size(); ++i)
                x[i] = 0;
            expect_routes(x, m);
        }
}

TEST(big_div, remainders_at_the_edges)
{
    // x = k * m + e for e in {-1, 0, 1}: remainders m - 1, 0 and 1, where an
    // estimate one off shows
    std::mt19937_64 rng(12);
    for (std::size_t nm : divisor_lengths)
        for (std::size_t qn : quotient_lengths)
            for (fill f : all_fills)
                for (top t : all_tops) {
                    const words m = make_divisor(nm, f, t, rng);
                    const words k = make_words(qn, f, rng);
                    const mpz_class km = to_mpz(k) * to_mpz(m);
                    for (int e = -1; e <= 1; ++e) {
                        const mpz_class zx = km + e;
                        if (zx < to_mpz(m))
                            continue;
                        const std::size_t nx =
                            std::max(nm, (mpz_sizeinbase(zx.get_mpz_t(), 2) + bignum::word_bits - 1) /
                                             bignum::word_bits);
                        expect_routes(from_mpz(zx, nx), m);
                    }
                }
}

TEST(big_div, transform_blocks_where_their_lengths_change)
{
    // Divisors around the lowered transform crossover and where the check's
    // length (a power of two above the divisor) and the block length change,
    // quotients of many blocks, remainders at the edges: the check modulo
    // beta^nc - 1 must tell -d, 0 and 2d - 1 apart.
    std::mt19937_64 rng(17);
    const std::size_t lengths[] = {
        div_transform_threshold - 1, div_transform_threshold, 7, 8, 15, 16, 62, 63, 64, 127, 128};
    for (std::size_t nm : lengths)
        for (std::size_t qn : {nm + 1, 3 * nm + 1, 10 * nm})
            for (fill f : all_fills) {
                const words m = make_divisor(nm, f, top::random, rng);
                expect_routes(make_words(nm + qn - 1, f, rng), m);
                const mpz_class km = to_mpz(make_words(qn, f, rng)) * to_mpz(m);
                for (int e = -1; e <= 1; ++e) {
                    const mpz_class zx = km + e;
                    expect_routes(from_mpz(zx, (mpz_sizeinbase(zx.get_mpz_t(), 2) + bignum::word_bits - 1) /
                                                   bignum::word_bits),
                                  m);
                }
            }
}

TEST(big_div, single_word_divisors)
{
    std::mt19937_64 rng(13);
    const bignum::word_t divisors[] = {1,
                                       2,
                                       3,
                                       10,
                                       static_cast<bignum::word_t>(all_ones / 2),
                                       static_cast<bignum::word_t>(all_ones / 2 + 1),
                                       all_ones - 1,
                                       all_ones,
                                       static_cast<bignum::word_t>(rng() | 1)};
    for (bignum::word_t d : divisors)
        for (std::size_t nx : {1u, 2u, 7u, 40u})
            for (fill f : all_fills)
                expect_routes(make_words(nx, f, rng), words{d});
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
            mpz_class exact = 1;
            exact <<= static_cast<mp_bitcnt_t>(2 * h * bignum::word_bits);
            exact /= to_mpz(t);
            words v(h + 1);
            recip_big(v.data(), t.data(), h);
            mpz_class shortfall = exact - to_mpz(v);
            EXPECT_TRUE(shortfall == 0 || shortfall == 1) << "h " << h << " kind " << kind;
            if (h >= 3) {
                recip_big_newton(v.data(), t.data(), h);
                shortfall = exact - to_mpz(v);
                EXPECT_TRUE(shortfall == 0 || shortfall == 1) << "Newton, h " << h << " kind " << kind;
            }
        }
}

}  // namespace
