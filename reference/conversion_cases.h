// Random converter inputs for the differential tests, reproducible from a
// seed.
#ifndef BITEXACT_CONVERSION_CASES_H
#define BITEXACT_CONVERSION_CASES_H

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct conversion_case {
    std::string digits;
    std::int32_t nbits;
};

// The seed the differential tests use; failures name it.
inline constexpr std::uint64_t conversion_seed = 20260101;

// count cases mixing counts around the limb and group edges with random
// ones up to max_nbits, and digit strings of every kind that matters: short
// and long random ones, runs of nines, tiny values, trailing zeros, and
// fractions that end in binary (t * 5^j / 10^j with t odd), among them exact
// ties at the last bit and their neighbours one unit either side.
std::vector<conversion_case> random_conversion_cases(std::uint64_t seed, int count, std::int32_t max_nbits);

// len digit characters, each from one draw of rng taken mod 10, so that the
// same seed gives the same digits on every standard library.
std::string random_digits(std::mt19937_64 &rng, std::size_t len);

// The first k digits of the midpoint (2a + 1) / 2^(nbits+1) between two
// neighbours of nbits bits, a random, rounded down and moved by delta units
// in the last place (kept in (0, 10^k)): times 2^nbits its remainder lies
// within (|delta| + 1) * 2^nbits * 10^-k of one half.
std::string midpoint_digits(std::mt19937_64 &rng, std::int32_t nbits, std::int64_t k, int delta);

#endif
