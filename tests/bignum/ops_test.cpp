// The linear operations against GMP, out of place and in place, into
// guarded regions; and alloc_big's exits when memory cannot be had.
#include "address_sanitizer.h"
#include "big_checks.h"
#include "big_words.h"
#include "bignum/ops.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <random>

using namespace bignum;
using namespace bignum::detail;

namespace {

using words = big_words;
using fill = word_fill;

constexpr fill all_fills[] = {fill::random, fill::ones, fill::zeros, fill::runs};

TEST(big_ops, add_sub_against_gmp)
{
    std::mt19937_64 rng(1);
    for (std::size_t na : {1u, 2u, 5u, 17u})
        for (std::size_t nb = 0; nb <= na; ++nb)
            for (fill fa : all_fills)
                for (fill fb : all_fills) {
                    const words a = make_words(na, fa, rng), b = make_words(nb, fb, rng);
                    EXPECT_TRUE(add_agrees(a, b)) << na << " + " << nb;
                    EXPECT_TRUE(sub_agrees(a, b)) << na << " - " << nb;
                }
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
