#include "bignum/ops.h"

#include "bignum/detail/kernels.h"
#include "bignum/detail/toom_linear.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <functional>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace bignum::inline BIGNUM_WIDTH {

namespace {

// *s = a + b + c mod 2^w for c in {0, 1}; returns the carry out. On x86-64
// by the add-with-carry intrinsic, which keeps the carry in the flag from
// one word to the next, where the plain form's compares and ors make a
// chain of four dependent steps per word.
inline unsigned char add_carry(unsigned char c, word_t a, word_t b, word_t *s)
{
#if defined(__x86_64__)
    if constexpr (word_bits == 64) {
        unsigned long long t;
        c = _addcarry_u64(c, a, b, &t);
        *s = static_cast<word_t>(t);
    } else {
        unsigned int t;
        c = _addcarry_u32(c, a, b, &t);
        *s = static_cast<word_t>(t);
    }
    return c;
#else
    const word_t t = static_cast<word_t>(a + b);
    const word_t u = static_cast<word_t>(t + c);
    *s = u;
    return static_cast<unsigned char>((t < a) | (u < t));
#endif
}

// *d = a - b - c mod 2^w for c in {0, 1}; returns the borrow out, as
// add_carry.
inline unsigned char sub_borrow(unsigned char c, word_t a, word_t b, word_t *d)
{
#if defined(__x86_64__)
    if constexpr (word_bits == 64) {
        unsigned long long t;
        c = _subborrow_u64(c, a, b, &t);
        *d = static_cast<word_t>(t);
    } else {
        unsigned int t;
        c = _subborrow_u32(c, a, b, &t);
        *d = static_cast<word_t>(t);
    }
    return c;
#else
    const word_t t = static_cast<word_t>(a - b);
    const word_t u = static_cast<word_t>(t - c);
    *d = u;
    return static_cast<unsigned char>((t > a) | (u > t));
#endif
}

// r[0, 4) = a[0, 4) + b[0, 4) + c (add) or a[0, 4) - b[0, 4) - c, c in
// {0, 1}; returns the carry or borrow out. On x86-64 at 64-bit words in one
// asm block with the chain in the flag throughout: the compilers' intrinsics
// send each word through the stack besides. r may be a or b.
template <bool add>
inline unsigned char add_sub4(word_t *r, const word_t *a, const word_t *b, unsigned char c)
{
#if defined(__x86_64__)
    if constexpr (word_bits == 64) {
        word_t t;
#define BIGNUM_OPS_STEP(op, off) \
    "movq " off "(%[a]), %[t]\n\t" op " " off "(%[b]), %[t]\n\tmovq %[t], " off "(%[r])\n\t"
#define BIGNUM_OPS_FOUR(op)                                                                                  \
    asm("addb $255, %[c]\n\t" BIGNUM_OPS_STEP(op, "0") BIGNUM_OPS_STEP(op, "8") BIGNUM_OPS_STEP(op, "16") \
            BIGNUM_OPS_STEP(op, "24") "setc %[c]"                                                          \
        : [c] "+&q"(c), [t] "=&r"(t)                                                                         \
        : [r] "r"(r), [a] "r"(a), [b] "r"(b)                                                                 \
        : "cc", "memory")
        if constexpr (add)
            BIGNUM_OPS_FOUR("adcq");
        else
            BIGNUM_OPS_FOUR("sbbq");
#undef BIGNUM_OPS_FOUR
#undef BIGNUM_OPS_STEP
        return c;
    }
#endif
    for (int k = 0; k < 4; ++k)
        c = add ? add_carry(c, a[k], b[k], r + k) : sub_borrow(c, a[k], b[k], r + k);
    return c;
}

#if BIGNUM_KERNELS_ADX
// add_big (add) or sub_big by the ADX pass over b's words. Not inline, so
// that add_big and sub_big keep a call's frame off their short operands.
template <bool add>
[[gnu::noinline]] word_t long_add_sub(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    if constexpr (add)
        return add_word_big(r + nb, a + nb, na - nb, detail::add_words_adx(r, a, b, nb));
    else
        return sub_word_big(r + nb, a + nb, na - nb, detail::sub_words_adx(r, a, b, nb));
}
#endif

}  // namespace

word_t add_big(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= nb);
#if BIGNUM_KERNELS_ADX
    if (nb >= detail::adx_words_min && detail::kernels_adx())
        return long_add_sub<true>(r, a, na, b, nb);
#endif
    unsigned char carry = 0;
    // carry is 0 or 1 before and after each word; four words a turn keep it
    // in the flag between them (the loop's own compare takes the flag)
    std::size_t i = 0;
    for (; i + 4 <= nb; i += 4)
        carry = add_sub4<true>(r + i, a + i, b + i, carry);
    for (; i < nb; ++i)
        carry = add_carry(carry, a[i], b[i], r + i);
    return add_word_big(r + nb, a + nb, na - nb, carry);
}

word_t sub_big(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= nb);
#if BIGNUM_KERNELS_ADX
    if (nb >= detail::adx_words_min && detail::kernels_adx())
        return long_add_sub<false>(r, a, na, b, nb);
#endif
    unsigned char borrow = 0;
    // borrow is 0 or 1 before and after each word; four a turn, as add_big
    std::size_t i = 0;
    for (; i + 4 <= nb; i += 4)
        borrow = add_sub4<false>(r + i, a + i, b + i, borrow);
    for (; i < nb; ++i)
        borrow = sub_borrow(borrow, a[i], b[i], r + i);
    return sub_word_big(r + nb, a + nb, na - nb, borrow);
}

word_t add_word_big(word_t *r, const word_t *a, std::size_t n, word_t w)
{
    std::size_t i = 0;
    for (; i < n && w != 0; ++i) {
        const word_t t = static_cast<word_t>(a[i] + w);
        w = t < w ? 1 : 0;
        r[i] = t;
    }
    if (r != a)
        for (; i < n; ++i)
            r[i] = a[i];
    return w;
}

word_t sub_word_big(word_t *r, const word_t *a, std::size_t n, word_t w)
{
    std::size_t i = 0;
    for (; i < n && w != 0; ++i) {
        const word_t t = static_cast<word_t>(a[i] - w);
        w = t > a[i] ? 1 : 0;
        r[i] = t;
    }
    if (r != a)
        for (; i < n; ++i)
            r[i] = a[i];
    return w;
}

int cmp_big(const word_t *a, const word_t *b, std::size_t n)
{
    while (n-- > 0)
        if (a[n] != b[n])
            return a[n] < b[n] ? -1 : 1;
    return 0;
}

word_t shl_big(word_t *r, const word_t *a, std::size_t n, int s)
{
    assert(s >= 0 && s < word_bits);
    if (n == 0)
        return 0;
    if (s == 0) {
        if (r != a)
            for (std::size_t i = 0; i < n; ++i)
                r[i] = a[i];
        return 0;
    }
    const word_t out = static_cast<word_t>(a[n - 1] >> (word_bits - s));
    // top down, so that r == a reads each word before it is overwritten
    for (std::size_t i = n - 1; i > 0; --i)
        r[i] = static_cast<word_t>((a[i] << s) | (a[i - 1] >> (word_bits - s)));
    r[0] = static_cast<word_t>(a[0] << s);
    return out;
}

word_t shr_big(word_t *r, const word_t *a, std::size_t n, int s)
{
    assert(s >= 0 && s < word_bits);
    if (n == 0)
        return 0;
    if (s == 0) {
        if (r != a)
            for (std::size_t i = 0; i < n; ++i)
                r[i] = a[i];
        return 0;
    }
    const word_t out = static_cast<word_t>(a[0] << (word_bits - s));
    // bottom up, so that r == a reads each word before it is overwritten
    for (std::size_t i = 0; i + 1 < n; ++i)
        r[i] = static_cast<word_t>((a[i] >> s) | (a[i + 1] << (word_bits - s)));
    r[n - 1] = static_cast<word_t>(a[n - 1] >> s);
    return out;
}

word_t mul_word_big(word_t *r, const word_t *a, std::size_t n, word_t w)
{
#if BIGNUM_KERNELS_ADX
    if (detail::kernels_adx())
        return detail::mul_word_big_adx(r, a, n, w);
#endif
    return detail::mul_word_big_portable(r, a, n, w);
}

word_t addmul_word_big(word_t *r, const word_t *a, std::size_t n, word_t w)
{
#if BIGNUM_KERNELS_ADX
    if (detail::kernels_adx())
        return detail::addmul_word_big_adx(r, a, n, w);
#endif
    return detail::addmul_word_big_portable(r, a, n, w);
}

word_t submul_word_big(word_t *r, const word_t *a, std::size_t n, word_t w)
{
#if BIGNUM_KERNELS_ADX
    if (detail::kernels_adx())
        return detail::submul_word_big_adx(r, a, n, w);
#endif
    return detail::submul_word_big_portable(r, a, n, w);
}

std::size_t len_big(const word_t *a, std::size_t n)
{
    while (n > 0 && a[n - 1] == 0)
        --n;
    return n;
}

int cmp_any_big(const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    na = len_big(a, na);
    nb = len_big(b, nb);
    if (na != nb)
        return na < nb ? -1 : 1;
    return cmp_big(a, b, na);
}

bool bit_big(const word_t *a, std::size_t n, std::uint64_t i)
{
    const std::uint64_t w = i / word_bits;
    return w < n && ((a[w] >> (i % word_bits)) & 1) != 0;
}

bool any_bit_below_big(const word_t *a, std::size_t n, std::uint64_t i)
{
    const std::uint64_t w = i / word_bits;
    for (std::uint64_t j = 0; j < w && j < n; ++j)
        if (a[j] != 0)
            return true;
    const auto low = static_cast<int>(i % word_bits);
    return w < n && low > 0 && static_cast<word_t>(a[w] << (word_bits - low)) != 0;
}

word_t *alloc_big(std::size_t n)
{
    if (n > static_cast<std::size_t>(-1) / sizeof(word_t))
        std::abort();
    void *p = std::malloc(n == 0 ? 1 : n * sizeof(word_t));
    if (p == nullptr)
        std::abort();
    return static_cast<word_t *>(p);
}

void free_big(word_t *p)
{
    std::free(p);
}

word_t *alloc_zero_big(std::size_t n)
{
    word_t *a = alloc_big(n);
    std::fill_n(a, n, word_t{0});
    return a;
}

word_t *alloc_shl_big(const word_t *a, std::size_t na, std::uint64_t bits, std::size_t *n)
{
    const auto words = static_cast<std::size_t>(bits / word_bits);
    *n = words + na + 1;
    word_t *r = alloc_zero_big(*n);
    std::copy_n(a, na, r + words);
    r[*n - 1] = shl_big(r + words, r + words, na, static_cast<int>(bits % word_bits));
    return r;
}

void cut_low_bits_big(word_t *r, const word_t *a, std::size_t n, std::uint64_t bits)
{
    assert(n == 0 || r == a || std::less<>{}(r + (n - 1), a) || std::less<>{}(a + (n - 1), r));
    const auto words = static_cast<std::size_t>(std::min<std::uint64_t>(bits / word_bits, n));
    const word_t *rest = a;
    if (words > 0) {
        // whole words down first; the copy runs up, so r == a reads each
        // word before it is written
        std::copy(a + words, a + n, r);
        std::fill(r + n - words, r + n, word_t{0});
        rest = r;
    }
    shr_big(r, rest, n - words, static_cast<int>(bits % word_bits));
}

word_t bits_at_big(const word_t *a, std::size_t n, std::int64_t b)
{
    assert(b > -word_bits);
    if (b < 0)
        return n == 0 ? 0 : static_cast<word_t>(a[0] << -b);
    const auto w = static_cast<std::uint64_t>(b) / word_bits;
    const auto s = static_cast<int>(b % word_bits);
    if (w >= n)
        return 0;
    word_t v = a[w] >> s;
    if (s > 0 && w + 1 < n)
        v |= static_cast<word_t>(a[w + 1] << (word_bits - s));
    return v;
}

}  // namespace bignum::inline BIGNUM_WIDTH
