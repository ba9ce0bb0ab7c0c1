// The word of the arithmetic: 64 bits with 128-bit products, or 32 bits with
// 64-bit products, as the build target sets BIGNUM_WORD_BITS. Big naturals
// are arrays of these words, least significant first.
#ifndef BIGNUM_WORD_H
#define BIGNUM_WORD_H

#include <cstdint>
#include <type_traits>

#ifndef BIGNUM_WORD_BITS
#error "BIGNUM_WORD_BITS must be defined by the build target (64 or 32)"
#endif
static_assert(BIGNUM_WORD_BITS == 64 || BIGNUM_WORD_BITS == 32, "words are 64 or 32 bits wide");

// Everything that depends on the width lives in the inline namespace
// bignum::w64 or bignum::w32, so that one program may link both widths.
#define BIGNUM_WIDTH_NAME_(bits) w##bits
#define BIGNUM_WIDTH_NAME(bits) BIGNUM_WIDTH_NAME_(bits)
#define BIGNUM_WIDTH BIGNUM_WIDTH_NAME(BIGNUM_WORD_BITS)

namespace bignum::inline BIGNUM_WIDTH {

__extension__ typedef unsigned __int128 uint128_t;

inline constexpr int word_bits = BIGNUM_WORD_BITS;

using word_t = std::conditional_t<word_bits == 64, std::uint64_t, std::uint32_t>;

// Two words side by side, for the double-word products and dividends.
using dword_t = std::conditional_t<word_bits == 64, uint128_t, std::uint64_t>;

static_assert(sizeof(word_t) * 8 == word_bits);
static_assert(sizeof(dword_t) == 2 * sizeof(word_t));

}  // namespace bignum::inline BIGNUM_WIDTH

#endif
