// The limb width W, half the word of the arithmetic library the converter
// links: the library's build target chooses the word, and with it the limbs
// (64-bit words and 32-bit limbs in radixwide, 32 and 16 in radixnarrow).
#ifndef RADIX_LIMB_H
#define RADIX_LIMB_H

#include "bignum/word.h"

#include <cstdint>
#include <type_traits>

inline constexpr int limb_bits = bignum::word_bits / 2;

using limb_t = std::conditional_t<limb_bits == 32, std::uint32_t, std::uint16_t>;

static_assert(sizeof(limb_t) * 8 == limb_bits);

#endif
