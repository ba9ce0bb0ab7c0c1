// Divide-and-conquer division and the long division under it, against GMP,
// at the crossover in force (the processor's table or the lowered one):
// divisors around div_dc_threshold and around twice it (where the halves
// cross it), balanced, short and long quotients, random, all-ones and
// run-filled words, each in place on normalised operands with exactly the
// stated scratch between guard words; and operands built so that the
// estimates need their corrections.
#include "big_checks.h"
#include "big_words.h"
#include "bignum/detail/div_routes.h"
#include "bignum/detail/params.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace bignum;
using namespace bignum::detail;

namespace {

using words = big_words;
using fill = word_fill;

constexpr word_t top_bit = word_t{1} << (word_bits - 1);

// A normalised divisor of n words of kind f: its top bit set.
words normalised_divisor(std::size_t n, fill f, std::mt19937_64 &rng)
{
    words d = make_words(n, f, rng);
    d[n - 1] |= top_bit;
    return d;
}

// div_normalised_divide_conquer of u (n + qn words, its top n below d) by
// d, the quotient and u in guarded regions and the scratch exactly
// div_dc_scratch_words(n) words between guards: GMP's quotient and
// remainder, zeros above the remainder, every guard intact.
bool dc_agrees(const words &u, const words &d)
{
    const std::size_t n = d.size(), qn = u.size() - n;
    guarded_words q = make_guarded(qn), w = make_guarded(u.size(), u), s = make_guarded(div_dc_scratch_words(n));
    div_normalised_divide_conquer(region(q), region(w), qn, d.data(), n, region(s));
    mpz_class zq, zr;
    mpz_fdiv_qr(zq.get_mpz_t(), zr.get_mpz_t(), to_mpz(u).get_mpz_t(), to_mpz(d).get_mpz_t());
    return to_mpz(q) == zq && to_mpz(w, n) == zr && to_mpz(w) == zr && guards_intact(q) && guards_intact(w) &&
           guards_intact(s);
}

// Divisor lengths around the crossover and around twice it; quotient
// lengths of one word, around the crossover, below, at and above the
// divisor's, and of several divisor lengths with an odd block at the top.
std::vector<std::size_t> dc_divisor_lengths()
{
    const std::size_t t = params_now().div_dc_threshold;
    std::set<std::size_t> s = {2, 3};
    for (std::size_t n : sizes_around({t, 2 * t - 1, 2 * t}))
        if (n >= 2)
            s.insert(n);
    return {s.begin(), s.end()};
}

std::vector<std::size_t> dc_quotient_lengths(std::size_t n)
{
    const std::size_t t = params_now().div_dc_threshold;
    std::set<std::size_t> s = {1, n - 1, n, n + 1, 2 * n, 3 * n + 1};
    for (std::size_t k : sizes_around({t}))
        s.insert(k);
    return {s.begin(), s.end()};
}

TEST(big_div_dc, in_place_with_its_scratch_against_gmp)
{
    // dividends of each kind with their top n words below d: a random top
    // word below d's, or k * d + e for e in {-1, 0, 1} (remainders d - 1, 0
    // and 1), or d * beta^qn - 1 (every quotient word all ones)
    std::mt19937_64 rng(50);
    for (std::size_t n : dc_divisor_lengths())
        for (std::size_t qn : dc_quotient_lengths(n))
            for (fill f : carrying_fills) {
                const words d = normalised_divisor(n, f, rng);
                words u = make_words(n + qn, f, rng);
                u[n + qn - 1] = static_cast<word_t>(d[n - 1] - 1);
                EXPECT_TRUE(dc_agrees(u, d)) << "n " << n << " qn " << qn;
                const mpz_class kd = to_mpz(make_words(qn, f, rng)) * to_mpz(d);
                for (int e = -1; e <= 1; ++e)
                    if (kd + e >= 0) {
                        EXPECT_TRUE(dc_agrees(from_mpz(kd + e, n + qn), d)) << "n " << n << " qn " << qn << " e " << e;
                    }
                EXPECT_TRUE(dc_agrees(from_mpz(to_mpz(d) * beta_power(qn) - 1, n + qn), d))
                    << "n " << n << " qn " << qn;
            }
}

TEST(big_div_dc, estimates_two_above_the_quotient)
{
    // One block of s < n quotient words: d's words below its top s all ones
    // (so d is dt * beta^(n-s) + beta^(n-s) - 1) and u = (q + 1) * d - 1,
    // whose top 2s words are (q + 1) * dt + q: for dt <= q < 2 dt their
    // quotient by dt is q + 2, two above, and for q = beta^s - 2 it is
    // beta^s, the block's top unit. Schoolbook steps see the same in their
    // three words (q below beta): one above.
    std::mt19937_64 rng(51);
    for (std::size_t n : dc_divisor_lengths())
        for (std::size_t s : {std::size_t{1}, n / 2, n - 1})
            for (fill f : carrying_fills) {
                if (s == 0)
                    continue;
                words d(n, word_ones);
                const words dt = normalised_divisor(s, f, rng);
                std::copy(dt.begin(), dt.end(), d.begin() + static_cast<std::ptrdiff_t>(n - s));
                const mpz_class zdt = to_mpz(dt);
                for (const mpz_class &q : {zdt, mpz_class(zdt + 1), mpz_class(2 * zdt - 1),
                                           mpz_class(beta_power(s) - 2), mpz_class(beta_power(s) - 3)}) {
                    if (q > beta_power(s) - 2)
                        continue;  // u would reach d * beta^s
                    const words u = from_mpz((q + 1) * to_mpz(d) - 1, n + s);
                    EXPECT_TRUE(dc_agrees(u, d)) << "n " << n << " s " << s;
                    EXPECT_TRUE(division_routes_agree(u, d)) << "n " << n << " s " << s;
                }
            }
}

// The words a long division step of div_big_schoolbook reads of the
// running remainder's top besides the dividend's next word: two, and at
// 32-bit words four too, where it steps by word pairs from four divisor
// words and two quotient words on.
std::vector<std::size_t> step_top_words()
{
    if (word_bits == 32)
        return {2, 4};
    return {2};
}

TEST(big_div_dc, long_division_steps_at_their_edges)
{
    // Divisors whose words below the top two are all ones and dividends
    // (k + 1) * d - 1: the last quotient word's three-word estimate is one
    // above (so is a pair step's, on limbs of two words); and dividends
    // whose running remainder's top words (two, or four for the pair steps)
    // equal d's, where the quotient is all ones without an estimate.
    // Divisors of three to five words and quotients of one to three meet
    // the pair steps' least lengths, an odd quotient an odd word step first.
    std::mt19937_64 rng(52);
    for (std::size_t n : {2u, 3u, 4u, 5u, 7u, 8u, 9u, 20u})
        for (std::size_t qn : {1u, 2u, 3u, 4u, 5u, 30u, 31u})
            for (fill f : carrying_fills) {
                words d(n, word_ones);
                d[n - 1] = static_cast<word_t>(rng() | top_bit);
                d[n - 2] = make_words(1, f, rng)[0];
                const mpz_class k = to_mpz(make_words(qn, f, rng));
                const words x = from_mpz((k + 1) * to_mpz(d) - 1, n + qn);
                EXPECT_TRUE(division_agrees(div_big_schoolbook, x, d)) << "n " << n << " qn " << qn;
                for (std::size_t top : step_top_words()) {
                    if (n <= top)
                        continue;  // top words equal to d's would be d
                    // the top n words d's top words, then below d's all-ones rest
                    words y = make_words(n + qn, f, rng);
                    std::copy(d.end() - static_cast<std::ptrdiff_t>(top), d.end(),
                              y.end() - static_cast<std::ptrdiff_t>(top));
                    y[qn] = 0;
                    EXPECT_TRUE(division_agrees(div_big_schoolbook, y, d))
                        << "n " << n << " qn " << qn << " top " << top;
                }
            }
}

TEST(big_div_dc, word_pairs_where_the_divisor_and_quotient_allow)
{
    // At 32-bit words the long division steps by word pairs from four
    // divisor words and two quotient words; at 64-bit words never. d is
    // normalised, so the dividend's copy has a zero top word and, from two
    // quotient words on, the top one comes by a comparison: qn - 1 are left.
    std::mt19937_64 rng(55);
    for (std::size_t n : {3u, 4u, 5u})
        for (std::size_t qn : {1u, 2u, 3u, 4u}) {
            words d = make_words(n, fill::random, rng);
            d[n - 1] |= top_bit;
            route_recorder taken;
            EXPECT_TRUE(division_agrees(div_big_schoolbook, make_words(n + qn - 1, fill::random, rng), d));
            EXPECT_EQ(std::string(route_name(taken.first())), route_name(route::div_schoolbook));
            const bool pairs = word_bits == 32 && n >= 4 && qn - 1 >= 2;
            EXPECT_EQ(taken[route::div_schoolbook_pairs], pairs ? 1u : 0u) << "n " << n << " qn " << qn;
        }
}

TEST(big_div_dc, copies_around_the_stack_words)
{
    // Every route normalises copies of dividend and divisor on the stack up
    // to div_stack_words words between them (the divisor's only when it is
    // shifted), in allocated memory above: both sides, shifted or not.
    std::mt19937_64 rng(54);
    for (std::size_t nm : {2u, 9u, 40u})
        for (word_t top : {word_t{1}, top_bit})
            for (std::size_t words_used : sizes_around({div_stack_words}))
                for (fill f : carrying_fills) {
                    const std::size_t shifted = top == top_bit ? 0 : nm;
                    if (words_used < 2 * nm + 1 + shifted)
                        continue;
                    const std::size_t nx = words_used - 1 - shifted;
                    words m = make_words(nm, f, rng);
                    m[nm - 1] = top == top_bit ? static_cast<word_t>(m[nm - 1] | top_bit) : top;
                    EXPECT_TRUE(division_routes_agree(make_words(nx, f, rng), m))
                        << "nm " << nm << " nx " << nx << " top " << top;
                }
}

TEST(big_div_dc, div_big_around_the_crossover)
{
    // div_big itself at divisor and quotient lengths around div_dc_threshold,
    // and every route beside it
    std::mt19937_64 rng(53);
    const std::size_t t = params_now().div_dc_threshold;
    for (std::size_t nm : sizes_around({t}))
        for (std::size_t qn : sizes_around({t, 4 * t}))
            for (fill f : carrying_fills) {
                words m = make_words(nm, f, rng);
                m[nm - 1] |= 1;
                EXPECT_TRUE(division_routes_agree(make_words(nm + qn - 1, f, rng), m)) << "nm " << nm << " qn " << qn;
            }
}

}  // namespace
