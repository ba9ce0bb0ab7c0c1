/*
 * Carries out word-by-word arithmetic on big naturals, each routine a single pass that hands what
 * leaves its last word back to the caller: a carry, a borrow or the bits shifted out. Nothing is
 * stored beyond the n words, so a caller that drops that result loses the overflow. add_big and
 * sub_big work through the shorter operand, then let the single-word routines carry on through the
 * rest of a.
 */
#include "big_ops.h"

#include <cassert>
#include <cstdlib>

big_word_t add_big(big_word_t *r, const big_word_t *a, std::size_t na, const big_word_t *b, std::size_t nb)
{
    assert(na >= nb);
    big_word_t carry = 0;
    // carry is 0 or 1 before and after each word
    for (std::size_t i = 0; i < nb; ++i) {
        const big_word_t s = static_cast<big_word_t>(a[i] + b[i]);
        const big_word_t t = static_cast<big_word_t>(s + carry);
        // At most one test holds: if a[i] + b[i] wraps, s is at most 2^k - 2, and adding a carry
        // of 1 cannot wrap again.
        carry = static_cast<big_word_t>((s < a[i]) | (t < s));
        r[i] = t;
    }
    return add_word_big(r + nb, a + nb, na - nb, carry);
}

big_word_t sub_big(big_word_t *r, const big_word_t *a, std::size_t na, const big_word_t *b, std::size_t nb)
{
    assert(na >= nb);
    big_word_t borrow = 0;
    // borrow is 0 or 1 before and after each word
    for (std::size_t i = 0; i < nb; ++i) {
        const big_word_t d = static_cast<big_word_t>(a[i] - b[i]);
        const big_word_t t = static_cast<big_word_t>(d - borrow);
        // t > d needs d = 0 with a borrow of 1, and then d > a[i] is false, so the borrow stays 0
        // or 1.
        borrow = static_cast<big_word_t>((d > a[i]) | (t > d));
        r[i] = t;
    }
    // A returned 1 means a < b, with r holding a - b + beta^na.
    return sub_word_big(r + nb, a + nb, na - nb, borrow);
}

big_word_t add_word_big(big_word_t *r, const big_word_t *a, std::size_t n, big_word_t w)
{
    std::size_t i = 0;
    for (; i < n && w != 0; ++i) {
        const big_word_t t = static_cast<big_word_t>(a[i] + w);
        // w may be any word at first; from here on it is 0 or 1, and the loop ends once it is 0.
        w = t < w ? 1 : 0;
        r[i] = t;
    }
    // In place, the words past the last carry already hold their result.
    if (r != a)
        for (; i < n; ++i)
            r[i] = a[i];
    return w;
}

big_word_t sub_word_big(big_word_t *r, const big_word_t *a, std::size_t n, big_word_t w)
{
    std::size_t i = 0;
    for (; i < n && w != 0; ++i) {
        const big_word_t t = static_cast<big_word_t>(a[i] - w);
        w = t > a[i] ? 1 : 0;
        r[i] = t;
    }
    if (r != a)
        for (; i < n; ++i)
            r[i] = a[i];
    return w;
}

int cmp_big(const big_word_t *a, const big_word_t *b, std::size_t n)
{
    // The highest differing word decides; n = 0 compares equal.
    while (n-- > 0)
        if (a[n] != b[n])
            return a[n] < b[n] ? -1 : 1;
    return 0;
}

big_word_t shl_big(big_word_t *r, const big_word_t *a, std::size_t n, int s)
{
    assert(s >= 0 && s < big_word_bits);
    if (n == 0)
        return 0;
    // Handled apart because the shifts by big_word_bits - s below would be undefined for s = 0.
    if (s == 0) {
        if (r != a)
            for (std::size_t i = 0; i < n; ++i)
                r[i] = a[i];
        return 0;
    }
    // The s bits pushed out come back in the low end of the word, ready to be stored as r[n].
    const big_word_t out = static_cast<big_word_t>(a[n - 1] >> (big_word_bits - s));
    // top down, so that r == a reads each word before it is overwritten
    for (std::size_t i = n - 1; i > 0; --i)
        r[i] = static_cast<big_word_t>((a[i] << s) | (a[i - 1] >> (big_word_bits - s)));
    r[0] = static_cast<big_word_t>(a[0] << s);
    return out;
}

big_word_t shr_big(big_word_t *r, const big_word_t *a, std::size_t n, int s)
{
    assert(s >= 0 && s < big_word_bits);
    if (n == 0)
        return 0;
    if (s == 0) {
        if (r != a)
            for (std::size_t i = 0; i < n; ++i)
                r[i] = a[i];
        return 0;
    }
    // The s bits pushed out come back at the top of the word: for s = 1 and odd a[0], just its top
    // bit is set.
    const big_word_t out = static_cast<big_word_t>(a[0] << (big_word_bits - s));
    // bottom up, so that r == a reads each word before it is overwritten
    for (std::size_t i = 0; i + 1 < n; ++i)
        r[i] = static_cast<big_word_t>((a[i] >> s) | (a[i + 1] << (big_word_bits - s)));
    r[n - 1] = static_cast<big_word_t>(a[n - 1] >> s);
    return out;
}

big_word_t mul_word_big(big_word_t *r, const big_word_t *a, std::size_t n, big_word_t w)
{
    big_word_t carry = 0;
    // a[i]*w + carry < 2^(2 words): (2^k-1)^2 + 2^k-1 < 2^2k
    for (std::size_t i = 0; i < n; ++i) {
        const big_dword_t t = big_dword_t{a[i]} * w + carry;
        r[i] = static_cast<big_word_t>(t);
        carry = static_cast<big_word_t>(t >> big_word_bits);
    }
    return carry;
}

big_word_t addmul_word_big(big_word_t *r, const big_word_t *a, std::size_t n, big_word_t w)
{
    big_word_t carry = 0;
    // a[i]*w + r[i] + carry <= (2^k-1)^2 + 2(2^k-1) = 2^2k - 1: no overflow
    for (std::size_t i = 0; i < n; ++i) {
        const big_dword_t t = big_dword_t{a[i]} * w + r[i] + carry;
        r[i] = static_cast<big_word_t>(t);
        carry = static_cast<big_word_t>(t >> big_word_bits);
    }
    return carry;
}

// Length without top zero words, 0 when the value is zero.
std::size_t len_big(const big_word_t *a, std::size_t n)
{
    while (n > 0 && a[n - 1] == 0)
        --n;
    return n;
}

big_word_t *alloc_big(std::size_t n)
{
    // Otherwise the byte count would wrap and malloc would return too short a block.
    if (n > static_cast<std::size_t>(-1) / sizeof(big_word_t))
        std::abort();
    // malloc(0) may return null, which would look like a failure here.
    void *p = std::malloc(n == 0 ? 1 : n * sizeof(big_word_t));
    if (p == nullptr)
        std::abort();
    return static_cast<big_word_t *>(p);
}

void free_big(big_word_t *p)
{
    std::free(p);
}
