#include "bignum/mul.h"

#include "bignum/detail/fp_ntt.h"
#include "bignum/detail/kernels.h"
#include "bignum/detail/ntt.h"
#include "bignum/detail/vec_schoolbook.h"
#include "bignum/ops.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace bignum {

namespace {

bool scalar_forced = false;

// Whether the transform in doubles takes na by nb words.
bool fp_ntt_takes(std::size_t na, std::size_t nb)
{
    return mul_big_vector_route() && detail::fp_ntt_length(na, nb) != 0;
}

// The product by the transform in doubles, its scratch from here.
void fp_ntt_product(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    word_t *scratch = alloc_big(detail::fp_ntt_scratch_words(na, nb));
    detail::fp_ntt_mul(r, a, na, b, nb, scratch);
    free_big(scratch);
}

// Whether the base case goes by the vector schoolbook: it exists for these
// words and mul_big_vector_route() holds.
bool vec_schoolbook_route()
{
    return detail::vec_schoolbook_exists && mul_big_vector_route();
}

// The base case, na >= nb: by the vector schoolbook where it is the route,
// from vec_schoolbook_threshold words.
void schoolbook_product(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    static_assert(mul_vec_karatsuba_threshold <= detail::vec_schoolbook_max_words + 1);
    if constexpr (detail::vec_schoolbook_exists) {
        if (nb >= vec_schoolbook_threshold && vec_schoolbook_route()) {
            detail::vec_schoolbook_mul(r, a, na, b, nb);
            return;
        }
    }
    mul_big_schoolbook(r, a, na, b, nb);
}

// The square's base case: by the vector schoolbook where it is the route,
// from vec_schoolbook_threshold words; else each cross product once, by
// the ADX kernel where it runs.
void schoolbook_square(word_t *r, const word_t *a, std::size_t n)
{
    static_assert(sqr_vec_karatsuba_threshold <= detail::vec_schoolbook_max_words + 1);
    if constexpr (detail::vec_schoolbook_exists) {
        if (n >= vec_schoolbook_threshold && vec_schoolbook_route()) {
            detail::vec_schoolbook_sqr(r, a, n);
            return;
        }
    }
#if BIGNUM_KERNELS_ADX
    if (detail::kernels_adx()) {
        detail::sqr_basecase_adx(r, a, n);
        return;
    }
#endif
    detail::sqr_basecase_portable(r, a, n);
}

// x * y, squared when x is y.
void mul_part(word_t *r, const word_t *x, std::size_t nx, const word_t *y, std::size_t ny)
{
    if (x == y && nx == ny)
        sqr_big(r, x, nx);
    else
        mul_big(r, x, nx, y, ny);
}

// a * b, na >= nb, as a sum of nb-word pieces of a times b.
void mul_by_pieces(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= nb && nb >= 1);
    mul_big(r, a, nb, b, nb);
    if (na == nb)
        return;
    word_t *t = alloc_big(2 * nb);
    // r[0, o + nb) holds a[0, o) * b
    for (std::size_t o = nb; o < na; o += nb) {
        const std::size_t c = na - o < nb ? na - o : nb;
        mul_big(t, b, nb, a + o, c);
        assert_no_carry(add_big(r + o, t, c + nb, r + o, nb));
    }
    free_big(t);
}

// d[0, nx) = |x - y| for x of nx words and y of ny <= nx words; true when
// x < y.
bool abs_diff(word_t *d, const word_t *x, std::size_t nx, const word_t *y, std::size_t ny)
{
    assert(nx >= ny);
    const bool x_less = len_big(x + ny, nx - ny) == 0 && cmp_big(x, y, ny) < 0;
    if (x_less) {
        sub_big(d, y, ny, x, ny);
        for (std::size_t i = ny; i < nx; ++i)
            d[i] = 0;
    } else {
        sub_big(d, x, nx, y, ny);
    }
    return x_less;
}

// r[o, n) += x[0, nx), where the sum is known to fit.
void add_at(word_t *r, std::size_t n, std::size_t o, const word_t *x, std::size_t nx)
{
    nx = len_big(x, nx);
    assert(o + nx <= n);
    assert_no_carry(add_big(r + o, r + o, n - o, x, nx));
}

// x[0, n) /= 3 where 3 divides x: word by word with the inverse of 3 modulo
// 2^w, the quotient's word i being (x_i - borrow) / 3 mod 2^w and the
// borrow what that word times 3 took from the words above.
void divexact_by3(word_t *x, std::size_t n)
{
    constexpr word_t inv3 = static_cast<word_t>(((dword_t{2} << word_bits) + 1) / 3);
    static_assert(static_cast<word_t>(inv3 * 3u) == 1);
    word_t borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const word_t s = x[i];
        const word_t y = static_cast<word_t>(s - borrow);
        const word_t q = static_cast<word_t>(y * inv3);
        x[i] = q;
        borrow = static_cast<word_t>(static_cast<word_t>((dword_t{q} * 3) >> word_bits) + (y > s ? 1 : 0));
    }
    assert_no_carry(borrow);
}

// The values of a = a0 + a1 X + a2 X^2 (X = 2^(k words), a2 of n2 words) at
// 1, -1 and 2, each in k + 1 words; returns whether a(-1) < 0 (m1 holds its
// magnitude).
bool toom3_evaluate(word_t *e1, word_t *m1, word_t *e2, const word_t *a, std::size_t k, std::size_t n2)
{
    const word_t *a0 = a, *a1 = a + k, *a2 = a + 2 * k;
    word_t *s = e2;  // a0 + a2, kept in e2 until a(2) needs it
    s[k] = add_big(s, a0, k, a2, n2);
    assert_no_carry(add_big(e1, s, k + 1, a1, k));
    const bool negative = abs_diff(m1, s, k + 1, a1, k);
    // a(2) = ((2 a2 + a1) * 2) + a0 below 7 * 2^(k words)
    for (std::size_t i = 0; i < n2; ++i)
        e2[i] = a2[i];
    for (std::size_t i = n2; i <= k; ++i)
        e2[i] = 0;
    shl_big(e2, e2, k + 1, 1);
    add_big(e2, e2, k + 1, a1, k);
    shl_big(e2, e2, k + 1, 1);
    add_big(e2, e2, k + 1, a0, k);
    return negative;
}

// x[0, h) = a[0, na) mod (beta^h - 1), na <= 2h, in [0, beta^h - 1]: the
// words from h on folded onto the low ones. After an end-around carry the
// sum is below the high part, so the unit added cannot carry again.
void fold_minus_one(word_t *x, const word_t *a, std::size_t na, std::size_t h)
{
    assert(na <= 2 * h);
    const std::size_t lo = na < h ? na : h;
    for (std::size_t i = 0; i < lo; ++i)
        x[i] = a[i];
    for (std::size_t i = lo; i < h; ++i)
        x[i] = 0;
    if (na > h)
        assert_no_carry(add_word_big(x, x, h, add_big(x, x, h, a + h, na - h)));
}

// x[0, h + 1) = a[0, na) mod (beta^h + 1), na <= 2h, in [0, beta^h]: low
// words minus high ones (beta^h is -1), beta^h + 1 added back on a borrow,
// which leaves a value in [1, beta^h]. x may be a: word h is written last.
void fold_plus_one(word_t *x, const word_t *a, std::size_t na, std::size_t h)
{
    assert(na <= 2 * h);
    fold_minus_one(x, a, na < h ? na : h, h);
    const bool borrow = na > h && sub_big(x, x, h, a + h, na - h) != 0;
    x[h] = borrow ? add_word_big(x, x, h, 1) : 0;
}

}  // namespace

void mul_big_wrap(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, std::size_t n)
{
    assert(n >= 2 && n % 2 == 0 && na >= 1 && na <= n && nb >= 1 && nb <= n);
    // B = beta^h, n = 2h: x = a * b mod (B^2 - 1) from x1 = x mod (B - 1)
    // and x2 = x mod (B + 1), the two moduli being coprime (B - 1 is odd).
    const std::size_t h = n / 2;
    word_t *buf = alloc_big(10 * h + 8);
    word_t *a1 = buf, *b1 = a1 + h, *p1 = b1 + h;                 // h, h, 2h
    word_t *a2 = p1 + 2 * h, *b2 = a2 + h + 1, *p2 = b2 + h + 1;  // h+1, h+1, 2h+2
    word_t *t = p2 + 2 * h + 2;                                   // h
    fold_minus_one(a1, a, na, h);
    fold_minus_one(b1, b, nb, h);
    mul_big(p1, a1, h, b1, h);
    word_t *x1 = p1;
    fold_minus_one(x1, p1, 2 * h, h);
    fold_plus_one(a2, a, na, h);
    fold_plus_one(b2, b, nb, h);
    mul_big(p2, a2, h + 1, b2, h + 1);
    // p2 <= B^2 = 1 mod (B + 1): its words from 2h on are 0 or 1 (and 1 only
    // for B^2 itself, all below zero)
    const word_t top = p2[2 * h];
    assert(p2[2 * h + 1] == 0 && (top == 0 || len_big(p2, 2 * h) == 0));
    word_t *x2 = p2;
    fold_plus_one(x2, p2, 2 * h, h);
    x2[0] = static_cast<word_t>(x2[0] + top);
    // y = (x1 - x2) / 2 mod (B - 1), as B + 1 = 2 there; x2 = B is 1 there.
    // Halving modulo 2^(h words) - 1 is a rotation right by one bit.
    const word_t x2_as_one[1] = {1};
    if (sub_big(t, x1, h, x2[h] != 0 ? x2_as_one : x2, x2[h] != 0 ? 1 : h) != 0)
        sub_word_big(t, t, h, 1);
    const word_t low_bit = static_cast<word_t>(t[0] & 1);
    shr_big(t, t, h, 1);
    t[h - 1] = static_cast<word_t>(t[h - 1] | (low_bit << (word_bits - 1)));
    // x = x2 + y * (B + 1): y's words twice, then x2; at most B^2 + B - 1,
    // so one end-around unit at most, which cannot carry again
    for (std::size_t i = 0; i < h; ++i)
        r[i] = r[h + i] = t[i];
    assert_no_carry(add_word_big(r, r, n, add_big(r, r, n, x2, h + 1)));
    free_big(buf);
}

void mul_big_rows(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= 1 && nb >= 1);
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
#if BIGNUM_KERNELS_ADX
    if (detail::kernels_adx()) {
        detail::mul_basecase_adx(r, a, na, b, nb);
        return;
    }
#endif
    // r[0, na + j) holds a * b[0, j)
    r[na] = mul_word_big(r, a, na, b[0]);
    for (std::size_t j = 1; j < nb; ++j)
        r[na + j] = addmul_word_big(r + j, a, na, b[j]);
}

void mul_big_columns(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= 1 && nb >= 1);
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    // Column by column: word k of the product is the low word of the
    // column's sum of a[i] * b[k - i] plus the carry from below. The sum is
    // kept in a double word acc and a count top of its overflows; the carry
    // out, sum / 2^w, is below nb * 2^w + 2^w and fits a double word.
    dword_t carry = 0;
    for (std::size_t k = 0; k + 1 < na + nb; ++k) {
        const std::size_t first = k >= nb ? k - nb + 1 : 0, last = k < na ? k : na - 1;
        dword_t acc = carry;
        word_t top = 0;
        detail::add_column(&acc, &top, a + first, b + (k - first), last - first + 1);
        r[k] = static_cast<word_t>(acc);
        carry = (acc >> word_bits) | (dword_t{top} << word_bits);
    }
    r[na + nb - 1] = static_cast<word_t>(carry);
}

void mul_big_schoolbook(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    // Rows for a short operand: a column of a few products costs more to
    // set up than its two sums in registers save. Rows at any size by the
    // ADX kernel (37 by 37 words on AMD family 25: 1.08 us by columns, 0.83
    // by the kernel).
    if (detail::kernels_adx() || std::min(na, nb) < mul_column_threshold)
        mul_big_rows(r, a, na, b, nb);
    else
        mul_big_columns(r, a, na, b, nb);
}

void mul_big_karatsuba(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= 1 && nb >= 1);
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    const std::size_t h = (na + 1) / 2;
    if (nb <= h) {
        mul_by_pieces(r, a, na, b, nb);
        return;
    }
    const bool square = a == b && na == nb;
    const std::size_t n = na + nb;
    // a = a0 + a1 X, b = b0 + b1 X, X = 2^(h words):
    // a0 b1 + a1 b0 = a0 b0 + a1 b1 - (a0 - a1)(b0 - b1)
    word_t *da = alloc_big(6 * h + 1);
    word_t *db = square ? da : da + h;
    word_t *zm = da + 2 * h;
    word_t *t = da + 4 * h;
    const bool neg_a = abs_diff(da, a, h, a + h, na - h);
    const bool neg_b = square ? neg_a : abs_diff(db, b, h, b + h, nb - h);
    mul_part(zm, da, h, db, h);
    mul_part(r, a, h, b, h);
    mul_part(r + 2 * h, a + h, na - h, b + h, nb - h);
    t[2 * h] = add_big(t, r, 2 * h, r + 2 * h, n - 2 * h);
    if (neg_a != neg_b)
        t[2 * h] = static_cast<word_t>(t[2 * h] + add_big(t, t, 2 * h, zm, 2 * h));
    else
        t[2 * h] = static_cast<word_t>(t[2 * h] - sub_big(t, t, 2 * h, zm, 2 * h));
    add_at(r, n, h, t, 2 * h + 1);
    free_big(da);
}

void mul_big_toom3(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= 1 && nb >= 1);
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    const std::size_t k = (na + 2) / 3;
    if (nb <= 2 * k) {
        mul_big_karatsuba(r, a, na, b, nb);
        return;
    }
    const bool square = a == b && na == nb;
    const std::size_t n = na + nb, na2 = na - 2 * k, nb2 = nb - 2 * k, ninf = na2 + nb2;
    const std::size_t e = k + 1, l = 2 * k + 2;  // evaluations' and products' words
    word_t *buf = alloc_big(6 * e + 3 * l);
    word_t *a1 = buf, *am1 = buf + e, *a2 = buf + 2 * e;
    word_t *b1 = square ? a1 : buf + 3 * e, *bm1 = square ? am1 : buf + 4 * e,
           *b2 = square ? a2 : buf + 5 * e;
    word_t *v1 = buf + 6 * e, *vm1 = v1 + l, *v2 = vm1 + l;
    const bool neg_a = toom3_evaluate(a1, am1, a2, a, k, na2);
    const bool neg_b = square ? neg_a : toom3_evaluate(b1, bm1, b2, b, k, nb2);

    // The product's coefficients c0..c4 from v0 = c0, v1, v-1, v2 and
    // vinf = c4; v0 and vinf go straight to their places in r.
    const word_t *v0 = r, *vinf = r + 4 * k;
    mul_part(r, a, k, b, k);
    mul_part(r + 4 * k, a + 2 * k, na2, b + 2 * k, nb2);
    mul_part(v1, a1, e, b1, e);
    mul_part(vm1, am1, e, bm1, e);
    mul_part(v2, a2, e, b2, e);
    if (neg_a != neg_b) {  // v-1 < 0: two's complement in l words from here on
        for (std::size_t i = 0; i < l; ++i)
            vm1[i] = static_cast<word_t>(~vm1[i]);
        add_word_big(vm1, vm1, l, 1);
    }
    // Each step names its value; all fit l words as signed numbers.
    sub_big(v2, v2, l, vm1, l);       // v2 - v-1 = 3(c1 + c2 + 3 c3 + 5 c4) >= 0
    divexact_by3(v2, l);              // c1 + c2 + 3 c3 + 5 c4
    sub_big(v1, v1, l, vm1, l);       // v1 - v-1 = 2(c1 + c3) >= 0
    shr_big(v1, v1, l, 1);            // c1 + c3
    sub_big(vm1, vm1, l, v0, 2 * k);  // -c1 + c2 - c3 + c4, may be negative
    sub_big(v2, v2, l, vm1, l);       // 2 c1 + 4 c3 + 4 c4 >= 0
    shr_big(v2, v2, l, 1);            // c1 + 2 c3 + 2 c4
    sub_big(v2, v2, l, vinf, ninf);
    sub_big(v2, v2, l, vinf, ninf);  // c1 + 2 c3
    add_big(vm1, vm1, l, v1, l);
    sub_big(vm1, vm1, l, vinf, ninf);  // c2
    sub_big(v2, v2, l, v1, l);         // c3
    sub_big(v1, v1, l, v2, l);         // c1

    for (std::size_t i = 2 * k; i < 4 * k; ++i)
        r[i] = 0;
    add_at(r, n, k, v1, l);
    add_at(r, n, 2 * k, vm1, l);
    add_at(r, n, 3 * k, v2, l);
    free_big(buf);
}

void mul_big_ntt(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= 1 && nb >= 1);
    if (detail::ntt_fits(na, nb))
        detail::ntt_mul(r, a, na, b, nb);
    else
        mul_big_toom3(r, a, na, b, nb);
}

void mul_big_fp_ntt(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= 1 && nb >= 1);
    if (fp_ntt_takes(na, nb))
        fp_ntt_product(r, a, na, b, nb);
    else
        mul_big_ntt(r, a, na, b, nb);
}

bool mul_big_vector_route()
{
    return !scalar_forced && detail::fp_ntt_supported();
}

void mul_big_force_scalar(bool scalar)
{
    scalar_forced = scalar;
}

void mul_big(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= 1 && nb >= 1);
    if (a == b && na == nb) {
        sqr_big(r, a, na);
        return;
    }
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    // The transform in doubles at any balance, and earlier for a long a
    // (below Karatsuba's threshold too): one transform of the whole product
    // costs less than pieces of it.
    if (nb >= (na >= 2 * nb ? mul_fp_ntt_unbalanced_threshold : mul_fp_ntt_threshold) && fp_ntt_takes(na, nb))
        fp_ntt_product(r, a, na, b, nb);
    else if (nb < (vec_schoolbook_route() ? mul_vec_karatsuba_threshold : mul_karatsuba_threshold))
        schoolbook_product(r, a, na, b, nb);
    else if (na >= 2 * nb)
        mul_by_pieces(r, a, na, b, nb);
    else if (nb >= mul_ntt_threshold && detail::ntt_fits(na, nb))
        detail::ntt_mul(r, a, na, b, nb);
    else if (nb >= mul_toom3_threshold)
        mul_big_toom3(r, a, na, b, nb);
    else
        mul_big_karatsuba(r, a, na, b, nb);
}

void sqr_big(word_t *r, const word_t *a, std::size_t n)
{
    assert(n >= 1);
    if (n < (vec_schoolbook_route() ? sqr_vec_karatsuba_threshold : sqr_karatsuba_threshold))
        schoolbook_square(r, a, n);
    else if (n >= sqr_fp_ntt_threshold && fp_ntt_takes(n, n))
        fp_ntt_product(r, a, n, a, n);
    else if (n >= sqr_ntt_threshold && detail::ntt_fits(n, n))
        detail::ntt_mul(r, a, n, a, n);
    else if (n >= mul_toom3_threshold)
        mul_big_toom3(r, a, n, a, n);
    else
        mul_big_karatsuba(r, a, n, a, n);
}

}  // namespace bignum
