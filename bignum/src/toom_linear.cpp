#include "bignum/detail/toom_linear.h"

#include "bignum/detail/dispatch.h"
#include "bignum/ops.h"

#include <cassert>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace bignum::inline BIGNUM_WIDTH::detail {

namespace {

// x + y + c (add) or x - y - c with the carry or borrow c (0 or 1) in
// and out: on x86-64 by the intrinsics that keep the chain in the flag,
// elsewhere in double words.
template <bool add>
inline word_t step(word_t x, word_t y, unsigned char *c)
{
#if defined(__x86_64__)
    if constexpr (word_bits == 64) {
        unsigned long long t;
        *c = add ? _addcarry_u64(*c, x, y, &t) : _subborrow_u64(*c, x, y, &t);
        return static_cast<word_t>(t);
    } else {
        unsigned int t;
        *c = add ? _addcarry_u32(*c, x, y, &t) : _subborrow_u32(*c, x, y, &t);
        return static_cast<word_t>(t);
    }
#else
    const dword_t v = add ? dword_t{x} + y + *c : dword_t{x} - y - *c;
    *c = static_cast<unsigned char>((v >> word_bits) & 1);
    return static_cast<word_t>(v);
#endif
}

// b[i] * 2^sh with the bits b[i - 1] shifts out, prev being b[i - 1].
inline word_t shifted(word_t y, word_t prev, int sh)
{
    return static_cast<word_t>((y << sh) | (prev >> (word_bits - sh)));
}

}  // namespace

word_t add_sub_big_portable(word_t *s, word_t *d, const word_t *a, const word_t *b, std::size_t n)
{
    unsigned char carry = 0, borrow = 0;
    // carry and borrow are 0 or 1 before and after each word; both words
    // are read before either result is written, so s and d may be a or b
    for (std::size_t i = 0; i < n; ++i) {
        const word_t x = a[i], y = b[i];
        s[i] = step<true>(x, y, &carry);
        d[i] = step<false>(x, y, &borrow);
    }
    return static_cast<word_t>(2 * carry + borrow);
}

word_t add_half_big_portable(word_t *r, const word_t *a, const word_t *b, std::size_t n)
{
    const word_t carry = add_big(r, a, n, b, n);
    shr_big(r, r, n, 1);
    return carry;
}

word_t sub_half_big_portable(word_t *r, const word_t *a, const word_t *b, std::size_t n)
{
    const word_t borrow = sub_big(r, a, n, b, n);
    shr_big(r, r, n, 1);
    return borrow;
}

namespace {

// r[0, n) = a + b 2^sh (add) or a - b 2^sh mod beta^n; returns the word
// above with the carry, or the borrow from above.
template <bool add>
word_t lsh_words(word_t *r, const word_t *a, const word_t *b, std::size_t n, int sh)
{
    assert(n >= 1 && sh > 0 && sh < word_bits);
    unsigned char c = 0;
    word_t prev = 0;
    // c is 0 or 1; prev is b[i - 1], read before r[i - 1] was written
    for (std::size_t i = 0; i < n; ++i) {
        const word_t y = b[i];
        r[i] = step<add>(a[i], shifted(y, prev, sh), &c);
        prev = y;
    }
    return static_cast<word_t>((prev >> (word_bits - sh)) + c);
}

// addlsh_big or sublsh_big: the pass over b's words by the twin in force,
// then what goes above them through the rest of a.
template <bool add>
word_t lsh_big(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, int sh)
{
    assert(na >= nb && nb >= 1 && sh > 0 && sh < word_bits);
    word_t high;
#if BIGNUM_KERNELS_ADX
    if (kernels_adx())
        high = add ? addlsh_words_adx(r, a, b, nb, sh) : sublsh_words_adx(r, a, b, nb, sh);
    else
#endif
        high = lsh_words<add>(r, a, b, nb, sh);
    if (na == nb)
        return high;
    return add ? add_word_big(r + nb, a + nb, na - nb, high) : sub_word_big(r + nb, a + nb, na - nb, high);
}

}  // namespace

word_t addlsh_words_portable(word_t *r, const word_t *a, const word_t *b, std::size_t n, int sh)
{
    return lsh_words<true>(r, a, b, n, sh);
}

word_t sublsh_words_portable(word_t *r, const word_t *a, const word_t *b, std::size_t n, int sh)
{
    return lsh_words<false>(r, a, b, n, sh);
}

void divexact_by3_big_portable(word_t *r, const word_t *a, std::size_t n)
{
    // With m = (beta - 1) / 3, h runs as minus the sum of a[0, i] m by its
    // words: the low word of that sum is q's word i. The products stand
    // apart from h, so its chain is a subtraction and a borrow a word.
    constexpr word_t m = static_cast<word_t>(~word_t{0}) / 3;
    word_t h = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const dword_t p = dword_t{a[i]} * m;
        const word_t low = static_cast<word_t>(p), high = static_cast<word_t>(p >> word_bits);
        const word_t borrow = h < low ? 1 : 0;
        h = static_cast<word_t>(h - low);
        r[i] = h;
        h = static_cast<word_t>(h - high - borrow);
    }
}

word_t add_sub_big(word_t *s, word_t *d, const word_t *a, const word_t *b, std::size_t n)
{
#if BIGNUM_KERNELS_ADX
    if (kernels_adx())
        return add_sub_big_adx(s, d, a, b, n);
#endif
    return add_sub_big_portable(s, d, a, b, n);
}

word_t add_half_big(word_t *r, const word_t *a, const word_t *b, std::size_t n)
{
    assert(n >= 1);
#if BIGNUM_KERNELS_ADX
    if (kernels_adx())
        return add_half_big_adx(r, a, b, n);
#endif
    return add_half_big_portable(r, a, b, n);
}

word_t sub_half_big(word_t *r, const word_t *a, const word_t *b, std::size_t n)
{
    assert(n >= 1);
#if BIGNUM_KERNELS_ADX
    if (kernels_adx())
        return sub_half_big_adx(r, a, b, n);
#endif
    return sub_half_big_portable(r, a, b, n);
}

word_t addlsh_big(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, int sh)
{
    return lsh_big<true>(r, a, na, b, nb, sh);
}

word_t sublsh_big(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, int sh)
{
    return lsh_big<false>(r, a, na, b, nb, sh);
}

void divexact_by3_big(word_t *r, const word_t *a, std::size_t n)
{
#if BIGNUM_KERNELS_ADX
    if (kernels_adx())
        return divexact_by3_big_adx(r, a, n);
#endif
    divexact_by3_big_portable(r, a, n);
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail
