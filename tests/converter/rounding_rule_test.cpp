// The programs' road on inputs longer than nbits + 1 digits: the digits
// read by read_rounding_digits (the first nbits + 1 and a sticky digit),
// normalized and converted by convert_dec_frac_part, against the exact
// model on all the digits. The inputs sit where the cut matters: rounding
// points (2k + 1) / 2^(nbits+1), written out they have exactly nbits + 1
// digits, with tails that are absent, zero or nonzero near and far; their
// neighbours one unit of digit nbits + 1 away; runs of nines and zeros
// across that digit. Built against each width's plain core and the one
// with lowered crossovers, where these sizes take every route.
#include "bin_frac_part.h"
#include "convert_dec_frac_part.h"
#include "converter_records.h"
#include "dec_frac_part.h"
#include "expect_oracle_line.h"
#include "oracle.h"
#include "read_rounding_digits.h"
#include "text_stream.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// The line of the road for nbits and the digits, followed by a newline.
std::string road_line(const std::string &digits, std::int32_t nbits)
{
    text_stream in(digits + "\n");
    records r;
    read_rounding_digits(in.get(), &r.dec, nbits);
    normalize_dec_frac_part(&r.dec);
    return line_of(r.bin, convert_dec_frac_part(&r.bin, &r.dec, nbits));
}

bool road_agrees(const std::string &digits, std::int32_t nbits)
{
    return expect_oracle_line(road_line(digits, nbits), digits, nbits);
}

// v in (0, 10^places) as exactly places digits.
std::string digits_of_value(const mpz_class &v, std::int32_t places)
{
    const std::string s = v.get_str(10);
    return std::string(static_cast<std::size_t>(places) - s.size(), '0') + s;
}

// The point (2k + 1) / 2^(nbits+1) as its nbits + 1 digits, moved by delta
// units in the last of them; k in [0, 2^nbits).
std::string point_digits(const mpz_class &k, std::int32_t nbits, int delta)
{
    mpz_class five;
    mpz_ui_pow_ui(five.get_mpz_t(), 5, static_cast<unsigned long>(nbits) + 1);
    return digits_of_value((2 * k + 1) * five + delta, nbits + 1);
}

// k for nbits: the lowest and highest, an even and an odd one at random
// (the tie rounds down and up).
std::vector<mpz_class> point_indices(std::mt19937_64 &rng, std::int32_t nbits)
{
    mpz_class top = 1;
    top <<= static_cast<mp_bitcnt_t>(nbits);
    mpz_class k = 0;
    for (std::int32_t b = 0; b < nbits; b += 32)
        k = (k << 32) + static_cast<unsigned long>(rng() & 0xffffffff);
    k %= top;
    const mpz_class even = k - k % 2;  // even + 1 < top, as top is even
    return {0, top - 1, even, even + 1};
}

const std::int32_t counts[] = {1,  2,  3,  4,   5,   7,   8,   15,  16,  17,  31,   32,   33,
                               63, 64, 65, 100, 127, 128, 129, 255, 256, 257, 1000, 2049, 5000};

// The tails after nbits + 1 digits: none, zeros, a nonzero digit at
// nbits + 2, at nbits + 3 and far out, and nines.
std::vector<std::string> tails(std::int32_t nbits)
{
    const std::string far(static_cast<std::size_t>(3 * nbits + 70), '0');
    return {"", "0", "000", "1", "9", "01", "05", far + "1", far, far + "2" + far, std::string(50, '9')};
}

TEST(RoundingDigits, PointsAndTheirNeighboursWithEveryTail)
{
    std::mt19937_64 rng(20260119);
    for (const std::int32_t nbits : counts)
        for (const mpz_class &k : point_indices(rng, nbits))
            for (int delta = -1; delta <= 1; ++delta) {
                const std::string head = point_digits(k, nbits, delta);
                for (const std::string &tail : tails(nbits))
                    if (!road_agrees(head + tail, nbits))
                        return;
            }
}

// Runs of nines and of zeros from before digit nbits + 1 to past it, after
// a random lead, ending in every kind of tail.
TEST(RoundingDigits, RunsAcrossTheLastDigitKept)
{
    std::mt19937_64 rng(20260120);
    for (const std::int32_t nbits : counts)
        for (const char fill : {'9', '0'})
            for (const std::int32_t lead : {0, 1, nbits / 2, nbits - 2, nbits, nbits + 1})
                for (const std::int32_t run : {1, 2, 3, 10, nbits + 5}) {
                    if (lead < 0)
                        continue;
                    std::string digits;
                    for (std::int32_t i = 0; i < lead; ++i)
                        digits += static_cast<char>('0' + rng() % 10);
                    digits += std::string(static_cast<std::size_t>(run), fill);
                    for (const char *tail : {"", "1", "5", "9", "04"})
                        if (!road_agrees(digits + tail, nbits))
                            return;
                }
}

// All of the first nbits + 1 digits zero: the value is below one unit of
// the last place kept, and a tail must not make it look larger.
TEST(RoundingDigits, ZerosToTheLastDigitKept)
{
    for (const std::int32_t nbits : counts) {
        const std::string zeros(static_cast<std::size_t>(nbits) + 1, '0');
        for (const std::string &tail : tails(nbits))
            if (!road_agrees(zeros + tail, nbits))
                return;
        // A 9 in the last place kept, and nines after it.
        if (!road_agrees(zeros.substr(1) + "9" + "9999", nbits))
            return;
    }
}

}  // namespace
