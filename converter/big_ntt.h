// Products of big naturals by number-theoretic transform: the words are the
// coefficients of a polynomial, the cyclic convolution is taken modulo three
// primes c*2^k + 1 and recombined by the Chinese remainder theorem, then the
// carries are propagated. The primes and the modular multiply follow the
// word width, so both builds compile the same code.
#ifndef RADIX_BIG_NTT_H
#define RADIX_BIG_NTT_H

#include "big_word.h"

#include <cstddef>

// The longest convolution the primes allow: each prime has roots of unity of
// this order, and their product exceeds any coefficient of a convolution this
// long (checked in big_ntt.cpp).
inline constexpr std::size_t ntt_max_length = big_word_bits == 64 ? std::size_t{1} << 53
                                                                  : std::size_t{1} << 23;

// Whether ntt_mul can multiply na words by nb words (na, nb >= 1).
bool ntt_fits(std::size_t na, std::size_t nb);

// r[0, na + nb) = a[0, na) * b[0, nb), na, nb >= 1, ntt_fits(na, nb); r
// overlaps neither a nor b. a == b with na == nb takes one transform fewer.
void ntt_mul(big_word_t *r, const big_word_t *a, std::size_t na, const big_word_t *b, std::size_t nb);

#endif
