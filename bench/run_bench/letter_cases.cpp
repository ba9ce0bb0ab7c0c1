/*
 * Holds a constant table of nine converter inputs with their bounds and hands it out as a view.
 * The bit counts run from 64 to 10^7 and the digits from one to 2*10^7, so the cases cover few
 * digits with many bits as well as the reverse.
 */
#include "letter_cases.h"

#include <array>

namespace {

// The seed hangs on the letter, not on the place in the table, so moving a case keeps its digits:
// 'b' gives 0x5eed0062.
constexpr std::uint64_t seed_of(char letter)
{
    return 0x5eed0000u + static_cast<unsigned char>(letter);
}

// A bound left out stays 0, which means none. A digit left out stays 0 and asks for random digits,
// so those cases name a seed; a and i repeat a fixed digit and need none.
const std::array<converter_case, 9> cases{{
    {.input = {.name = "a", .nbits = 10000000, .ndigits = 1, .digit = '1'},
     .what = "N = 10^7, the one digit 1: every bit from a single digit",
     .wide_vs_ref = 0.5,
     .narrow_vs_ref = 0.5},
    {.input = {.name = "b", .nbits = 10000000, .ndigits = 21, .seed = seed_of('b')},
     .what = "N = 10^7, 21 random digits",
     .wide_vs_ref = 0.5,
     .narrow_vs_ref = 0.5},
    {.input = {.name = "c", .nbits = 1000000, .ndigits = 1001, .seed = seed_of('c')},
     .what = "N = 10^6, 1001 random digits",
     .wide_vs_ref = 1},
    {.input = {.name = "d", .nbits = 100000, .ndigits = 100001, .seed = seed_of('d')},
     .what = "N = 10^5, 100001 random digits",
     .wide_vs_ref = 1,
     .narrow_vs_wide = 4},
    {.input = {.name = "e", .nbits = 10000000, .ndigits = 10001, .seed = seed_of('e')},
     .what = "N = 10^7, 10001 random digits",
     .wide_vs_ref = 1.5,
     .narrow_vs_wide = 4},
    {.input = {.name = "f", .nbits = 64, .ndigits = 31, .seed = seed_of('f')},
     .what = "N = 64, 31 random digits: a typical small call, start-up",
     .at_floor = true},
    {.input = {.name = "g", .nbits = 10000000, .ndigits = 100000, .seed = seed_of('g')},
     .what = "N = 10^7, 10^5 random digits",
     .wide_vs_ref = 1.5,
     .narrow_vs_wide = 4},
    {.input = {.name = "h", .nbits = 1000000, .ndigits = 1000000, .seed = seed_of('h')},
     .what = "N = 10^6, 10^6 random digits",
     .wide_vs_ref = 1,
     .narrow_vs_wide = 4},
    {.input = {.name = "i", .nbits = 10000000, .ndigits = 20000000, .digit = '3'},
     .what = "N = 10^7, 2*10^7 digits 3",
     .wide_vs_ref = 1},
}};

}  // namespace

// The span points into the constant array above, which lives as long as the program, so callers
// may keep it.
std::span<const converter_case> letter_cases()
{
    return cases;
}
