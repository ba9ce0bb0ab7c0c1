// Multiplication of big naturals (arrays of big_word_t, least significant
// first): one plain schoolbook product that defines the result, and faster
// routes for larger sizes that are checked against it.
#ifndef RADIX_BIG_MUL_H
#define RADIX_BIG_MUL_H

#include "big_word.h"

#include <cstddef>

// The crossovers of mul_big and sqr_big, in words of the shorter operand.
// Measured with bench/mul_bench (build-mul-bench/bench/mul_bench), balanced
// random operands, medians of many repetitions; see each value.
#ifdef RADIX_LOWERED_THRESHOLDS
// Low enough that products of a few dozen words reach every route and
// recurse through several levels.
inline constexpr std::size_t mul_karatsuba_threshold = 3;
inline constexpr std::size_t mul_toom3_threshold = 9;
inline constexpr std::size_t mul_ntt_threshold = 24;
#else
inline constexpr std::size_t mul_karatsuba_threshold = 24;
inline constexpr std::size_t mul_toom3_threshold = 96;
inline constexpr std::size_t mul_ntt_threshold = 1500;
#endif

// r[0, na + nb) = a[0, na) * b[0, nb), na >= 1, nb >= 1, in any balance; r
// overlaps neither a nor b (a may be b). Picks the route by size.
void mul_big(big_word_t *r, const big_word_t *a, std::size_t na, const big_word_t *b, std::size_t nb);

// r[0, 2n) = a[0, n)^2, n >= 1; r does not overlap a. Squares where that
// is cheaper (one transform instead of two, shared evaluations).
void sqr_big(big_word_t *r, const big_word_t *a, std::size_t n);

// The same product by schoolbook: the plain route the others are tested
// against.
void mul_big_schoolbook(big_word_t *r, const big_word_t *a, std::size_t na, const big_word_t *b,
                        std::size_t nb);

// The same product by one Karatsuba split at the top (the parts multiplied
// by mul_big); shapes it cannot split (the shorter operand at most half the
// longer) go by pieces through mul_big.
void mul_big_karatsuba(big_word_t *r, const big_word_t *a, std::size_t na, const big_word_t *b,
                       std::size_t nb);

// The same product by one Toom-3 split at the top (evaluation at 0, 1, -1,
// 2, infinity; parts by mul_big); shapes too unbalanced for it go to
// mul_big_karatsuba.
void mul_big_toom3(big_word_t *r, const big_word_t *a, std::size_t na, const big_word_t *b, std::size_t nb);

// The same product by number-theoretic transform; sizes beyond the
// transform's reach go to mul_big_toom3.
void mul_big_ntt(big_word_t *r, const big_word_t *a, std::size_t na, const big_word_t *b, std::size_t nb);

#endif
