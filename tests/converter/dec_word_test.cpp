// The packed words of the sweep for one limb width: the division by the
// word divisor, packing and unpacking in place, and a pass of sweeps, each
// against exact arithmetic. Built into each width's unit tests.
#include "conversion_cases.h"
#include "converter_records.h"
#include "dec_frac_part.h"
#include "dec_word.h"
#include "dec_word_part.h"
#include "word_div_cases.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr bignum::word_t d = dec_word_divisor;
constexpr bignum::word_t all_ones = static_cast<bignum::word_t>(~bignum::word_t{0});
constexpr int P = bignum::radix_digits;

// A record holding digits in storage of cap bytes (at least the digits),
// freed at the end.
struct digit_record {
    dec_frac_part dec;
    digit_record(const std::string &digits, std::size_t cap)
        : dec{static_cast<unsigned char *>(std::malloc(cap)), static_cast<std::int32_t>(digits.size()),
              static_cast<std::int32_t>(cap)}
    {
        if (dec.data == nullptr)
            std::abort();
        for (std::size_t i = 0; i < digits.size(); ++i)
            dec.data[i] = static_cast<unsigned char>(digits[i] - '0');
    }
    ~digit_record() { std::free(dec.data); }
    digit_record(const digit_record &) = delete;
    digit_record &operator=(const digit_record &) = delete;
};

std::string trimmed(std::string s)
{
    s.erase(s.find_last_not_of('0') + 1);
    return s;
}

// div_2by1 by the sweep's divisor and reciprocal on (u1, u0).
bool sweep_division_agrees(bignum::word_t u1, bignum::word_t u0)
{
    return div_2by1_agrees(u1, u0, dec_word_divisor, dec_word_recip);
}

TEST(DivDecWord, MatchesDoubleWordDivisionOnEdges)
{
    for (const bignum::word_t u1 : high_words_2by1(d))
        for (const bignum::word_t u0 : low_words_2by1(d))
            EXPECT_TRUE(sweep_division_agrees(u1, u0)) << "u1 " << u1 << " u0 " << u0;
    // The largest step: the digits B - 1 times 2^(2W) plus the largest
    // carry, on the words as scaled (for W = 32: u1 = 10^19 - 1, u0 = 2^64 - 1).
    const bignum::dword_t top = ((bignum::dword_t{bignum::radix_base - 1} << bignum::word_bits) + all_ones)
                                << dec_word_shift;
    EXPECT_TRUE(sweep_division_agrees(static_cast<bignum::word_t>(top >> bignum::word_bits),
                                      static_cast<bignum::word_t>(top)));
}

TEST(DivDecWord, MatchesDoubleWordDivisionOnRandomDividends)
{
    std::mt19937_64 rng(conversion_seed);
    for (int i = 0; i < 300000; ++i) {
        const auto u1 = static_cast<bignum::word_t>(rng() % d);
        const auto u0 = static_cast<bignum::word_t>(rng());
        EXPECT_TRUE(sweep_division_agrees(u1, u0)) << "u1 " << u1 << " u0 " << u0;
        // Remainders at the ends of their range, where the estimate's fixes
        // decide.
        for (const dividend_2by1 &u : edge_remainder_dividends_2by1(d, rng))
            EXPECT_TRUE(sweep_division_agrees(u.u1, u.u0)) << "u1 " << u.u1 << " u0 " << u.u0;
        if (HasFailure())
            return;
    }
}

TEST(DecWordPart, PackAndUnpackKeepTheDigits)
{
    std::mt19937_64 rng(conversion_seed);
    // Lengths on both sides of whole words; storage exactly as long as the
    // digits, down to shorter than one word (then the spare word holds it).
    for (std::size_t len = 0; len <= 4 * P + 2; ++len)
        for (const std::string &digits :
             {random_digits(rng, len), std::string(len, '9'), std::string(len, '0'),
              std::string(1, '0').append(random_digits(rng, len))}) {
            digit_record r(digits, digits.size() + (digits.empty() ? 1 : 0));
            bignum::word_t spare;
            const dec_word_part words = pack_dec_word_part(&r.dec, &spare);
            EXPECT_EQ(words.len, static_cast<std::int32_t>((digits.size() + P - 1) / P)) << digits;
            unpack_dec_word_part(&words, &r.dec);
            EXPECT_EQ(digits_of(r.dec), trimmed(digits)) << digits;
        }
}

// One pass over digits making bits bits, against the exact products:
// D * 2^k[0] gives the first integer part and leaves D * 2^k[0] mod 10^L,
// and so on.
void expect_pass(const std::string &digits, std::int64_t bits)
{
    digit_record r(digits, digits.size() + 16);
    bignum::word_t spare;
    dec_word_part words = pack_dec_word_part(&r.dec, &spare);
    const dec_sweep_words whole = mul2p_dec_word_part(&words, bits);
    unpack_dec_word_part(&words, &r.dec);

    mpz_class m(digits, 10), ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, digits.size());
    for (std::size_t j = 0; j < dec_sweeps; ++j) {
        const int k = dec_step_bits(bits, j);
        m <<= static_cast<mp_bitcnt_t>(k);
        const mpz_class want = m / ten;
        m %= ten;
        EXPECT_EQ(mpz_class(std::to_string(whole[j])), want) << digits << " bits " << bits << " step " << j;
    }
    std::string rest;
    if (m != 0) {
        rest = m.get_str(10);
        rest = trimmed(std::string(digits.size() - rest.size(), '0') + rest);
    }
    EXPECT_EQ(digits_of(r.dec), rest) << digits << " bits " << bits;
    EXPECT_TRUE(words.len == 0 || r.dec.len > (words.len - 1) * P) << "trailing zero words trimmed";
}

TEST(DecWordPart, PassMatchesExactProducts)
{
    std::mt19937_64 rng(conversion_seed);
    const std::int64_t step = bignum::word_bits;
    const std::int64_t pass = static_cast<std::int64_t>(dec_sweeps) * step;
    // Whole passes, and the partial and empty steps that the last pass and
    // a single step make.
    std::vector<std::int64_t> bit_counts{pass, pass + 1, 1000000};
    for (const std::int64_t k : {std::int64_t{1}, std::int64_t{limb_bits - 1}, std::int64_t{limb_bits},
                                 std::int64_t{limb_bits + 1}, step - 1, step})
        for (const std::int64_t before : {std::int64_t{0}, step, pass - step})
            bit_counts.push_back(before + k);
    // From one word to well past the sweeps' lag, so that the start and end
    // of a pass overlap and separate; and lengths around whole words.
    for (std::size_t words = 1; words <= dec_sweeps + 3; ++words)
        for (const std::size_t len : {words * P - 1, words * P, words * P + 1})
            for (const std::int64_t bits : bit_counts) {
                std::string digits = random_digits(rng, len);
                digits.back() = '7';
                expect_pass(digits, bits);
                expect_pass(std::string(len, '9'), bits);
                // Ends in binary within the pass: 5^j digits fall to zero.
                expect_pass("5", bits);
            }
}

}  // namespace
