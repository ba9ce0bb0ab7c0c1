#include "bignum/detail/kernels.h"

#include "bignum/ops.h"

#include <cassert>

namespace bignum::inline BIGNUM_WIDTH::detail {

word_t mul_word_big_portable(word_t *r, const word_t *a, std::size_t n, word_t w)
{
    word_t carry = 0;
    // a[i]*w + carry < 2^(2 words): (2^k-1)^2 + 2^k-1 < 2^2k
    for (std::size_t i = 0; i < n; ++i) {
        const dword_t t = dword_t{a[i]} * w + carry;
        r[i] = static_cast<word_t>(t);
        carry = static_cast<word_t>(t >> word_bits);
    }
    return carry;
}

word_t addmul_word_big_portable(word_t *r, const word_t *a, std::size_t n, word_t w)
{
    word_t carry = 0;
    // a[i]*w + r[i] + carry <= (2^k-1)^2 + 2(2^k-1) = 2^2k - 1: no overflow
    for (std::size_t i = 0; i < n; ++i) {
        const dword_t t = dword_t{a[i]} * w + r[i] + carry;
        r[i] = static_cast<word_t>(t);
        carry = static_cast<word_t>(t >> word_bits);
    }
    return carry;
}

word_t submul_word_big_portable(word_t *r, const word_t *a, std::size_t n, word_t w)
{
    word_t borrow = 0;
    // a[i]*w + borrow < 2^(2 words), so the high part is one word. Sums in
    // single words with overflow checks were no faster at either width.
    for (std::size_t i = 0; i < n; ++i) {
        const dword_t t = dword_t{a[i]} * w + borrow;
        const word_t lo = static_cast<word_t>(t);
        borrow = static_cast<word_t>((t >> word_bits) + (r[i] < lo));
        r[i] = static_cast<word_t>(r[i] - lo);
    }
    return borrow;
}

void sqr_basecase_portable(word_t *r, const word_t *a, std::size_t n)
{
    assert(n >= 1);
    // Column k sums a[i] a[k - i] for i < k - i, doubles that, adds
    // a[k / 2]^2 for k even and the carry from below: at most as much as
    // the product's column, so the carry fits a double word as there.
    dword_t carry = 0;
    for (std::size_t k = 0; k + 1 < 2 * n; ++k) {
        const std::size_t first = k >= n ? k - n + 1 : 0, end = (k + 1) / 2;
        dword_t acc = 0;
        word_t top = 0;
        if (end > first)
            add_column(&acc, &top, a + first, a + (k - first), end - first);
        top = static_cast<word_t>((top << 1) | static_cast<word_t>(acc >> (2 * word_bits - 1)));
        acc <<= 1;
        if (k % 2 == 0)
            add_product(&acc, &top, a[k / 2], a[k / 2]);
        acc += carry;
        top = static_cast<word_t>(top + (acc < carry ? 1 : 0));
        r[k] = static_cast<word_t>(acc);
        carry = (acc >> word_bits) | (dword_t{top} << word_bits);
    }
    r[2 * n - 1] = static_cast<word_t>(carry);
}

word_t karatsuba_sums_portable(word_t *r, const word_t *vm, std::size_t n, bool subtract)
{
    assert(n >= 1);
    word_t *l0 = r, *l1 = r + n, *h0 = r + 2 * n;
    const word_t c1 = add_big(h0, l1, n, h0, n);
    const word_t c2 = add_big(l1, h0, n, l0, n);
    const word_t e1 = subtract ? 1 - sub_big(l1, l1, n, vm, n) : add_big(l1, l1, n, vm, n);
    const word_t e2 = subtract ? 1 - sub_big(h0, h0, n, vm + n, n) : add_big(h0, h0, n, vm + n, n);
    return static_cast<word_t>(c1 | c2 << 1 | e1 << 2 | e2 << 3);
}

word_t sub_pair_portable(word_t *r, const word_t *a, const word_t *b, word_t *s, const word_t *c, const word_t *d,
                         std::size_t n)
{
    assert(n >= 1);
    // r first: it overlaps neither of s's operands
    const word_t borrow = sub_big(r, a, n, b, n);
    return static_cast<word_t>(borrow | sub_big(s, c, n, d, n) << 1);
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail
