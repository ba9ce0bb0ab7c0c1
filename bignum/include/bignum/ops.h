// Linear-time operations on big naturals (arrays of word_t, least
// significant first), the layer under multiplication and division.
#ifndef BIGNUM_OPS_H
#define BIGNUM_OPS_H

#include "bignum/word.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace bignum::inline BIGNUM_WIDTH {

// r[0, na) = a[0, na) + b[0, nb), na >= nb; returns the carry out (0 or 1).
// r may equal a, or b (r[0, nb) is b), no other overlap.
word_t add_big(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// r[0, na) = a[0, na) - b[0, nb) mod 2^(na words), na >= nb; returns the
// borrow out (0 or 1). r may equal a (or b when nb == na), no other overlap.
word_t sub_big(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// r[0, n) = a[0, n) + w; returns the carry out (0 or 1). r may equal a.
word_t add_word_big(word_t *r, const word_t *a, std::size_t n, word_t w);

// r[0, n) = a[0, n) - w mod 2^(n words); returns the borrow out (0 or 1).
// r may equal a.
word_t sub_word_big(word_t *r, const word_t *a, std::size_t n, word_t w);

// The sign of a[0, n) - b[0, n): -1, 0 or 1.
int cmp_big(const word_t *a, const word_t *b, std::size_t n);

// r[0, n) = a[0, n) * 2^s mod 2^(n words), 0 <= s < word_bits; returns
// the bits shifted out at the top (in the low s bits). r may equal a.
word_t shl_big(word_t *r, const word_t *a, std::size_t n, int s);

// r[0, n) = a[0, n) / 2^s, 0 <= s < word_bits; returns the bits shifted
// out at the bottom, in the top s bits of the word. r may equal a.
word_t shr_big(word_t *r, const word_t *a, std::size_t n, int s);

// r[0, n) = low n words of a[0, n) * w; returns the high word. r may equal a.
word_t mul_word_big(word_t *r, const word_t *a, std::size_t n, word_t w);

// r[0, n) += a[0, n) * w mod 2^(n words); returns the carry word. r and a
// do not overlap.
word_t addmul_word_big(word_t *r, const word_t *a, std::size_t n, word_t w);

// r[0, n) -= a[0, n) * w mod 2^(n words); returns the borrow word (what the
// product took beyond r's top). r and a do not overlap.
word_t submul_word_big(word_t *r, const word_t *a, std::size_t n, word_t w);

// n less the number of zero words at the top of a[0, n) (0 if all are zero).
std::size_t len_big(const word_t *a, std::size_t n);

// The sign of a[0, na) - b[0, nb): -1, 0 or 1; either may have top zero
// words or length 0. a and b may overlap.
int cmp_any_big(const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

// Bit i of a[0, n): false for i >= n * word_bits (n may be 0).
bool bit_big(const word_t *a, std::size_t n, std::uint64_t i);

// Whether a bit of a[0, n) below bit i is set; i may pass the top, n may
// be 0.
bool any_bit_below_big(const word_t *a, std::size_t n, std::uint64_t i);

// n uninitialised words (n may be 0: a valid, distinct pointer); aborts if
// memory runs out. Free with free_big.
word_t *alloc_big(std::size_t n);

// Frees what alloc_big returned (nullptr allowed).
void free_big(word_t *p);

// n fresh words, all zero, from alloc_big (n may be 0; aborts as it does).
word_t *alloc_zero_big(std::size_t n);

// a[0, na) * 2^bits in *n = bits / word_bits + na + 1 fresh words from
// alloc_big (the top one may be zero; na may be 0), which overlap nothing.
word_t *alloc_shl_big(const word_t *a, std::size_t na, std::uint64_t bits, std::size_t *n);

// r[0, n) = floor(a[0, n) / 2^bits), for any bits (zero from n words up;
// n may be 0). r may equal a, no other overlap.
void cut_low_bits_big(word_t *r, const word_t *a, std::size_t n, std::uint64_t bits);

// The word of bits b to b + word_bits - 1 of a[0, n), those below bit 0 or
// past the top zero; b > -word_bits, n may be 0.
word_t bits_at_big(const word_t *a, std::size_t n, std::int64_t b);

// Asserts c == 0: the carry, borrow or bits out of an operation whose result
// is known to fit. The operation runs in every build, the check with asserts.
inline void assert_no_carry([[maybe_unused]] word_t c)
{
    assert(c == 0);
}

}  // namespace bignum::inline BIGNUM_WIDTH

#endif
