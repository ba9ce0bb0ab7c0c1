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
inline constexpr std::size_t recip_big_threshold = 2;
#else
// Quotient and divisor both at least this many words take the reciprocal
// route. Measured with bench/div_bench (div_big against div_big_schoolbook,
// quotient = divisor length, 64-bit words): see the crossover table there.
inline constexpr std::size_t div_big_threshold = 60;
// Reciprocals of at most this many words come from one long division, longer
// ones from a Newton step on a reciprocal of half the length. Measured with
// bench/div_bench (recip_big at this cut against a lower one, 64-bit words).
inline constexpr std::size_t recip_big_threshold = 60;
#endif

// q[0, nx - nm + 1) = floor(x / m), r[0, nm) = x mod m; nx >= nm >= 1,
// m[nm - 1] != 0; q and r overlap neither x nor m nor each other. Picks the
// route by size.
void div_big(big_word_t *q, big_word_t *r, const big_word_t *x, std::size_t nx, const big_word_t *m,
             std::size_t nm);

// The same by long division: the plain route the other is checked against.
void div_big_schoolbook(big_word_t *q, big_word_t *r, const big_word_t *x, std::size_t nx,
                        const big_word_t *m, std::size_t nm);

// v[0, h + 1) = floor(beta^(2h) / t) or one less, beta = 2^big_word_bits;
// h >= 1, t[h - 1] has its top bit set; v overlaps nothing.
void recip_big(big_word_t *v, const big_word_t *t, std::size_t h);

#endif
