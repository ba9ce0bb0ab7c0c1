// Division of big naturals (arrays of big_word_t, least significant first):
// a plain long division that defines the result, and a route for large
// sizes that multiplies by a reciprocal of the divisor, checked exactly.
#ifndef RADIX_BIG_DIV_H
#define RADIX_BIG_DIV_H

#include "big_word.h"

#include <cstddef>

#ifdef RADIX_LOWERED_THRESHOLDS
// Low enough that a few words reach every path of the fast route.
inline constexpr std::size_t div_big_threshold = 2;
inline constexpr std::size_t div_big_long_threshold = 2;
inline constexpr std::size_t recip_big_threshold = 2;
// Divisors from 6 words take the transform blocks: 6 is the least whose
// check length (8) leaves the estimate's shorter length blocks of two words.
inline constexpr std::size_t div_transform_threshold = 6;
// Quotients from twice the divisor's length take them, so that the tests'
// shapes reach both block routes.
inline constexpr std::size_t div_transform_blocks = 2;
#else
// Quotient and divisor both at least this many words take the reciprocal
// route; so do divisors of at least div_big_long_threshold words by
// quotients 32 times as long, where the reciprocal is paid once for many
// blocks. Measured with a throwaway timing of div_big_reciprocal against
// div_big_schoolbook (random words, best of 100), the reciprocal's time
// over the long division's, 64-bit (32-bit) words: quotient as long as the
// divisor 1.15 (1.18) at 96 words, 0.99 (0.97) at 128, 0.92 at 160; twice
// as long 0.88 (0.87) at 128; 32 times as long 1.03 at 40 words, 0.95
// (0.97) at 48, 0.89 (0.86) at 64; 400 times 1.00 at 36, 0.86 (0.92) at 48.
inline constexpr std::size_t div_big_threshold = 128;
inline constexpr std::size_t div_big_long_threshold = 48;
// Reciprocals of at most this many words come from one long division, longer
// ones from a Newton step on a reciprocal of half the length. Measured with
// bench/div_bench (one long division against recip_big_newton): the Newton
// step's time over the division's is 1.03 to 1.08 at 40 and 48 words, 0.95
// at 64, 0.81 at 128 with 64-bit words; 0.94 at 64 with 32-bit words.
inline constexpr std::size_t recip_big_threshold = 56;
// Divisors of at least this many words take the reciprocal route's products
// by transforms of the reciprocal and the divisor made once, the check
// modulo beta^nc - 1. Measured with a throwaway timing of div_big_reciprocal
// with each block route forced (quotients of 10^7 bits, random words, best
// of 5): the transforms' time over the plain blocks' is 1.15 at 700 words,
// 1.03 at 900, 1.00 at 1024 and 1030, 0.88 at 1300, 0.58 at 3600 with
// 64-bit words; 1.19 at 600, 1.01 at 700, 0.95 at 800, 0.89 at 900, 0.59 at
// 1300 with 32-bit words; below at every size tried above (up to 12000).
inline constexpr std::size_t div_transform_threshold = big_word_bits == 64 ? 1100 : 760;
// ... and quotients at least this many times the divisor's length, so that
// the transforms, some 10 nc words for nc = bit_ceil(n + 1), stay small
// beside the dividend. Peak resident memory of radixwide on N = 10^7 bits
// with the transforms at every ratio, against the GMP reference's plus the
// digits, against the plain route's: 2 * 10^5 digits (ratio 22) 5.48 MB,
// 5.80, 5.59; 2.5 * 10^5 (ratio 17) 6.42 MB, 5.91, 5.76; N = 3.32 * 10^6 by
// 10^6 digits (ratio 1.4) 10.1 MB, 8.5, 7.5.
inline constexpr std::size_t div_transform_blocks = 24;
#endif

// q[0, nx - nm + 1) = floor(x / m), r[0, nm) = x mod m; nx >= nm >= 1,
// m[nm - 1] != 0; q and r overlap neither x nor m nor each other. Picks the
// route by size.
void div_big(big_word_t *q, big_word_t *r, const big_word_t *x, std::size_t nx, const big_word_t *m,
             std::size_t nm);

// The same by a reciprocal of the divisor's top words, in blocks of at most
// nm - 1 quotient words, each estimate checked exactly; nm >= 2. The route
// div_big takes for large sizes, whatever the size.
void div_big_reciprocal(big_word_t *q, big_word_t *r, const big_word_t *x, std::size_t nx,
                        const big_word_t *m, std::size_t nm);

// The same by long division: the plain route the others are checked against.
void div_big_schoolbook(big_word_t *q, big_word_t *r, const big_word_t *x, std::size_t nx,
                        const big_word_t *m, std::size_t nm);

// v[0, h + 1) = floor(beta^(2h) / t) or one less, beta = 2^big_word_bits;
// h >= 1, t[h - 1] has its top bit set; v overlaps nothing.
void recip_big(big_word_t *v, const big_word_t *t, std::size_t h);

// The same by one Newton step from recip_big of t's top h / 2 + 1 words;
// h >= 3. The route recip_big takes above its threshold, whatever the size.
void recip_big_newton(big_word_t *v, const big_word_t *t, std::size_t h);

#endif
