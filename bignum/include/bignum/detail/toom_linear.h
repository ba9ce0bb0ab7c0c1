// The linear passes under the Toom routes' evaluation and interpolation
// (toom.h), in twins: portable C++ (*_portable), and at 64-bit words on
// x86-64 assembly on ADX's two carry chains and BMI2's flagless shifts and
// mulx (*_adx, toom_linear_adx.S). The plain names take the ADX twins where
// kernels_adx() (dispatch.h) holds; add_big and sub_big (ops.h) take this
// layer's sum and difference on long operands.
#ifndef BIGNUM_DETAIL_TOOM_LINEAR_H
#define BIGNUM_DETAIL_TOOM_LINEAR_H

#include "bignum/detail/kernels.h"
#include "bignum/word.h"

#include <cstddef>

namespace bignum::inline BIGNUM_WIDTH::detail {

// s[0, n) = a + b and d[0, n) = a - b mod beta^n in one pass; returns
// 2 * carry + borrow. s and d are distinct; each may be a or b.
word_t add_sub_big(word_t *s, word_t *d, const word_t *a, const word_t *b, std::size_t n);

// r[0, n) = (a + b mod beta^n) / 2 (add_half_big) or (a - b mod beta^n)
// / 2 (sub_half_big), rounded down, n >= 1, in one pass; returns the carry
// or borrow of the sum or difference. r may be a or b.
word_t add_half_big(word_t *r, const word_t *a, const word_t *b, std::size_t n);
word_t sub_half_big(word_t *r, const word_t *a, const word_t *b, std::size_t n);

// r[0, na) = a[0, na) + b[0, nb) * 2^sh mod beta^na, na >= nb >= 1,
// 0 < sh < word_bits; returns what goes above word na. r may be a or b.
word_t addlsh_big(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, int sh);

// r[0, na) = a[0, na) - b[0, nb) * 2^sh mod beta^na, as addlsh_big;
// returns what is borrowed from above word na.
word_t sublsh_big(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, int sh);

// r[0, n) = q with 3 q = a[0, n) mod beta^n: a / 3 when 3 divides a (a
// negative a in two's complement too), in one pass. r may be a.
void divexact_by3_big(word_t *r, const word_t *a, std::size_t n);

// The twins' passes: add_sub_big's, add_half_big's, sub_half_big's and
// divexact_by3_big's contracts, and addlsh_big's and
// sublsh_big's over na = nb = n words.
word_t add_sub_big_portable(word_t *s, word_t *d, const word_t *a, const word_t *b, std::size_t n);
word_t add_half_big_portable(word_t *r, const word_t *a, const word_t *b, std::size_t n);
word_t sub_half_big_portable(word_t *r, const word_t *a, const word_t *b, std::size_t n);
word_t addlsh_words_portable(word_t *r, const word_t *a, const word_t *b, std::size_t n, int sh);
word_t sublsh_words_portable(word_t *r, const word_t *a, const word_t *b, std::size_t n, int sh);
void divexact_by3_big_portable(word_t *r, const word_t *a, std::size_t n);

#if BIGNUM_KERNELS_ADX
word_t add_sub_big_adx(word_t *s, word_t *d, const word_t *a, const word_t *b, std::size_t n)
    __asm__("bignum_add_sub_big_adx");
word_t add_half_big_adx(word_t *r, const word_t *a, const word_t *b, std::size_t n)
    __asm__("bignum_add_half_big_adx");
word_t sub_half_big_adx(word_t *r, const word_t *a, const word_t *b, std::size_t n)
    __asm__("bignum_sub_half_big_adx");
word_t addlsh_words_adx(word_t *r, const word_t *a, const word_t *b, std::size_t n, int sh)
    __asm__("bignum_addlsh_words_adx");
word_t sublsh_words_adx(word_t *r, const word_t *a, const word_t *b, std::size_t n, int sh)
    __asm__("bignum_sublsh_words_adx");
void divexact_by3_big_adx(word_t *r, const word_t *a, std::size_t n) __asm__("bignum_divexact_by3_big_adx");

// r[0, n) = a + b (add) or a - b (sub) mod beta^n, n >= 1; returns the
// carry or the borrow. r may be a or b. The twins of add_big's and
// sub_big's four-word blocks over na = nb = n words, which they take from
// adx_words_min words: below, the pass's entry costs more than its loop
// saves.
word_t add_words_adx(word_t *r, const word_t *a, const word_t *b, std::size_t n) __asm__("bignum_add_words_adx");
word_t sub_words_adx(word_t *r, const word_t *a, const word_t *b, std::size_t n) __asm__("bignum_sub_words_adx");
inline constexpr std::size_t adx_words_min = 40;
#endif

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
