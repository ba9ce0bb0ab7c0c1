// The innermost loops of the products and the division, in twins: portable
// C++ (*_portable), and at 64-bit words on x86-64 assembly that uses BMI2's
// mulx and ADX's two carry chains (*_adx, kernels_adx.S). The public
// operations (ops.h, mul.h) take the ADX twins where kernels_adx()
// (dispatch.h) holds, the one place the choice is read.
#ifndef BIGNUM_DETAIL_KERNELS_H
#define BIGNUM_DETAIL_KERNELS_H

#include "bignum/detail/dispatch.h"
#include "bignum/word.h"

#include <cstddef>

// Whether this build has the ADX twins.
#if BIGNUM_WORD_BITS == 64 && defined(__x86_64__)
#define BIGNUM_KERNELS_ADX 1
#else
#define BIGNUM_KERNELS_ADX 0
#endif

namespace bignum::inline BIGNUM_WIDTH::detail {

// The contracts of mul_word_big, addmul_word_big and submul_word_big.
word_t mul_word_big_portable(word_t *r, const word_t *a, std::size_t n, word_t w);
word_t addmul_word_big_portable(word_t *r, const word_t *a, std::size_t n, word_t w);
word_t submul_word_big_portable(word_t *r, const word_t *a, std::size_t n, word_t w);

// r[0, 2n) = a[0, n)^2, n >= 1; r does not overlap a. Column by column
// as mul_big_columns (mul.h), each cross product a[i] a[j], i < j, once,
// the column's sum doubled by a shift, plus the square a[k / 2]^2.
void sqr_basecase_portable(word_t *r, const word_t *a, std::size_t n);

// Karatsuba's sums over r's n-word blocks L0, L1, H0 (from word 0) and
// vm[0, 2n), n >= 1: t = L1 + H0 into H0's place, L0 + t into L1's, then
// vm subtracted from r[n, 3n) (added when not subtract) as two chains of
// n words, its low half into L1's place and its high half into H0's.
// Returns the carries out of t, of L0 + t and of vm's two halves in bits 0
// to 3, the last two being 1 - borrow when subtracting (x - y taken as
// x + ~y + 1). vm does not overlap r.
word_t karatsuba_sums_portable(word_t *r, const word_t *vm, std::size_t n, bool subtract);

// acc + top * 2^(2w) += x * y: a column's sum, its overflow out of the
// double word counted in top.
inline void add_product(dword_t *acc, word_t *top, word_t x, word_t y)
{
    const dword_t p = dword_t{x} * y;
    *acc += p;
    *top = static_cast<word_t>(*top + (*acc < p ? 1 : 0));
}

// acc + top * 2^(2w) += the sum of x[i] * y[-i] for i in [0, count): a
// column of schoolbook. One chain, each add waiting on the one before
// only, four products a turn: that leaves registers enough that nothing
// goes through the stack.
inline void add_column(dword_t *acc, word_t *top, const word_t *x, const word_t *y, std::size_t count)
{
    // acc + top * 2^(2w) holds the products before x
    for (; count >= 4; count -= 4, x += 4, y -= 4) {
        add_product(acc, top, x[0], y[0]);
        add_product(acc, top, x[1], y[-1]);
        add_product(acc, top, x[2], y[-2]);
        add_product(acc, top, x[3], y[-3]);
    }
    for (; count > 0; --count, ++x, --y)
        add_product(acc, top, x[0], y[0]);
}

#if BIGNUM_KERNELS_ADX
// The same contracts as their portable twins, for processors with BMI2 and
// ADX.
word_t mul_word_big_adx(word_t *r, const word_t *a, std::size_t n, word_t w) __asm__("bignum_mul_word_big_adx");
word_t addmul_word_big_adx(word_t *r, const word_t *a, std::size_t n, word_t w)
    __asm__("bignum_addmul_word_big_adx");
word_t submul_word_big_adx(word_t *r, const word_t *a, std::size_t n, word_t w)
    __asm__("bignum_submul_word_big_adx");
void sqr_basecase_adx(word_t *r, const word_t *a, std::size_t n) __asm__("bignum_sqr_basecase_adx");
word_t karatsuba_sums_adx(word_t *r, const word_t *vm, std::size_t n, bool subtract)
    __asm__("bignum_karatsuba_sums_adx");

// r[0, na + nb) = a[0, na) * b[0, nb), na >= nb >= 1, by rows of
// addmul_word_big; r overlaps neither a nor b. mul_big_rows (mul.h) on the
// portable twins is its twin.
void mul_basecase_adx(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
    __asm__("bignum_mul_basecase_adx");
#endif

// sqr_basecase_portable's contract by the twin in force: the ADX kernel
// where it runs.
inline void sqr_basecase(word_t *r, const word_t *a, std::size_t n)
{
#if BIGNUM_KERNELS_ADX
    if (kernels_adx()) {
        sqr_basecase_adx(r, a, n);
        return;
    }
#endif
    sqr_basecase_portable(r, a, n);
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
