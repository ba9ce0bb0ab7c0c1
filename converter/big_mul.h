// Multiplication of big naturals (arrays of big_word_t, least significant
// first): one plain schoolbook product that defines the result, and faster
// routes for larger sizes that are checked against it.
#ifndef RADIX_BIG_MUL_H
#define RADIX_BIG_MUL_H

#include "big_word.h"

#include <cstddef>

// r[0, na + nb) = a[0, na) * b[0, nb), na >= 1, nb >= 1; r overlaps neither
// a nor b. Picks the route by size.
void mul_big(big_word_t *r, const big_word_t *a, std::size_t na, const big_word_t *b, std::size_t nb);

// The same product by schoolbook: the plain route the others are tested
// against.
void mul_big_schoolbook(big_word_t *r, const big_word_t *a, std::size_t na, const big_word_t *b,
                        std::size_t nb);

#endif
