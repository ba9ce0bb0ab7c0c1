// Schoolbook products of 32-bit words four at a time (AVX2's 32x32->64
// lane products), the columns' sums kept in 64-bit lanes with their carries
// deferred to one pass at the end of each block of columns. Only processors
// with AVX2 run it (vector_routes(), dispatch.h); the 64-bit words have no such
// product in AVX2, so it exists for 32-bit words only.
#ifndef BIGNUM_DETAIL_VEC_SCHOOLBOOK_H
#define BIGNUM_DETAIL_VEC_SCHOOLBOOK_H

#include "bignum/word.h"

#include <cstddef>

namespace bignum::inline BIGNUM_WIDTH::detail {

// Whether the vector schoolbook exists for this word width.
inline constexpr bool vec_schoolbook_exists = word_bits == 32;

// The longest shorter operand it takes: its words are spread on the stack.
inline constexpr std::size_t vec_schoolbook_max_words = 384;

// r[0, na + nb) = a[0, na) * b[0, nb), na >= nb >= 1, nb <=
// vec_schoolbook_max_words, vec_schoolbook_exists, vector_unit(); r
// overlaps neither a nor b (a may be b).
void vec_schoolbook_mul(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// r[0, 2n) = a[0, n)^2, 1 <= n <= vec_schoolbook_max_words, as for
// vec_schoolbook_mul: each product below the diagonal once, doubled, and
// the diagonal's squares. r does not overlap a.
void vec_schoolbook_sqr(word_t *r, const word_t *a, std::size_t n);

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
