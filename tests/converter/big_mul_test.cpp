/*
 * Checks multiword add, subtract, single-word, shift, compare and length routines, most of them
 * against GMP integers. Operands come from make_words and pass through to_mpz, and each routine's
 * result words and returned carry, borrow or shifted-out bits must together satisfy an exact
 * equation. Several routines then run again with the result written over the operand. Fixed seeds
 * make a failure repeat.
 */
#include "big_mul.h"
#include "big_ops.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using words = std::vector<big_word_t>;

// The order argument -1 reads the least significant word first, so {5, 1} is 5 plus one unit of
// the second word; no words give 0.
mpz_class to_mpz(const words &a)
{
    mpz_class z;
    mpz_import(z.get_mpz_t(), a.size(), -1, sizeof(big_word_t), 0, 0, a.data());
    return z;
}

// The weight of a carry out of n words. For n = 0 it is 1, so the returned word alone must then
// hold the whole result.
mpz_class power_of_two_words(std::size_t n)
{
    mpz_class z = 1;
    z <<= static_cast<mp_bitcnt_t>(n) * big_word_bits;
    return z;
}

// Words of the kinds that find carry faults: random, all ones, all zeros,
// and random with long runs of ones and zeros.
enum class fill { random, ones, zeros, runs };

words make_words(std::size_t n, fill f, std::mt19937_64 &rng)
{
    words a(n);
    for (auto &w : a) {
        switch (f) {
        case fill::random: w = static_cast<big_word_t>(rng()); break;
        case fill::ones: w = static_cast<big_word_t>(~big_word_t{0}); break;
        case fill::zeros: w = 0; break;
        // Each word is random, all ones or zero with a chance of one third each, so neighbours
        // often repeat and carries run across several words.
        case fill::runs: w = rng() % 3 == 0 ? static_cast<big_word_t>(rng()) : rng() % 2 ? static_cast<big_word_t>(~big_word_t{0}) : 0; break;
        }
    }
    return a;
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
                    const big_word_t c = add_big(r.data(), a.data(), na, b.data(), nb);
                    // With one all-ones word on each side the sum is 2m - 2, so r must be m - 2
                    // and c 1.
                    EXPECT_EQ(to_mpz(r) + mpz_class(c) * m, za + zb);
                    const big_word_t d = sub_big(r.data(), a.data(), na, b.data(), nb);
                    // The borrow counts against the result: 0 - 1 in one word leaves m - 1 with d
                    // = 1, and m - 1 - m = -1.
                    EXPECT_EQ(to_mpz(r) - mpz_class(d) * m, za - zb);
                    words s = a;  // in place
                    EXPECT_EQ(add_big(s.data(), s.data(), na, b.data(), nb), c);
                    EXPECT_EQ(sub_big(s.data(), s.data(), na, b.data(), nb), c);  // wraps back exactly when the sum did
                    EXPECT_EQ(s, a);
                }
}

TEST(big_ops, word_ops_against_gmp)
{
    std::mt19937_64 rng(2);
    const big_word_t ws[] = {0, 1, 2, static_cast<big_word_t>(~big_word_t{0}), static_cast<big_word_t>(rng())};
    for (std::size_t n : {0u, 1u, 3u, 9u})
        for (fill f : all_fills)
            for (big_word_t w : ws) {
                const words a = make_words(n, f, rng);
                const mpz_class za = to_mpz(a), m = power_of_two_words(n);
                words r(n);
                big_word_t c = add_word_big(r.data(), a.data(), n, w);
                EXPECT_EQ(to_mpz(r) + mpz_class(c) * m, za + mpz_class(w));
                c = sub_word_big(r.data(), a.data(), n, w);
                EXPECT_EQ(to_mpz(r) - mpz_class(c) * m, za - mpz_class(w));
                c = mul_word_big(r.data(), a.data(), n, w);
                EXPECT_EQ(to_mpz(r) + mpz_class(c) * m, za * mpz_class(w));
                const words b = make_words(n, fill::random, rng);
                // addmul_word_big adds into r, so r starts as a copy and b stays unchanged for the
                // expected value.
                r = b;
                c = addmul_word_big(r.data(), a.data(), n, w);
                // The carry always fits one word: even with a, b and w all ones the total is (m -
                // 1) * 2^big_word_bits, giving c all ones.
                EXPECT_EQ(to_mpz(r) + mpz_class(c) * m, to_mpz(b) + za * mpz_class(w));
                words s = a;  // in place
                // Carry and borrow can be dropped here, since both steps wrap modulo m and cancel.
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
            for (int s : {0, 1, 13, big_word_bits - 1}) {
                const words a = make_words(n, f, rng);
                const mpz_class za = to_mpz(a), m = power_of_two_words(n);
                words r(n);
                const mpz_class shifted = za << static_cast<mp_bitcnt_t>(s);
                const big_word_t hi = shl_big(r.data(), a.data(), n, s);
                EXPECT_EQ(to_mpz(r) + mpz_class(hi) * m, shifted);
                const big_word_t lo = shr_big(r.data(), a.data(), n, s);
                EXPECT_EQ(to_mpz(r), za >> static_cast<mp_bitcnt_t>(s));
                const mpz_class low_bits = za - ((za >> static_cast<mp_bitcnt_t>(s)) << static_cast<mp_bitcnt_t>(s));
                // The bits shifted out come back at the top of the word: an odd a shifted by 1
                // gives 2^(big_word_bits - 1). A shift of 0 must return 0.
                EXPECT_EQ(mpz_class(lo), s == 0 ? mpz_class(0) : mpz_class(low_bits << static_cast<mp_bitcnt_t>(big_word_bits - s)));
                words t = a;  // in place, both ways
                shl_big(t.data(), t.data(), n, s);
                // The bits pushed past the top are discarded here, hence the remainder modulo m.
                EXPECT_EQ(to_mpz(t), shifted % m);
                t = a;
                shr_big(t.data(), t.data(), n, s);
                EXPECT_EQ(to_mpz(t), za >> static_cast<mp_bitcnt_t>(s));
            }
}

TEST(big_ops, cmp_and_len)
{
    const big_word_t ones = static_cast<big_word_t>(~big_word_t{0});
    const words a = {5, ones, 0, 0}, b = {6, ones, 0, 0}, c = {5, 0, 1, 0};
    EXPECT_EQ(cmp_big(a.data(), a.data(), 4), 0);
    EXPECT_EQ(cmp_big(a.data(), b.data(), 4), -1);
    EXPECT_EQ(cmp_big(b.data(), a.data(), 4), 1);
    // c is larger only through its third word while its second is smaller, so the highest
    // differing word must decide.
    EXPECT_EQ(cmp_big(a.data(), c.data(), 4), -1);
    EXPECT_EQ(cmp_big(a.data(), c.data(), 0), 0);
    EXPECT_EQ(len_big(a.data(), 4), 2u);
    // The zero inside c still counts; only zeros above the highest nonzero word are dropped.
    EXPECT_EQ(len_big(c.data(), 4), 3u);
    const words z(3, 0);
    EXPECT_EQ(len_big(z.data(), 3), 0u);
    // A request for no words must still give a non-null pointer that free_big accepts.
    big_word_t *p = alloc_big(0);
    EXPECT_NE(p, nullptr);
    free_big(p);
}

}  // namespace
