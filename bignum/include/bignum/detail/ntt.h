// Products of big naturals by number-theoretic transform: the words are the
// coefficients of a polynomial, the cyclic convolution is taken modulo three
// primes c*2^k + 1 and recombined by the Chinese remainder theorem, then the
// carries are propagated. The primes and the modular multiply follow the
// word width, so both builds compile the same code.
#ifndef BIGNUM_DETAIL_NTT_H
#define BIGNUM_DETAIL_NTT_H

#include "bignum/word.h"

#include <cstddef>

namespace bignum::inline BIGNUM_WIDTH::detail {

// The longest convolution the primes allow: each prime has roots of unity of
// this order, and their product exceeds any coefficient of a convolution this
// long (both proved at compile time in ntt.cpp).
inline constexpr std::size_t ntt_max_length = word_bits == 64 ? std::size_t{1} << 53 : std::size_t{1} << 23;

// Whether ntt_mul can multiply na words by nb words (na, nb >= 1).
bool ntt_fits(std::size_t na, std::size_t nb);

// r[0, na + nb) = a[0, na) * b[0, nb), na, nb >= 1, ntt_fits(na, nb); r
// overlaps neither a nor b. a == b with na == nb takes one transform fewer.
void ntt_mul(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// The bytes of the tables of roots the products have made so far, kept
// for every later product from any thread: those of the longest
// transform, n/2 words per prime at length n (2^11 at least).
std::size_t ntt_root_bytes();

// The transforms of one operand b modulo the three primes at cyclic length
// n, for many products by b modulo beta^n - 1 (beta = 2^word_bits):
// per prime b's transform (n words), scaled so that a product needs one
// transform of the other operand and one inverse, in data.
struct ntt_fixed {
    std::size_t n;
    word_t *data;
};

// Words of data ntt_fixed_init needs at length n.
std::size_t ntt_fixed_words(std::size_t n);

// f = the transforms of b[0, nb) at length n in data[0,
// ntt_fixed_words(n)); n a power of two, 2 <= n <= ntt_max_length,
// 1 <= nb <= n. f keeps data (the caller's) but not b; data overlaps not b.
void ntt_fixed_init(ntt_fixed *f, word_t *data, const word_t *b, std::size_t nb, std::size_t n);

// r[0, n) = a[0, na) * b mod (beta^n - 1) for f from ntt_fixed_init(b,
// nb, n), 1 <= na <= n; zero may come as beta^n - 1. The exact product when
// na + nb <= n. r overlaps neither a nor f.
void ntt_mul_fixed(word_t *r, const word_t *a, std::size_t na, const ntt_fixed *f);

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
