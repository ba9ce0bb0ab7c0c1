// Hostile standard input for every program: tens of megabytes of digits,
// binary noise and NUL bytes, input cut off at any byte, and the largest
// count with fractions that never end.
#include "conversion_cases.h"
#include "filter_reference.h"
#include "oracle.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <sys/wait.h>

namespace {

const std::string converters[] = {RADIXWIDE_PATH, RADIXNARROW_PATH};
const std::string nibblepack = NIBBLEPACK_PATH;

constexpr std::size_t mib = std::size_t{1} << 20;

// What a converter must do with an input: abort with nothing written, or
// print the line and exit 0.
struct outcome {
    bool aborts;
    std::string line;
};

const outcome aborts{true, ""};

outcome prints(const std::string &digits, std::int32_t nbits)
{
    return {false, oracle_conversion(digits, nbits).line};
}

void expect_outcome(const std::string &input, const outcome &want)
{
    for (const std::string &program : converters) {
        const run_result r = run_piped({program}, input);
        if (want.aborts) {
            EXPECT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGABRT)
                << program << " on " << shown(input) << ": status " << r.status;
            EXPECT_EQ(r.out, "") << program << " on " << shown(input);
        } else {
            EXPECT_TRUE(r.out == want.line + "\n") << program << " on " << shown(input);
            EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0)
                << program << " on " << shown(input) << ": status " << r.status;
        }
    }
}

// Bytes of every value; the first one is given, so that a caller can make
// sure the noise does not continue a run of digits before it.
std::string noise(std::mt19937_64 &rng, std::size_t len, char first)
{
    std::uniform_int_distribution<int> any_byte(0, 255);
    std::string s(len, first);
    for (std::size_t i = 1; i < len; ++i)
        s[i] = static_cast<char>(any_byte(rng));
    return s;
}

TEST(HostileConverterInput, TensOfMegabytes)
{
    std::mt19937_64 rng(6001);
    const std::string digits = random_digits(rng, 10 * mib);
    const struct {
        std::string input;
        outcome want;
    } cases[] = {
        {"33 1" + noise(rng, 24 * mib, '\0'), prints("1", 33)},
        {std::string(24 * mib, ' ') + "33\n1", prints("1", 33)},
        {std::string(24 * mib, '\0') + "33 1", aborts},  // NUL is no white space
        {"33" + std::string(24 * mib, '\0'), prints("", 33)},
        {"100 " + digits + noise(rng, mib, '\0'), prints(digits, 100)},
        {"+" + std::string(24 * mib, '0') + "7 5", prints("5", 7)},
        {"-" + std::string(24 * mib, '0') + "1 5", aborts},
        {std::string(24 * mib, '9') + " 5", aborts},
    };
    for (const auto &c : cases)
        expect_outcome(c.input, c.want);
}

// A valid count and digits with noise after them, which is never read; and
// noise from the first byte, which is no count.
TEST(HostileConverterInput, Noise)
{
    std::mt19937_64 rng(6002);
    std::uniform_int_distribution<std::int32_t> count(1, 5000);
    std::uniform_int_distribution<std::size_t> digit_count(0, 300), noise_len(1, 64 * 1024);
    std::uniform_int_distribution<int> any_byte(0, 255);
    auto byte_that = [&](auto wanted) {
        for (;;)
            if (const auto c = static_cast<char>(any_byte(rng)); wanted(static_cast<unsigned char>(c)))
                return c;
    };
    for (int round = 0; round < 40; ++round) {
        const std::int32_t nbits = count(rng);
        const std::string digits = random_digits(rng, digit_count(rng));
        const char after = byte_that([](unsigned char c) { return c < '0' || c > '9'; });
        expect_outcome(std::to_string(nbits) + " " + digits + noise(rng, noise_len(rng), after),
                       prints(digits, nbits));
        const char first = byte_that([](unsigned char c) {
            return (c < '0' || c > '9') && c != '+' && c != '-' && c != ' ' && (c < '\t' || c > '\r');
        });
        expect_outcome(noise(rng, noise_len(rng), first), aborts);
        if (HasFailure())
            FAIL() << "stopped at round " << round;
    }
}

// Every prefix of one input: cut before the count, inside it, between it
// and the digits, and inside the digits. The counts run up to the largest,
// and every fraction of these digits goes on for ever in binary.
TEST(HostileConverterInput, CutAtEveryByte)
{
    const std::string count = "+10000000", gap = " \t", digits = "31415926535897932384";
    const std::string input = count + gap + digits;
    for (std::size_t len = 0; len <= input.size(); ++len) {
        const std::string cut = input.substr(0, len);
        const std::string count_part = cut.substr(0, count.size());
        if (count_part.size() < 2) {
            expect_outcome(cut, aborts);  // nothing, or a sign alone
            continue;
        }
        const std::string digits_part =
            len > count.size() + gap.size() ? cut.substr(count.size() + gap.size()) : "";
        expect_outcome(cut, prints(digits_part, std::stoi(count_part)));
    }
}

TEST(HostileConverterInput, LargestCountWithFractionsThatNeverEnd)
{
    std::mt19937_64 rng(6003);
    for (const std::string &digits :
         {std::string("1"), std::string("7"), random_digits(rng, 1000), std::string(500, '0') + "3"})
        expect_outcome("10000000 " + digits, prints(digits, 10000000));
}

TEST(HostileFilterInput, TensOfMegabytesOfNoiseNulAndDigits)
{
    std::mt19937_64 rng(6004);
    const std::string inputs[] = {noise(rng, 24 * mib, '#'), std::string(24 * mib, '\0'),
                                  random_digits(rng, 24 * mib)};
    for (const std::string &in : inputs) {
        const run_result r = run_piped({nibblepack}, in);
        EXPECT_TRUE(r.out == reference_filter(in)) << shown(in);
        EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0)
            << shown(in) << ": status " << r.status;
    }
}

}  // namespace
