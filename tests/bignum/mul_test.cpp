#include "big_words.h"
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

mpz_class power_of_two_words(std::size_t n)
{
    mpz_class z = 1;
    z <<= static_cast<mp_bitcnt_t>(n) * bignum::word_bits;
    return z;
}

constexpr fill all_fills[] = {fill::random, fill::ones, fill::zeros, fill::runs};

TEST(big_ops, add_sub_against_gmp)
{
    std::mt19937_64 rng(1);
    for (std::size_t na : {1u, 2u, 5u, 17u})
        for (std::size_t nb = 0; nb <= na; ++nb)
            for (fill fa : all_fills)
                for (fill fb : all_fills) {
                    const words a = make_words(na, fa, rng), b = make_words(nb, fb, rng);
                    const mpz_class za = to_mpz(a), zb = to_mpz(b), m = power_of_two_words(na);
                    words r(na);
                    const bignum::word_t c = add_big(r.data(), a.data(), na, b.data(), nb);
                    EXPECT_EQ(to_mpz(r) + mpz_class(c) * m, za + zb);
                    const bignum::word_t d = sub_big(r.data(), a.data(), na, b.data(), nb);
                    EXPECT_EQ(to_mpz(r) - mpz_class(d) * m, za - zb);
                    words s = a;  // in place
                    EXPECT_EQ(add_big(s.data(), s.data(), na, b.data(), nb), c);
                    EXPECT_EQ(sub_big(s.data(), s.data(), na, b.data(), nb),
                              c);  // wraps back exactly when the sum did
                    EXPECT_EQ(s, a);
                }
}

TEST(big_ops, word_ops_against_gmp)
{
    std::mt19937_64 rng(2);
    const bignum::word_t ws[] = {0, 1, 2, static_cast<bignum::word_t>(~bignum::word_t{0}),
                                 static_cast<bignum::word_t>(rng())};
    for (std::size_t n : {0u, 1u, 3u, 9u})
        for (fill f : all_fills)
            for (bignum::word_t w : ws) {
                const words a = make_words(n, f, rng);
                const mpz_class za = to_mpz(a), m = power_of_two_words(n);
                words r(n);
                bignum::word_t c = add_word_big(r.data(), a.data(), n, w);
                EXPECT_EQ(to_mpz(r) + mpz_class(c) * m, za + mpz_class(w));
                c = sub_word_big(r.data(), a.data(), n, w);
                EXPECT_EQ(to_mpz(r) - mpz_class(c) * m, za - mpz_class(w));
                c = mul_word_big(r.data(), a.data(), n, w);
                EXPECT_EQ(to_mpz(r) + mpz_class(c) * m, za * mpz_class(w));
                const words b = make_words(n, fill::random, rng);
                r = b;
                c = addmul_word_big(r.data(), a.data(), n, w);
                EXPECT_EQ(to_mpz(r) + mpz_class(c) * m, to_mpz(b) + za * mpz_class(w));
                words s = a;  // in place
                add_word_big(s.data(), s.data(), n, w);
                sub_word_big(s.data(), s.data(), n, w);
                EXPECT_EQ(s, a);
            }
}

TEST(big_ops, shifts_against_gmp)
{
    std::mt19937_64 rng(3);
    for (std::size_t n : {0u, 1u, 2u, 7u})
        for (fill f : all_fills)
            for (int s : {0, 1, 13, bignum::word_bits - 1}) {
                const words a = make_words(n, f, rng);
                const mpz_class za = to_mpz(a), m = power_of_two_words(n);
                words r(n);
                const mpz_class shifted = za << static_cast<mp_bitcnt_t>(s);
                const bignum::word_t hi = shl_big(r.data(), a.data(), n, s);
                EXPECT_EQ(to_mpz(r) + mpz_class(hi) * m, shifted);
                const bignum::word_t lo = shr_big(r.data(), a.data(), n, s);
                EXPECT_EQ(to_mpz(r), za >> static_cast<mp_bitcnt_t>(s));
                const mpz_class low_bits =
                    za - ((za >> static_cast<mp_bitcnt_t>(s)) << static_cast<mp_bitcnt_t>(s));
                EXPECT_EQ(mpz_class(lo),
                          s == 0 ? mpz_class(0)
                                 : mpz_class(low_bits << static_cast<mp_bitcnt_t>(bignum::word_bits - s)));
                words t = a;  // in place, both ways
                shl_big(t.data(), t.data(), n, s);
                EXPECT_EQ(to_mpz(t), shifted % m);
                t = a;
                shr_big(t.data(), t.data(), n, s);
                EXPECT_EQ(to_mpz(t), za >> static_cast<mp_bitcnt_t>(s));
            }
}

TEST(big_ops, cmp_and_len)
{
    const bignum::word_t ones = static_cast<bignum::word_t>(~bignum::word_t{0});
    const words a = {5, ones, 0, 0}, b = {6, ones, 0, 0}, c = {5, 0, 1, 0};
    EXPECT_EQ(cmp_big(a.data(), a.data(), 4), 0);
    EXPECT_EQ(cmp_big(a.data(), b.data(), 4), -1);
    EXPECT_EQ(cmp_big(b.data(), a.data(), 4), 1);
    EXPECT_EQ(cmp_big(a.data(), c.data(), 4), -1);
    EXPECT_EQ(cmp_big(a.data(), c.data(), 0), 0);
    EXPECT_EQ(len_big(a.data(), 4), 2u);
    EXPECT_EQ(len_big(c.data(), 4), 3u);
    const words z(3, 0);
    EXPECT_EQ(len_big(z.data(), 3), 0u);
    bignum::word_t *p = alloc_big(0);
    EXPECT_NE(p, nullptr);
    free_big(p);
}

using mul_fn = void (*)(bignum::word_t *, const bignum::word_t *, std::size_t, const bignum::word_t *,
                        std::size_t);

struct algorithm {
    const char *name;
    mul_fn fn;
    std::size_t max_schoolbook_words;  // skip products larger than this (0: none)
};

// Schoolbook is the reference shape of the result; it is checked as well,
// up to sizes where it stays fast.
constexpr algorithm algorithms[] = {
    {"schoolbook", mul_big_schoolbook, 1u << 18},
    {"karatsuba", mul_big_karatsuba, 0},
    {"toom3", mul_big_toom3, 0},
    {"ntt", mul_big_ntt, 0},
    {"mul_big", mul_big, 0},
};

// Operand sizes around every crossover: each algorithm's own threshold and
// the ones its parts cross when it recurses.
std::vector<std::size_t> sizes_around_thresholds()
{
    std::set<std::size_t> s = {1, 2, 3, 4, 5, 7, 8};
    for (std::size_t t : {mul_karatsuba_threshold, mul_toom3_threshold, mul_ntt_threshold, sqr_ntt_threshold})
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

void expect_product(const algorithm &alg, const words &a, const words &b)
{
    words r(a.size() + b.size(), 0x5a);
    alg.fn(r.data(), a.data(), a.size(), b.data(), b.size());
    EXPECT_TRUE(to_mpz(r) == to_mpz(a) * to_mpz(b)) << alg.name << " " << a.size() << " x " << b.size();
}

TEST(big_mul, each_algorithm_against_gmp_around_thresholds)
{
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
            for (const algorithm &alg : algorithms) {
                if (alg.max_schoolbook_words != 0 && na * nb > alg.max_schoolbook_words)
                    continue;
                expect_product(alg, a, b);
                expect_product(alg, b, a);
            }
        }
    }
}

// Squares by sqr_big, by mul_big with a == b and by each algorithm given the
// same operand twice (which takes their squaring branches).
TEST(big_mul, squares_against_gmp)
{
    std::mt19937_64 rng(5);
    for (std::size_t n : sizes_around_thresholds())
        for (fill f : all_fills) {
            const words a = make_words(n, f, rng);
            const mpz_class want = to_mpz(a) * to_mpz(a);
            words r(2 * n);
            sqr_big(r.data(), a.data(), n);
            EXPECT_TRUE(to_mpz(r) == want) << "sqr_big " << n;
            for (const algorithm &alg : algorithms) {
                if (alg.max_schoolbook_words != 0 && n * n > alg.max_schoolbook_words)
                    continue;
                words s(2 * n, 0x5a);
                alg.fn(s.data(), a.data(), n, a.data(), n);
                EXPECT_TRUE(to_mpz(s) == want) << alg.name << " squaring " << n;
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
            const words b(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(m));
            for (const algorithm &alg : algorithms) {
                if (alg.max_schoolbook_words != 0 && n * m > alg.max_schoolbook_words)
                    continue;
                for (bool longer_first : {true, false}) {
                    words r(n + m, 0x5a);
                    if (longer_first)
                        alg.fn(r.data(), a.data(), n, a.data(), m);
                    else
                        alg.fn(r.data(), a.data(), m, a.data(), n);
                    EXPECT_TRUE(to_mpz(r) == to_mpz(a) * to_mpz(b)) << alg.name << " " << n << " x " << m;
                }
            }
        }
}

// Transforms long enough to take the cache-blocked recursion, balanced and
// not, all ones and random; products just longer than a power of two, which
// take a cyclic product of half the length and one of the low words (513:
// one low word; 2178 x 2179: the low product itself split that way).
TEST(big_mul, long_transforms_against_gmp)
{
    std::mt19937_64 rng(6);
    const std::pair<std::size_t, std::size_t> cases[] = {{6000, 5000},    {9000, 40}, {12000, 12000},
                                                         {513, 513},      {520, 520}, {2178, 2179},
                                                         {156250, 156250}};  // 10^7 bits
    for (const auto &[na, nb] : cases)
        for (fill f : {fill::random, fill::ones}) {
            const words a = make_words(na, f, rng), b = make_words(nb, f, rng);
            words r(na + nb);
            mul_big_ntt(r.data(), a.data(), na, b.data(), nb);
            EXPECT_TRUE(to_mpz(r) == to_mpz(a) * to_mpz(b)) << na << " x " << nb;
            words s(2 * na);
            sqr_big(s.data(), a.data(), na);
            EXPECT_TRUE(to_mpz(s) == to_mpz(a) * to_mpz(a)) << na << " squared";
        }
}

// Products by a fixed transform modulo beta^n - 1 against GMP's full
// product reduced: exact ones (na + nb <= n) and ones that wrap around,
// with all ones (whose products carry across the whole length and whose
// residue may come as beta^n - 1 for zero) and random words.
TEST(big_mul, fixed_transform_products_modulo_beta_n_minus_one)
{
    std::mt19937_64 rng(8);
    for (std::size_t n : {2u, 4u, 8u, 16u, 64u, 512u, 4096u})
        for (std::size_t nb : {std::size_t{1}, n / 2, n - 1, n})
            for (fill fb : {fill::random, fill::ones, fill::runs}) {
                const words b = make_words(nb, fb, rng);
                ntt_fixed f;
                ntt_fixed_init(&f, b.data(), nb, n);
                const mpz_class modulus = power_of_two_words(n) - 1;
                for (std::size_t na : {std::size_t{1}, n - nb > 0 ? n - nb : 1, n / 2 + 1, n})
                    for (fill fa : {fill::random, fill::ones, fill::zeros}) {
                        const words a = make_words(na, fa, rng);
                        words r(n, 0x5a);
                        ntt_mul_fixed(r.data(), a.data(), na, &f);
                        const mpz_class want = to_mpz(a) * to_mpz(b);
                        const mpz_class got = to_mpz(r);
                        EXPECT_TRUE(got <= modulus && (got - want) % modulus == 0)
                            << n << ": " << na << " x " << nb;
                        if (na + nb <= n) {
                            EXPECT_TRUE(got == want) << "exact " << n << ": " << na << " x " << nb;
                        }
                    }
                ntt_fixed_free(&f);
            }
}

// Wrap-around products against GMP's full product reduced, at lengths
// whose halves cross the multiplication thresholds, with operands of every
// length up to n and all-ones words (residues beta^(n/2) on both sides).
TEST(big_mul, wrap_around_products_modulo_beta_n_minus_one)
{
    std::mt19937_64 rng(9);
    std::set<std::size_t> lengths = {2, 4, 6, 8, 10, 30};
    for (std::size_t t : {mul_karatsuba_threshold, mul_toom3_threshold, mul_ntt_threshold})
        for (std::size_t n : {2 * t - 2, 2 * t, 2 * t + 2, 6 * t})
            lengths.insert(n);
    for (std::size_t n : lengths) {
        const mpz_class modulus = power_of_two_words(n) - 1;
        for (std::size_t na : {std::size_t{1}, n / 2, n / 2 + 1, n - 1, n})
            for (std::size_t nb : {std::size_t{1}, n / 2, n - 1, n})
                for (fill f : {fill::random, fill::ones, fill::runs}) {
                    const words a = make_words(na, f, rng), b = make_words(nb, f, rng);
                    words r(n, 0x5a);
                    mul_big_wrap(r.data(), a.data(), na, b.data(), nb, n);
                    const mpz_class got = to_mpz(r);
                    EXPECT_TRUE(got <= modulus && (got - to_mpz(a) * to_mpz(b)) % modulus == 0)
                        << n << ": " << na << " x " << nb;
                }
    }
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
