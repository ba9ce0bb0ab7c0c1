// Linear-time operations on big naturals (arrays of word_t, least
// significant first), the layer under multiplication and division.
#ifndef BIGNUM_OPS_H
#define BIGNUM_OPS_H

#include "bignum/word.h"

#include <cassert>
#include <cstddef>

namespace bignum {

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

// n uninitialised words (n may be 0: a valid, distinct pointer); aborts if
// memory runs out. Free with free_big.
word_t *alloc_big(std::size_t n);

// Frees what alloc_big returned (nullptr allowed).
void free_big(word_t *p);

// Asserts c == 0: the carry, borrow or bits out of an operation whose result
// is known to fit. The operation runs in every build, the check with asserts.
inline void assert_no_carry([[maybe_unused]] word_t c)
{
    assert(c == 0);
}

}  // namespace bignum

#endif
