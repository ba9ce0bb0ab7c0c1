// convert_dec_frac_part and its binary route against the GMP model: the
// head and its second conversion, on inputs made to land near one half, and
// random inputs. Built against each width's core with lowered crossovers,
// where small inputs take every route, and against the plain core, where
// the head keeps the programs' count of digits.
#include "big_words.h"
#include "bignum/ops.h"
#include "bin_frac_part.h"
#include "conversion_cases.h"
#include "convert_dec_frac_part.h"
#include "converter_records.h"
#include "dec_frac_part.h"
#include "expect_oracle_line.h"
#include "oracle.h"
#include "write_bin_frac_part.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// g of the table in force.
std::size_t g()
{
    return static_cast<std::size_t>(convert_decide_digits());
}

// The line convert_dec_frac_part gives for digits (normalized first), from
// a record in storage of exactly its length, for the sanitizer to guard.
std::string converted_line(const std::string &digits, std::int32_t nbits)
{
    dec_frac_part dec = record_of(digits);
    bin_frac_part bin{};
    const int carry = convert_dec_frac_part(&bin, &dec, nbits);
    std::string line = line_of(bin, carry);
    EXPECT_EQ(carry, line.starts_with("1 ") ? 1 : 0);
    std::free(dec.data);
    std::free(bin.data);
    return line;
}

// Compares with the model; returns whether they agree.
bool agrees_with_oracle(const std::string &digits, std::int32_t nbits)
{
    return expect_oracle_line(converted_line(digits, nbits), digits, nbits);
}

// Tails after the first k digits: nonzero at k+1 only, k+2 only, k+g only,
// at a last digit well past k only, all nines, and none.
std::vector<std::string> tails(std::int64_t k)
{
    const auto far = static_cast<std::size_t>(k) + 40;
    return {"1",
            "9",
            "01",
            "5",
            std::string(g() - 1, '0') + "1",
            std::string(g() - 1, '0') + "7",
            std::string(far, '0') + "3",
            std::string(far, '9'),
            "11",
            ""};
}

const std::int32_t head_counts[] = {1,  2,  3,  4,  5,  7,   15,  16,  17,  31,  32,  33,  47,   48,
                                    49, 63, 64, 65, 96, 127, 128, 129, 200, 255, 256, 257, 1000, 2049};

TEST(ConvertHead, NearOneHalfWithEveryTail)
{
    std::mt19937_64 rng(conversion_seed + 10);
    int near = 0;
    for (const std::int32_t nbits : head_counts) {
        const std::int64_t k = convert_head_digits(nbits);
        for (int delta = -3; delta <= 3; ++delta) {
            const std::string head = midpoint_digits(rng, nbits, k, delta);
            // The head as the conversion forms it lands near one half when
            // delta is 0: the case that must be converted again.
            const std::string rem = oracle_conversion(head + "1", nbits).remainder;
            const std::string first = (rem + std::string(g(), '0')).substr(0, g());
            std::string half(g(), '0');
            std::string below(g(), '9');
            half[0] = '5';
            below[0] = '4';
            if (first == half || first == below)
                ++near;
            else
                EXPECT_NE(delta, 0) << "nbits " << nbits << ": the head's remainder " << rem;
            for (const std::string &tail : tails(k))
                if (!agrees_with_oracle(head + tail, nbits))
                    return;
        }
    }
    std::printf("%d of the heads near one half\n", near);
}

// For nbits + 1 <= k the midpoint itself fits the head: an exact tie that a
// tail of any kind breaks upwards.
TEST(ConvertHead, ExactTieInTheHead)
{
    std::mt19937_64 rng(conversion_seed + 11);
    for (std::int32_t nbits = 1; nbits + 1 <= convert_head_digits(nbits); ++nbits) {
        const std::int64_t k = convert_head_digits(nbits);
        for (int i = 0; i < 8; ++i) {
            const std::string head = midpoint_digits(rng, nbits, k, 0);
            for (const std::string &tail : tails(k))
                if (!agrees_with_oracle(head + tail, nbits))
                    return;
        }
    }
}

// Runs of nines and ones and quarters: 0.2499...9, 0.74999..., 0.0111...
// around the head's end, for the smallest counts, whose half-way points are
// short decimals.
TEST(ConvertHead, RunsAroundTheHeadEnd)
{
    for (const std::int32_t nbits : {1, 2, 3, 4, 8, 33}) {
        const std::int64_t k = convert_head_digits(nbits);
        for (const char *lead : {"24", "74", "124", "375", "0", "49", "5", "1"})
            for (const char fill : {'9', '1', '0'})
                for (const std::int64_t run : {k - 3, k - 1, k, k + 1, k + 2, 3 * k})
                    for (const char *end : {"", "1", "5", "9"}) {
                        const std::string digits =
                            std::string(lead) +
                            std::string(static_cast<std::size_t>(std::max<std::int64_t>(run, 0)), fill) + end;
                        if (!agrees_with_oracle(digits, nbits))
                            return;
                    }
    }
}

// Random digits a little shorter to much longer than the head, at random
// counts and at the limb and group edges.
TEST(ConvertRoute, RandomDigitsAroundTheHeadLength)
{
    std::mt19937_64 rng(conversion_seed + 12);
    for (int i = 0; i < 3000; ++i) {
        const std::int32_t nbits = i % 3 == 0 ? head_counts[rng() % std::size(head_counts)]
                                              : static_cast<std::int32_t>(1 + rng() % 700);
        const std::int64_t k = convert_head_digits(nbits);
        const std::int64_t len =
            k - 3 + static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(2 * k + 6));
        std::string digits;
        for (std::int64_t j = 0; j < len; ++j)
            digits += static_cast<char>('0' + rng() % 10);
        if (!agrees_with_oracle(digits, nbits))
            return;
    }
}

// Whether the remainder 0.r1r2... (the model's digits) lies within 10^-g of
// one half: r1...rg is 5 * 10^(g-1), or one less with more digits after.
bool remainder_near_half(const std::string &rem)
{
    const std::string first = (rem + std::string(g(), '0')).substr(0, g());
    std::string half(g(), '0');
    std::string below(g(), '9');
    half[0] = '5';
    below[0] = '4';
    return first == half || (first == below && rem.size() > g());
}

// The head's offset as the model has it: with D the digits' integer, P
// their count and q = floor(D * 2^nbits / 10^P), rho * 2^(nbits+1) =
// 2 D * 2^nbits - (2q + 1) * 10^P.
mpz_class offset_times_two_pow(const std::string &digits, std::int32_t nbits)
{
    const mpz_class d(digits, 10);
    mpz_class ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(digits.size()));
    const mpz_class x = d << static_cast<mp_bitcnt_t>(nbits);
    const mpz_class q = x / ten;
    return 2 * x - (2 * q + 1) * ten;
}

// convert_binary alone, on the digits and on the digits with a digit 1
// after them, against the model; its near flag against the model's
// remainder: set whenever that is near one half, and exactly then when
// nbits is at least the digit count; with the digit 1 and at most
// nbits + 1 digits, its offset when near against the model's.
void expect_binary_agrees(std::string digits, std::int32_t nbits)
{
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    std::vector<unsigned char> values(digits.size() + 1);
    for (std::size_t i = 0; i < digits.size(); ++i)
        values[i] = static_cast<unsigned char>(digits[i] - '0');
    const auto len = static_cast<std::int32_t>(digits.size());
    for (const bool sticky : {false, true}) {
        if (!sticky && digits.empty())
            continue;
        const std::string all = sticky ? digits + "1" : digits;
        const oracle_result want = oracle_conversion(all, nbits);
        bin_frac_part bin{};
        bool near = false;
        head_offset offset{};
        const bool with_offset = sticky && all.size() <= static_cast<std::size_t>(nbits) + 1;
        const int carry =
            convert_binary(&bin, values.data(), len, sticky, nbits, &near, with_offset ? &offset : nullptr);
        if (with_offset && near) {
            mpz_class got = to_mpz(offset.mag, offset.len)
                            << static_cast<mp_bitcnt_t>(static_cast<std::uint64_t>(nbits) + 1 - offset.shift);
            if (offset.sign < 0)
                got = -got;
            EXPECT_EQ(got, offset_times_two_pow(all, nbits)) << "nbits " << nbits << ", digits " << all;
            bignum::free_big(offset.mag);
        }
        EXPECT_EQ(line_of(bin, carry), want.line) << "nbits " << nbits << ", digits " << all;
        EXPECT_EQ(carry, want.line.starts_with("1 ") ? 1 : 0);
        const bool want_near = remainder_near_half(want.remainder);
        if (static_cast<std::size_t>(nbits) >= all.size()) {
            EXPECT_EQ(near, want_near)
                << "nbits " << nbits << ", digits " << all << ", remainder " << want.remainder;
        } else if (want_near) {
            EXPECT_TRUE(near) << "nbits " << nbits << ", digits " << all << ", remainder " << want.remainder;
        }
        std::free(bin.data);
    }
}

TEST(ConvertBinary, MatchesOracleOnRandomCases)
{
    std::printf("seed %llu\n", static_cast<unsigned long long>(conversion_seed + 14));
    for (const conversion_case &c : random_conversion_cases(conversion_seed + 14, 4000, 1500)) {
        expect_binary_agrees(c.digits, c.nbits);
        if (testing::Test::HasFailure())
            return;
    }
}

// Whether the midpoint's k digits moved by delta, with a digit 1 after
// them, leave a remainder within 10^-g of one half by construction: they
// lie within (|delta| + 1) 10^-k + 10^-(k+1) of the midpoint, so the
// remainder within 2^nbits (10 (|delta| + 1) + 1) 10^-(k+1) of one half.
bool lands_near_half(std::int32_t nbits, std::int64_t k, int delta)
{
    if (k + 1 < static_cast<std::int64_t>(g()))
        return false;
    mpz_class reach;
    mpz_ui_pow_ui(reach.get_mpz_t(), 10, static_cast<unsigned long>(k + 1 - static_cast<std::int64_t>(g())));
    const mpz_class spread = mpz_class(10 * (std::abs(delta) + 1) + 1) << static_cast<mp_bitcnt_t>(nbits);
    return spread < reach;
}

// Remainders made to land near one half (see midpoint_digits), the digit
// count on both sides of nbits: every case whose construction puts the
// sticky remainder near one half has it there, and every count has such a
// case, which expect_binary_agrees then sees convert_binary flag.
TEST(ConvertBinary, NearOneHalf)
{
    std::mt19937_64 rng(conversion_seed + 15);
    for (const std::int32_t nbits : head_counts) {
        int near = 0;
        for (const std::int64_t k : {std::int64_t{1}, std::int64_t{nbits / 2 + 1}, convert_head_digits(nbits),
                                     std::int64_t{nbits} + 5})
            for (int delta = -3; delta <= 3; ++delta) {
                const std::string digits = midpoint_digits(rng, nbits, k, delta);
                const bool is_near = remainder_near_half(oracle_conversion(digits + "1", nbits).remainder);
                near += is_near ? 1 : 0;
                if (lands_near_half(nbits, k, delta)) {
                    EXPECT_TRUE(is_near) << "nbits " << nbits << ", k " << k << ", delta " << delta;
                }
                expect_binary_agrees(digits, nbits);
                if (testing::Test::HasFailure())
                    return;
            }
        EXPECT_GT(near, 0) << "nbits " << nbits << ": no sticky case near one half";
    }
}

TEST(ConvertRoute, MatchesOracleOnRandomCases)
{
    std::printf("seed %llu\n", static_cast<unsigned long long>(conversion_seed + 13));
    for (const conversion_case &c : random_conversion_cases(conversion_seed + 13, 6000, 1500))
        if (!agrees_with_oracle(c.digits, c.nbits))
            return;
}

}  // namespace
