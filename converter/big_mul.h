// Multiplication of big naturals (arrays of big_word_t, least significant
// first): one plain schoolbook product that defines the result, and faster
// routes for larger sizes that are checked against it.
#ifndef RADIX_BIG_MUL_H
#define RADIX_BIG_MUL_H

#include "big_word.h"

#include <cstddef>

// The crossovers of mul_big and sqr_big, in words of the shorter operand,
// per word width. Measured with `build-mul-bench/bench/mul_bench 16 20 24 28
// 32 40 48 64 96 128 160 192 256 384 512 768 1024 1280 1536 2048` (and
// mul_bench_narrow), balanced random operands, medians of 7 samples of 5 ms;
// each value is where the route's column first stays below the one before.
#ifdef RADIX_LOWERED_THRESHOLDS
// Low enough that products of a few dozen words reach every route and
// recurse through several levels.
inline constexpr std::size_t mul_karatsuba_threshold = 3;
inline constexpr std::size_t mul_toom3_threshold = 9;
inline constexpr std::size_t mul_ntt_threshold = 24;
#else
// 64-bit: schoolbook 0.0008 ms = Karatsuba 0.0008 at 24 words, 0.0014 vs
// 0.0012 at 28. 32-bit: even up to 32, Karatsuba ahead from 40 (0.0012 vs
// 0.0013).
inline constexpr std::size_t mul_karatsuba_threshold = big_word_bits == 64 ? 24 : 40;
// Both widths: Toom-3 level with Karatsuba at 96-128 words, ahead from 192
// (64-bit 0.0263 vs 0.0272 ms, 32-bit 0.0176 vs 0.0193).
inline constexpr std::size_t mul_toom3_threshold = 192;
// The transform's time steps with the padded length (a power of two, or
// half of one and a short product of the low words); against Toom-3 from
// `mul_bench 512 640 768 896 1024 1152 1280 1408 1536 1792 2048`: 64-bit
// behind at 768 (0.26 vs 0.23 ms), level at 896, ahead from 1024 (0.27 vs
// 0.34) on; 32-bit behind at 768 (0.23 vs 0.16), ahead from 896 (0.18 vs
// 0.19) on.
inline constexpr std::size_t mul_ntt_threshold = big_word_bits == 64 ? 1000 : 900;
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
