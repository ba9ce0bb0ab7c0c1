// Multiplication of big naturals (arrays of big_word_t, least significant
// first): one plain schoolbook product that defines the result, and faster
// routes for larger sizes that are checked against it.
#ifndef RADIX_BIG_MUL_H
#define RADIX_BIG_MUL_H

#include "big_word.h"

#include <cstddef>

// The crossovers of mul_big and sqr_big, in words of the shorter operand,
// per word width. Measured with build-mul-bench/bench/mul_bench (64-bit
// words) and mul_bench_narrow (32-bit) on the sizes given, balanced random
// operands, medians of 7 samples of 5 ms each; each value is where the
// route's column stays below the one before it. The machine is shared, so
// single entries vary by some 10%.
#ifdef RADIX_LOWERED_THRESHOLDS
// Low enough that products of a few dozen words reach every route and
// recurse through several levels.
inline constexpr std::size_t mul_karatsuba_threshold = 3;
inline constexpr std::size_t mul_toom3_threshold = 9;
inline constexpr std::size_t mul_ntt_threshold = 24;
inline constexpr std::size_t sqr_ntt_threshold = 20;
#else
// `mul_bench 24 32 40 48 56 64 72 80 96`: 64-bit schoolbook level with
// Karatsuba up to 48 words (0.0021 ms both), behind from 56 (0.0028 vs
// 0.0026); 32-bit (mul_bench_narrow) ahead at 48 (0.0013 vs 0.0014),
// behind from 56 (0.0018 vs 0.0017).
inline constexpr std::size_t mul_karatsuba_threshold = big_word_bits == 64 ? 48 : 56;
// `mul_bench 48 64 96 128 160 192 256 320 384 512`: 64-bit Toom-3 level
// with Karatsuba at 192 and 256 words (0.0322 ms both), ahead from 320
// (0.0441 vs 0.0473); 32-bit level up to 320, ahead from 384 (0.0437 vs
// 0.0457).
inline constexpr std::size_t mul_toom3_threshold = big_word_bits == 64 ? 256 : 320;
// The transform's time steps with the padded length (a power of two, or
// half of one and a short product of the low words); against Toom-3 from
// `mul_bench 640 768 896 1024 1152 1280 1536 1664 1792 1920 2048`: 64-bit
// level at 1024 and 1152 words (0.265 vs 0.267 ms), behind at 1280 and 1536
// (0.58 vs 0.51), ahead from 1664 (0.558 vs 0.588) on; 32-bit level at 896,
// ahead from 1024 (0.177 vs 0.202) on.
inline constexpr std::size_t mul_ntt_threshold = big_word_bits == 64 ? 1600 : 1000;
// Squares by transform against squares by Toom-3, sqr_big's column of
// mul_bench 384..2560 built once with each route forced: 64-bit ahead at
// 512 (0.097 vs 0.104 ms), level at 640, behind at 768 (0.197 vs 0.188),
// ahead from 896 (0.201 vs 0.228) on; 32-bit level at 1024, behind at 1280
// and 1536 (0.404 vs 0.367), ahead from 1792 (0.408 vs 0.471) on.
inline constexpr std::size_t sqr_ntt_threshold = big_word_bits == 64 ? 800 : 1700;
#endif

// r[0, na + nb) = a[0, na) * b[0, nb), na >= 1, nb >= 1, in any balance; r
// overlaps neither a nor b (a may be b). Picks the route by size.
void mul_big(big_word_t *r, const big_word_t *a, std::size_t na, const big_word_t *b, std::size_t nb);

// r[0, 2n) = a[0, n)^2, n >= 1; r does not overlap a. Squares where that
// is cheaper (one transform instead of two, shared evaluations).
void sqr_big(big_word_t *r, const big_word_t *a, std::size_t n);

// r[0, n) = a[0, na) * b[0, nb) mod (beta^n - 1), beta = 2^big_word_bits;
// n even, n >= 2, 1 <= na, nb <= n; zero may come as beta^n - 1. By the
// residues modulo beta^(n/2) - 1 and beta^(n/2) + 1, each from one product
// of about n/2 words: about two thirds of a full n-word product's time where
// Karatsuba or Toom-3 multiply. r overlaps neither a nor b.
void mul_big_wrap(big_word_t *r, const big_word_t *a, std::size_t na, const big_word_t *b, std::size_t nb,
                  std::size_t n);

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
