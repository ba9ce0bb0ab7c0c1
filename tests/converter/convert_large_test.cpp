// convert_dec_frac_part at the programs' crossovers on inputs large enough
// for the binary route and the head, against dectobin and the GMP model;
// the library's route log shows that the binary route ran.
#include "address_sanitizer.h"
#include "big_checks.h"
#include "bin_frac_part.h"
#include "conversion_cases.h"
#include "convert_dec_frac_part.h"
#include "converter_records.h"
#include "dec_frac_part.h"
#include "dectobin.h"
#include "oracle.h"
#include "write_bin_frac_part.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// Sanitized builds run about ten times slower: there the inputs shrink.
constexpr std::int32_t scale = under_address_sanitizer ? 10 : 1;

// The line of convert on a fresh record of digits.
template <class Convert>
std::string line_by(Convert convert, const std::string &digits, std::int32_t nbits)
{
    dec_frac_part dec = record_of(digits);
    bin_frac_part bin{};
    const int carry = convert(&bin, &dec, nbits);
    std::string line = line_of(bin, carry);
    std::free(dec.data);
    std::free(bin.data);
    return line;
}

TEST(ConvertLarge, MatchesDectobinAndOracle)
{
    std::mt19937_64 rng(conversion_seed + 20);
    const std::int32_t n6 = 1000000 / scale;
    const std::int32_t n5 = 100000 / scale;
    const std::int64_t k5 = convert_head_digits(n5);
    const struct {
        std::string digits;
        std::int32_t nbits;
    } cases[] = {
        {random_digits(rng, n6 / 10), n6},                                     // all digits decide
        {random_digits(rng, 3 * n5), 2 * n5},                                  // the head decides
        {std::string(static_cast<std::size_t>(n5), '3'), 3 * n5 + 1},          // one digit repeated
        {std::string(static_cast<std::size_t>(n5), '9'), n5 * 3 + 31},         // rounds up and out
        {midpoint_digits(rng, n5, k5, 0) + std::string(1000, '0') + "7", n5},  // the head cannot decide
        {midpoint_digits(rng, n5, k5, 0) + "1", n5},
    };
    using bignum::detail::route;
    for (const auto &c : cases) {
        const std::string want = oracle_conversion(c.digits, c.nbits).line;
        EXPECT_EQ(line_by(dectobin, c.digits, c.nbits), want)
            << "nbits " << c.nbits << ", " << c.digits.size() << " digits";
        route_recorder taken;
        EXPECT_EQ(line_by(convert_dec_frac_part, c.digits, c.nbits), want)
            << "nbits " << c.nbits << ", " << c.digits.size() << " digits";
        // the binary route: the digits made one integer, which a division
        // by a power of five takes
        EXPECT_GT(taken[route::digits_words] + taken[route::digits_split], 0u) << "nbits " << c.nbits << ", " << c.digits.size() << " digits";
        EXPECT_GT(taken[route::div_schoolbook] + taken[route::div_blocks_mul] + taken[route::div_blocks_ntt] +
                      taken[route::div_blocks_fp_ntt],
                  0u)
            << "nbits " << c.nbits << ", " << c.digits.size() << " digits";
    }
}

}  // namespace
