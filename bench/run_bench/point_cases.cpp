#include "point_cases.h"

#include <array>

namespace {

// The head the converters try first at N bits: K = floor(0.30103 N) + 20
// digits, as convert_head_digits counts them.
constexpr std::int64_t head_digits(std::int32_t nbits)
{
    return std::int64_t{nbits} * 30103 / 100000 + 20;
}

// L digits at N bits that begin with the first `lead` of a rounding point,
// then zeros and `last` (none when L = lead).
converter_input at_point(const char* name, std::int32_t nbits, std::int64_t lead, std::int64_t ndigits,
                         char last, std::uint64_t seed)
{
    return {
        .name = name, .nbits = nbits, .ndigits = ndigits, .digit = last, .seed = seed, .point_digits = lead};
}

const std::array<converter_case, 3> cases{{
    {.input = at_point("far", 60000, 60001, 100000000, '3', 0x5eed1900u),
     .what = "N = 6*10^4, a rounding point and a digit 3 at place 10^8: the time to read 10^8 digits",
     .wide_vs_ref = 0.1,
     .narrow_vs_ref = 0.1},
    {.input = at_point("next", 10000000, 10000001, 10000002, '1', 0x5eed1901u),
     .what = "N = 10^7, a rounding point and a digit 1 at place N + 2: all N + 2 digits decide",
     .wide_vs_ref = 1,
     .narrow_vs_ref = 1.5},
    {.input = at_point("head", 8000000, head_digits(8000000) + 5, head_digits(8000000) + 5, 0, 0x5eed1902u),
     .what = "N = 8*10^6, the first K + 5 digits of a rounding point: a head that does not decide",
     .wide_vs_ref = 1.5,
     .narrow_vs_ref = 1.5,
     .against_twin = true},
}};

}  // namespace

std::span<const converter_case> point_cases()
{
    return cases;
}
