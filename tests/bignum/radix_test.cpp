// Digits to binary and powers of five at the lowered crossovers, where
// short inputs split at every level, against GMP.
#include "big_checks.h"
#include "big_words.h"
#include "bignum/radix.h"
#include "conversion_cases.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace bignum;
using namespace bignum::detail;

namespace {

using words = big_words;

// Digit counts around the word's p digits, the splits at powers of two of
// words and the largest words, in digits: p * 2^j + {-1, 0, 1}.
std::vector<std::size_t> digit_lengths()
{
    const std::size_t p = static_cast<std::size_t>(bignum::radix_digits);
    std::vector<std::size_t> lens = {0, 1, 2, p - 1, p, p + 1, 2 * p - 1, 2 * p, 2 * p + 1};
    for (std::size_t words_count = 2; words_count <= 256; words_count *= 2)
        for (std::size_t extra : {words_count * p - 1, words_count * p, words_count * p + 1,
                                  words_count * p + p / 2, (words_count + 1) * p})
            lens.push_back(extra);
    return lens;
}

TEST(big_radix, digits_against_gmp)
{
    std::mt19937_64 rng(20);
    for (std::size_t len : digit_lengths()) {
        const std::string random = random_digits(rng, len);
        std::string nines(len, '9'), one_then_zeros(len, '0');
        if (len > 0)
            one_then_zeros[0] = '1';
        EXPECT_TRUE(digits_agree(random)) << "length " << len;
        EXPECT_TRUE(digits_agree(nines)) << "length " << len;
        EXPECT_TRUE(digits_agree(one_then_zeros)) << "length " << len;
        // leading zeros: the value is that of a shorter string
        std::string leading = random;
        for (std::size_t i = 0; i < len / 2 + 1 && i < len; ++i)
            leading[i] = '0';
        EXPECT_TRUE(digits_agree(leading)) << "length " << len;
        EXPECT_TRUE(digits_agree(std::string(len, '0'))) << "length " << len;
    }
}

TEST(big_radix, digits_with_zero_runs)
{
    // whole base words of zeros inside and at the ends of the halves
    std::mt19937_64 rng(21);
    for (std::size_t len : digit_lengths()) {
        std::string s(len, '0');
        for (std::size_t i = 0; i < len; ++i)
            s[i] = (i / 7) % 3 == 0 ? static_cast<char>('0' + rng() % 10) : '0';
        EXPECT_TRUE(digits_agree(s)) << "length " << len;
    }
}

TEST(big_radix, digits_at_every_cut)
{
    // runs a word at a time of any length, from one word to all of them
    std::mt19937_64 rng(22);
    const std::size_t p = static_cast<std::size_t>(bignum::radix_digits);
    for (std::size_t len : digit_lengths()) {
        const std::string s = random_digits(rng, len);
        const std::size_t n = (len + p - 1) / p;
        for (std::size_t cut : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, n / 2 + 1,
                                std::max(n, std::size_t{1}), n + 1})
            EXPECT_TRUE(digits_agree(s, cut)) << "length " << len << " cut " << cut;
    }
}

TEST(big_radix, pow5_against_gmp)
{
    std::vector<std::uint64_t> exps;
    for (std::uint64_t e = 0; e <= 300; ++e)
        exps.push_back(e);
    for (std::uint64_t e : {511u, 512u, 513u, 1023u, 1024u, 4095u, 4097u, 10000u})
        exps.push_back(e);
    for (std::uint64_t e : exps) {
        EXPECT_TRUE(pow5_agrees(e)) << "e " << e;
    }
}

TEST(big_radix, word_bounds_hold)
{
    // the bounds hold 10^len - 1 and 5^e, and are not far above them
    for (std::size_t len : {1u, 19u, 100u, 1000u, 3000000u}) {
        const double bits = static_cast<double>(len) * 3.3219280948873623;
        EXPECT_GE(static_cast<double>(big_words_for_digits(len)) * bignum::word_bits, bits);
        EXPECT_LE(static_cast<double>(big_words_for_digits(len)) * bignum::word_bits,
                  bits + 4 * bignum::word_bits);
    }
    for (std::uint64_t e : {1u, 27u, 1000u, 3000000u}) {
        const double bits = static_cast<double>(e) * 2.321928094887362;
        EXPECT_GE(static_cast<double>(big_words_for_pow5(e)) * bignum::word_bits, bits);
        EXPECT_LE(static_cast<double>(big_words_for_pow5(e)) * bignum::word_bits,
                  bits + 4 * bignum::word_bits);
    }
}

}  // namespace
