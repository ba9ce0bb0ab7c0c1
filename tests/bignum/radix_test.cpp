#include "big_words.h"
#include "bignum/radix.h"
#include "conversion_cases.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace bignum;

namespace {

using words = big_words;

// Converts the digit text s with big_from_digits and checks it against
// mpz_set_str, the returned length too.
void expect_digits(const std::string &s)
{
    std::vector<unsigned char> digits(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        digits[i] = static_cast<unsigned char>(s[i] - '0');
    words d(big_words_for_digits(s.size()));
    const std::size_t n = big_from_digits(d.data(), digits.data(), digits.size());
    mpz_class expected;
    if (!s.empty())
        expected.set_str(s, 10);
    ASSERT_EQ(to_mpz(d.data(), n), expected) << "length " << s.size();
    ASSERT_TRUE(n == 0 || d[n - 1] != 0) << "length " << s.size();
    ASSERT_EQ(n, (mpz_sizeinbase(expected.get_mpz_t(), 2) + bignum::word_bits - 1) / bignum::word_bits *
                     (expected != 0))
        << "length " << s.size();
}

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
        expect_digits(random);
        expect_digits(nines);
        expect_digits(one_then_zeros);
        // leading zeros: the value is that of a shorter string
        std::string leading = random;
        for (std::size_t i = 0; i < len / 2 + 1 && i < len; ++i)
            leading[i] = '0';
        expect_digits(leading);
        expect_digits(std::string(len, '0'));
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
        expect_digits(s);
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
        words p(big_words_for_pow5(e));
        const std::size_t n = pow5_big(p.data(), e);
        mpz_class expected;
        mpz_ui_pow_ui(expected.get_mpz_t(), 5, e);
        ASSERT_EQ(to_mpz(p.data(), n), expected) << "e " << e;
        ASSERT_NE(p[n - 1], 0u) << "e " << e;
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
