// Multiplication of big naturals (arrays of word_t, least significant
// first): one plain schoolbook product that defines the result, and faster
// routes for larger sizes that are checked against it.
#ifndef BIGNUM_MUL_H
#define BIGNUM_MUL_H

#include "bignum/params.h"
#include "bignum/word.h"

#include <cstddef>

namespace bignum {

// r[0, na + nb) = a[0, na) * b[0, nb), na >= 1, nb >= 1, in any balance; r
// overlaps neither a nor b (a may be b). Picks the route by size.
void mul_big(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// r[0, 2n) = a[0, n)^2, n >= 1; r does not overlap a. Squares where that
// is cheaper (one transform instead of two, shared evaluations).
void sqr_big(word_t *r, const word_t *a, std::size_t n);

// r[0, n) = a[0, na) * b[0, nb) mod (beta^n - 1), beta = 2^word_bits;
// n even, n >= 2, 1 <= na, nb <= n; zero may come as beta^n - 1. By the
// residues modulo beta^(n/2) - 1 and beta^(n/2) + 1, each from one product
// of about n/2 words: about two thirds of a full n-word product's time where
// Karatsuba or Toom-3 multiply. r overlaps neither a nor b.
void mul_big_wrap(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, std::size_t n);

// The same product by schoolbook: the plain route the others are tested
// against. Row by row below mul_column_threshold words of the shorter
// operand, column by column from it.
void mul_big_schoolbook(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// The same product by schoolbook row by row (one pass over the longer
// operand per word of the shorter), whatever the size.
void mul_big_rows(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// The same product by schoolbook column by column (each word of the product
// summed in registers), whatever the size.
void mul_big_columns(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// The same product by one Karatsuba split at the top (the parts multiplied
// by mul_big); shapes it cannot split (the shorter operand at most half the
// longer) go by pieces through mul_big.
void mul_big_karatsuba(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// The same product by one Toom-3 split at the top (evaluation at 0, 1, -1,
// 2, infinity; parts by mul_big); shapes too unbalanced for it go to
// mul_big_karatsuba.
void mul_big_toom3(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// The same product by number-theoretic transform; sizes beyond the
// transform's reach go to mul_big_toom3.
void mul_big_ntt(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// The same product by the transform in doubles where mul_big_vector_route()
// holds and the transform reaches, else by mul_big_ntt.
void mul_big_fp_ntt(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// Whether mul_big and sqr_big take the vector routes (the transform in
// doubles above their thresholds, and at 32-bit words the vector schoolbook
// below Karatsuba's): the processor has AVX2 and FMA and the scalar routes
// are not forced.
bool mul_big_vector_route();

// Forces the scalar routes (scalar true), as on a processor without AVX2
// and FMA, or lets the processor decide again (false, the default); for the
// tests. No product may run on another thread meanwhile.
void mul_big_force_scalar(bool scalar);

}  // namespace bignum

#endif
