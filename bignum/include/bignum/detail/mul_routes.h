// The routes of mul_big and sqr_big, each whatever the size: the plain
// schoolbook that defines the result, and the faster ones checked against
// it. The transforms are in ntt.h and fp_ntt.h, the vector schoolbook in
// vec_schoolbook.h, the Toom routes in toom.h.
#ifndef BIGNUM_DETAIL_MUL_ROUTES_H
#define BIGNUM_DETAIL_MUL_ROUTES_H

#include "bignum/word.h"

#include <cstddef>

namespace bignum::inline BIGNUM_WIDTH::detail {

// r[0, na + nb) = a[0, na) * b[0, nb) by schoolbook: the plain route the
// others are tested against. Row by row below mul_column_threshold words of
// the shorter operand, column by column from it; row by row at every size
// where the ADX kernels run. na, nb >= 1; r overlaps neither a nor b (a may
// be b).
void mul_big_schoolbook(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// The same product by schoolbook row by row (one pass over the longer
// operand per word of the shorter), whatever the size.
void mul_big_rows(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// The same product by schoolbook column by column (each word of the product
// summed in registers), whatever the size.
void mul_big_columns(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// The same product by one Karatsuba split at the top (mul_karatsuba or
// sqr_karatsuba in toom.h, its scratch allocated here); shapes it cannot
// split (the shorter operand at most half the longer) go by pieces through
// mul_big.
void mul_big_karatsuba(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// The same product by one Toom-3 split at the top (mul_toom33 in toom.h,
// its scratch allocated here); shapes too unbalanced for it go to
// mul_big_karatsuba.
void mul_big_toom3(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
