// The limb width W, the one compile-time choice that tells the two converter
// builds apart. The build target defines RADIX_LIMB_BITS; everything else
// takes the width from here.
#ifndef RADIX_LIMB_H
#define RADIX_LIMB_H

#include <cstdint>
#include <type_traits>

#ifndef RADIX_LIMB_BITS
#error "RADIX_LIMB_BITS must be defined by the build target (32 or 16)"
#endif
static_assert(RADIX_LIMB_BITS == 32 || RADIX_LIMB_BITS == 16, "limbs are 32 or 16 bits wide");

inline constexpr int limb_bits = RADIX_LIMB_BITS;

using limb_t = std::conditional_t<limb_bits == 32, std::uint32_t, std::uint16_t>;

// Twice the limb width: the word of the sweep (dec_word.h), whose steps make
// two limbs at a time.
using wide_t = std::conditional_t<limb_bits == 32, std::uint64_t, std::uint32_t>;

static_assert(sizeof(limb_t) * 8 == limb_bits);
static_assert(sizeof(wide_t) == 2 * sizeof(limb_t));

#endif
