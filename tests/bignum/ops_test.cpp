// The linear operations against GMP, out of place and in place, into
// guarded regions; the bit queries, the cut and the read of a word from
// any bit, the comparison of two lengths and the allocating ones at the
// word ends; and alloc_big's exits when memory cannot be had.
#include "address_sanitizer.h"
#include "big_checks.h"
#include "big_words.h"
#include "bignum/detail/dispatch.h"
#include "bignum/ops.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

using namespace bignum;
using namespace bignum::detail;

namespace {

using words = big_words;
using fill = word_fill;

// Lengths on both sides of where the ADX pass takes over, on the twins
// the processor chose, then on the portable ones.
TEST(big_ops, add_sub_against_gmp)
{
    std::mt19937_64 rng(1);
    for (bool portable : {false, true}) {
        kernels_force_portable(portable);
        for (std::size_t na : {1u, 2u, 5u, 17u, 45u})
            for (std::size_t nb = 0; nb <= na; ++nb)
                for (fill fa : all_fills)
                    for (fill fb : all_fills) {
                        const words a = make_words(na, fa, rng), b = make_words(nb, fb, rng);
                        EXPECT_TRUE(add_agrees(a, b)) << portable << " " << na << " + " << nb;
                        EXPECT_TRUE(sub_agrees(a, b)) << portable << " " << na << " - " << nb;
                    }
    }
    kernels_force_portable(false);
}

TEST(big_ops, word_ops_against_gmp)
{
    std::mt19937_64 rng(2);
    const bignum::word_t ws[] = {0, 1, 2, word_ones, static_cast<bignum::word_t>(rng())};
    for (std::size_t n : {0u, 1u, 3u, 9u})
        for (fill f : all_fills)
            for (bignum::word_t w : ws) {
                const words a = make_words(n, f, rng);
                EXPECT_TRUE(word_ops_agree(a, w, make_words(n, fill::random, rng))) << n << " words, " << w;
            }
}

TEST(big_ops, shifts_against_gmp)
{
    std::mt19937_64 rng(3);
    for (std::size_t n : {0u, 1u, 2u, 7u})
        for (fill f : all_fills)
            for (int s : {0, 1, 13, bignum::word_bits - 1})
                EXPECT_TRUE(shifts_agree(make_words(n, f, rng), s)) << n << " words by " << s;
}

TEST(big_ops, cmp_and_len)
{
    const words a = {5, word_ones, 0, 0}, b = {6, word_ones, 0, 0}, c = {5, 0, 1, 0};
    EXPECT_EQ(cmp_big(a.data(), a.data(), 4), 0);
    EXPECT_EQ(cmp_big(a.data(), b.data(), 4), -1);
    EXPECT_EQ(cmp_big(b.data(), a.data(), 4), 1);
    EXPECT_EQ(cmp_big(a.data(), c.data(), 4), -1);
    EXPECT_EQ(cmp_big(a.data(), c.data(), 0), 0);
    EXPECT_EQ(len_big(a.data(), 4), 2u);
    EXPECT_EQ(len_big(c.data(), 4), 3u);
    const words z(3, 0);
    EXPECT_EQ(len_big(z.data(), 3), 0u);
    // pairs that differ in one word only, at each position, of every kind
    std::mt19937_64 rng(4);
    for (std::size_t n : {1u, 2u, 5u})
        for (fill f : all_fills)
            for (std::size_t i = 0; i < n; ++i) {
                const words x = make_words(n, f, rng);
                words y = x;
                y[i] = static_cast<bignum::word_t>(y[i] + 1);
                EXPECT_TRUE(compare_agrees(x, y) && compare_agrees(y, x) && compare_agrees(x, x))
                    << n << " words, " << i;
            }
    bignum::word_t *p = alloc_big(0);
    EXPECT_NE(p, nullptr);
    free_big(p);
    free_big(nullptr);
}

// The bit positions around each word end of n words, and 0 and one far
// past the top: where a word index or an in-word shift could be off by one.
std::vector<std::uint64_t> bits_around_word_ends(std::size_t n)
{
    std::vector<std::uint64_t> bits = {0, 1, std::uint64_t{1} << 40};
    for (std::uint64_t k = 1; k <= n + 1; ++k)
        for (std::uint64_t i : {k * bignum::word_bits - 1, k * bignum::word_bits, k * bignum::word_bits + 1})
            bits.push_back(i);
    return bits;
}

// n words of kind f, and n words with a single bit set, at each position
// around the word ends.
std::vector<words> bit_operands(std::size_t n, std::mt19937_64 &rng)
{
    std::vector<words> ops;
    for (fill f : all_fills)
        ops.push_back(make_words(n, f, rng));
    for (std::uint64_t i : bits_around_word_ends(n))
        if (i < n * bignum::word_bits) {
            words a(n, 0);
            a[i / bignum::word_bits] = bignum::word_t{1} << (i % bignum::word_bits);
            ops.push_back(a);
        }
    return ops;
}

TEST(big_ops, bit_queries_against_gmp)
{
    std::mt19937_64 rng(5);
    for (std::size_t n : {0u, 1u, 2u, 5u})
        for (const words &a : bit_operands(n, rng)) {
            const mpz_class za = to_mpz(a);
            // GMP's lowest set bit, or its largest bit count when none is
            const mp_bitcnt_t lowest = mpz_scan1(za.get_mpz_t(), 0);
            for (std::uint64_t i : bits_around_word_ends(n)) {
                const auto bi = static_cast<mp_bitcnt_t>(i);
                EXPECT_EQ(bit_big(a.data(), n, i), mpz_tstbit(za.get_mpz_t(), bi) != 0)
                    << n << " words, bit " << i;
                EXPECT_EQ(any_bit_below_big(a.data(), n, i), lowest < bi) << n << " words, below " << i;
            }
        }
}

TEST(big_ops, cmp_any_against_gmp)
{
    std::mt19937_64 rng(6);
    // values of 0 to 3 words, each with 0 to 2 top zero words more; pairs
    // of one value and ones that differ in one word
    for (std::size_t n : {0u, 1u, 3u})
        for (fill f : all_fills) {
            const words x = make_words(n, f, rng);
            std::vector<words> others = {x, make_words(n, fill::random, rng), make_words(n + 1, f, rng), {}};
            for (std::size_t i = 0; i < n; ++i) {
                words y = x;
                y[i] = static_cast<bignum::word_t>(y[i] + 1);
                others.push_back(y);
            }
            for (std::size_t pa : {0u, 1u, 2u})
                for (const words &y : others)
                    for (std::size_t pb : {0u, 2u}) {
                        words a = x, b = y;
                        a.resize(x.size() + pa, 0);
                        b.resize(y.size() + pb, 0);
                        const int want = sgn(to_mpz(x) - to_mpz(y));
                        EXPECT_EQ(cmp_any_big(a.data(), a.size(), b.data(), b.size()), want)
                            << a.size() << " and " << b.size() << " words";
                        EXPECT_EQ(cmp_any_big(b.data(), b.size(), a.data(), a.size()), -want)
                            << b.size() << " and " << a.size() << " words";
                    }
            // one array at two lengths: its top zero words do not count
            words a = x;
            a.resize(n + 2, 0);
            EXPECT_EQ(cmp_any_big(a.data(), n, a.data(), n + 2), 0) << n << " words";
        }
}

TEST(big_ops, alloc_zero_and_alloc_shl_against_gmp)
{
    for (std::size_t n : {0u, 1u, 7u}) {
        bignum::word_t *z = alloc_zero_big(n);
        EXPECT_NE(z, nullptr);
        EXPECT_EQ(len_big(z, n), 0u) << n << " words";
        free_big(z);
    }
    std::mt19937_64 rng(7);
    for (std::size_t na : {0u, 1u, 3u})
        for (fill f : all_fills)
            for (std::uint64_t bits : bits_around_word_ends(3))
                if (bits < 8 * bignum::word_bits) {
                    const words a = make_words(na, f, rng), before = a;
                    std::size_t n = 0;
                    bignum::word_t *r = alloc_shl_big(a.data(), na, bits, &n);
                    EXPECT_EQ(n, bits / bignum::word_bits + na + 1) << na << " words by " << bits;
                    EXPECT_EQ(to_mpz(r, n), to_mpz(a) << static_cast<mp_bitcnt_t>(bits))
                        << na << " words by " << bits;
                    EXPECT_EQ(a, before);
                    free_big(r);
                }
}

TEST(big_ops, cut_low_bits_and_bits_at_against_gmp)
{
    // operands of every kind and single bits around the word ends, cut and
    // read from each position around the word ends, below bit 0 (read) and
    // far past the top
    std::mt19937_64 rng(8);
    const mpz_class word_end = beta_power(1);
    for (std::size_t n : {0u, 1u, 2u, 5u})
        for (const words &a : bit_operands(n, rng)) {
            const mpz_class za = to_mpz(a);
            for (std::uint64_t bits : bits_around_word_ends(n)) {
                const auto b = static_cast<mp_bitcnt_t>(bits);
                guarded_words r = make_guarded(n), ri = make_guarded(n, a);
                cut_low_bits_big(region(r), a.data(), n, bits);
                cut_low_bits_big(region(ri), region(ri), n, bits);
                EXPECT_TRUE(to_mpz(r) == za >> b && to_mpz(ri) == to_mpz(r) && guards_intact(r) &&
                            guards_intact(ri))
                    << n << " words cut by " << bits;
                EXPECT_EQ(mpz_class(bits_at_big(a.data(), n, static_cast<std::int64_t>(bits))), (za >> b) % word_end)
                    << n << " words from bit " << bits;
            }
            for (int below : {1, 2, bignum::word_bits / 2, bignum::word_bits - 1})
                EXPECT_EQ(mpz_class(bits_at_big(a.data(), n, -below)), (za << static_cast<mp_bitcnt_t>(below)) % word_end)
                    << n << " words from bit -" << below;
        }
}

// A coverage build (the coverage preset) writes its counts at exit, which a
// death test's child never reaches: it writes them as abort signals it.
// Other builds lack the runtime's function, and the child only dies.
extern "C" int __llvm_profile_write_file(void) __attribute__((weak));

void write_counts_and_die(int sig)
{
    if (__llvm_profile_write_file != nullptr)
        __llvm_profile_write_file();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Every allocation of the library goes through alloc_big, so these are its
// two exits when memory cannot be had: a size whose bytes overflow, and a
// malloc that fails.
TEST(big_ops_death_test, alloc_big_aborts_on_a_size_beyond_the_address_space)
{
    EXPECT_EXIT(
        {
            std::signal(SIGABRT, write_counts_and_die);
            alloc_big(SIZE_MAX);
        },
        testing::KilledBySignal(SIGABRT), "");
}

// Asserted in debug builds (the sanitized suite) only.
TEST(big_ops_death_test, bits_at_asserts_its_start)
{
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are off in this build";
#endif
    const words a = {1, 2};
    EXPECT_DEATH(bits_at_big(a.data(), a.size(), -bignum::word_bits), "");
}

TEST(big_ops_death_test, alloc_big_aborts_when_malloc_fails)
{
    if (under_address_sanitizer)
        GTEST_SKIP() << "the address sanitizer's allocator reports the failure itself";
    EXPECT_EXIT(
        {
            std::signal(SIGABRT, write_counts_and_die);
            alloc_big(SIZE_MAX / sizeof(bignum::word_t));
        },
        testing::KilledBySignal(SIGABRT), "");
}

}  // namespace
