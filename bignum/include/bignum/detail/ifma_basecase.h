// Schoolbook products in 52-bit digits, eight lanes at a time by AVX-512
// IFMA's 52x52->104 lane products (vpmadd52luq / vpmadd52huq): the
// operands cut into digits, each column's low and high halves summed in
// 64-bit lanes without carries, the carries resolved in one pass that
// writes the words back. The digits are read from the words' bytes, so one
// kernel serves both widths. Only processors with AVX-512 F, BW and IFMA whose
// system saves the zmm state run it (ifma_routes(), dispatch.h).
#ifndef BIGNUM_DETAIL_IFMA_BASECASE_H
#define BIGNUM_DETAIL_IFMA_BASECASE_H

#include "bignum/word.h"

#include <cstddef>
#include <cstdint>

namespace bignum::inline BIGNUM_WIDTH::detail {

// Whether this build has the kernel (x86-64 only).
#if defined(__x86_64__)
inline constexpr bool ifma_basecase_exists = true;
#else
inline constexpr bool ifma_basecase_exists = false;
#endif

// The longest operand the kernel takes in one piece (its digits are on the
// stack): 8192 bits. A longer a goes by pieces of this length.
inline constexpr std::size_t ifma_max_words = 8192 / word_bits;

// The most digits of the shorter operand ifma_column_sums takes: the lane
// bound (ifma_basecase.cpp).
inline constexpr std::size_t ifma_max_digits = 4096;

// The zero digits ifma_column_sums reads on either side of y.
inline constexpr std::size_t ifma_margin = 16;

// lo[k] and hi[k], k in [0, round_up(nx + ny - 1, 16)): the sums over
// i + j = k of the low and of the high 52 bits of x[i] * y[j], each exact
// in 64 bits. x, y digits below 2^52, 1 <= min(nx, ny) <= ifma_max_digits;
// y[-ifma_margin, 0) and y[ny, ny + ifma_margin) are zero. ifma_routes().
void ifma_column_sums(std::uint64_t *lo, std::uint64_t *hi, const std::uint64_t *x, std::size_t nx,
                      const std::uint64_t *y, std::size_t ny);

// r[0, na + nb) = a[0, na) * b[0, nb), na >= nb >= 1, nb <= ifma_max_words,
// ifma_routes(); r overlaps neither a nor b (a may be b).
void ifma_mul(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// r[0, 2n) = a[0, n)^2, 1 <= n <= ifma_max_words, ifma_routes(): each
// cross product of digits once, doubled in the carry pass, and the
// diagonal's squares. r does not overlap a.
void ifma_sqr(word_t *r, const word_t *a, std::size_t n);

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
