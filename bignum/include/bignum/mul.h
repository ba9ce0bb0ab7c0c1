// Multiplication of big naturals (arrays of word_t, least significant
// first). Each picks its route by size and processor (detail/mul_routes.h);
// all give the schoolbook product's result.
#ifndef BIGNUM_MUL_H
#define BIGNUM_MUL_H

#include "bignum/word.h"

#include <cstddef>

namespace bignum::inline BIGNUM_WIDTH {

// r[0, na + nb) = a[0, na) * b[0, nb), na >= 1, nb >= 1, in any balance; r
// overlaps neither a nor b (a may be b).
void mul_big(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// r[0, 2n) = a[0, n)^2, n >= 1; r does not overlap a. Squares where that
// is cheaper (one transform instead of two, shared evaluations).
void sqr_big(word_t *r, const word_t *a, std::size_t n);

// r[0, n) = a[0, na) * b[0, nb) mod (beta^n - 1), beta = 2^word_bits;
// n even, n >= 2, 1 <= na, nb <= n; zero may come as beta^n - 1. By the
// residues modulo beta^(n/2) - 1 and beta^(n/2) + 1, each from one product
// of about n/2 words. r overlaps neither a nor b.
void mul_big_wrap(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, std::size_t n);

}  // namespace bignum::inline BIGNUM_WIDTH

#endif
