#include "bignum/mul.h"

#include "bignum/detail/dispatch.h"
#include "bignum/detail/fp_ntt.h"
#include "bignum/detail/ifma_basecase.h"
#include "bignum/detail/kernels.h"
#include "bignum/detail/mul_routes.h"
#include "bignum/detail/ntt.h"
#include "bignum/detail/param_tables.h"
#include "bignum/detail/params.h"
#include "bignum/detail/route_log.h"
#include "bignum/detail/toom.h"
#include "bignum/detail/vec_schoolbook.h"
#include "bignum/ops.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace bignum::inline BIGNUM_WIDTH::detail {

namespace {

// Whether the transform in doubles takes na by nb words.
bool fp_ntt_takes(std::size_t na, std::size_t nb)
{
    return vector_routes() && fp_ntt_length(na, nb) != 0;
}

// The product by the transform in doubles, its scratch from here.
void fp_ntt_product(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    word_t *scratch = alloc_big(fp_ntt_scratch_words(na, nb));
    fp_ntt_mul(r, a, na, b, nb, scratch);
    free_big(scratch);
}

// The vector schoolbook takes every base case below Karatsuba's crossovers
// (the IFMA base case hands what passes its reach to the scalar one).
static_assert(every_table([](const params &p) {
    return !vec_schoolbook_exists || (p.mul_vec_karatsuba_threshold <= vec_schoolbook_max_words + 1 &&
                                      p.sqr_vec_karatsuba_threshold <= vec_schoolbook_max_words + 1);
}));

// Whether the IFMA base case takes a shorter operand of n words from
// threshold on.
bool ifma_takes(std::size_t n, std::size_t threshold)
{
    return ifma_basecase_exists && n >= threshold && n <= ifma_max_words && ifma_routes();
}

// The base case, na >= nb: by the IFMA base case where it runs, from
// ifma_mul_threshold words; else by the vector schoolbook where it is the
// route, from vec_schoolbook_threshold words.
void schoolbook_product(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    if (ifma_takes(nb, params_now().ifma_mul_threshold)) {
        ifma_mul(r, a, na, b, nb);
        return;
    }
    if constexpr (vec_schoolbook_exists) {
        if (nb >= params_now().vec_schoolbook_threshold && vector_routes()) {
            vec_schoolbook_mul(r, a, na, b, nb);
            return;
        }
    }
    mul_big_schoolbook(r, a, na, b, nb);
}

// The square's base case: by the IFMA base case where it runs, from
// ifma_sqr_threshold words; by the vector schoolbook where it is the route,
// from vec_schoolbook_threshold words; else each cross product once, by
// the ADX kernel where it runs.
void schoolbook_square(word_t *r, const word_t *a, std::size_t n)
{
    if (ifma_takes(n, params_now().ifma_sqr_threshold)) {
        ifma_sqr(r, a, n);
        return;
    }
    if constexpr (vec_schoolbook_exists) {
        if (n >= params_now().vec_schoolbook_threshold && vector_routes()) {
            vec_schoolbook_sqr(r, a, n);
            return;
        }
    }
    route_taken(route::sqr_schoolbook);
    sqr_basecase(r, a, n);
}

// a * b, na >= nb, as a sum of nb-word pieces of a times b.
void mul_by_pieces(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= nb && nb >= 1);
    if (na > nb)
        route_taken(route::mul_pieces);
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

}  // namespace bignum::inline BIGNUM_WIDTH::detail

namespace bignum::inline BIGNUM_WIDTH {

void mul_big_wrap(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, std::size_t n)
{
    assert(n >= 2 && n % 2 == 0 && na >= 1 && na <= n && nb >= 1 && nb <= n);
    // B = beta^h, n = 2h: x = a * b mod (B^2 - 1) from x1 = x mod (B - 1)
    // and x2 = x mod (B + 1), the two moduli being coprime (B - 1 is odd).
    detail::route_taken(detail::route::wrap);
    const std::size_t h = n / 2;
    word_t *buf = alloc_big(10 * h + 8);
    word_t *a1 = buf, *b1 = a1 + h, *p1 = b1 + h;                 // h, h, 2h
    word_t *a2 = p1 + 2 * h, *b2 = a2 + h + 1, *p2 = b2 + h + 1;  // h+1, h+1, 2h+2
    word_t *t = p2 + 2 * h + 2;                                   // h
    using detail::fold_minus_one, detail::fold_plus_one;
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

}  // namespace bignum::inline BIGNUM_WIDTH

namespace bignum::inline BIGNUM_WIDTH::detail {

void mul_big_rows(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= 1 && nb >= 1);
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    route_taken(route::mul_rows);
#if BIGNUM_KERNELS_ADX
    if (kernels_adx()) {
        mul_basecase_adx(r, a, na, b, nb);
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
    // out, sum / 2^w, is below nb * 2^w + 2^w and fits a double word
    // (add_column sums one column).
    route_taken(route::mul_columns);
    dword_t carry = 0;
    for (std::size_t k = 0; k + 1 < na + nb; ++k) {
        const std::size_t first = k >= nb ? k - nb + 1 : 0, last = k < na ? k : na - 1;
        dword_t acc = carry;
        word_t top = 0;
        add_column(&acc, &top, a + first, b + (k - first), last - first + 1);
        r[k] = static_cast<word_t>(acc);
        carry = (acc >> word_bits) | (dword_t{top} << word_bits);
    }
    r[na + nb - 1] = static_cast<word_t>(carry);
}

void mul_big_schoolbook(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    // Rows for a short operand: a column of a few products costs more to
    // set up than its two sums in registers save. Rows at any size by the
    // ADX kernel, whose rows beat columns at every size.
    if (kernels_adx() || std::min(na, nb) < params_now().mul_column_threshold)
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
    if (!toom_split_of(na, nb, 2, 2).valid) {
        mul_by_pieces(r, a, na, b, nb);
        return;
    }
    const bool square = a == b && na == nb;
    toom_scratch scratch(square ? sqr_karatsuba_scratch(na) : mul_karatsuba_scratch(na, nb));
    if (square)
        sqr_karatsuba(r, a, na, scratch.words);
    else
        mul_karatsuba(r, a, na, b, nb, scratch.words);
}

void mul_big_toom3(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= 1 && nb >= 1);
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (!toom_split_of(na, nb, 3, 3).valid) {
        mul_big_karatsuba(r, a, na, b, nb);
        return;
    }
    word_t *scratch = alloc_big(mul_toom33_scratch(na, nb));
    mul_toom33(r, a, na, b, nb, scratch);
    free_big(scratch);
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail

namespace bignum::inline BIGNUM_WIDTH {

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
    using namespace detail;
    const params &p = params_now();
    // The transform in doubles at any balance, and earlier for a long a
    // (below Karatsuba's threshold too): one transform of the whole product
    // costs less than pieces of it.
    if (nb >= (na >= 2 * nb ? p.mul_fp_ntt_unbalanced_threshold : p.mul_fp_ntt_threshold) && fp_ntt_takes(na, nb))
        fp_ntt_product(r, a, na, b, nb);
    else if (nb < karatsuba_threshold(false))
        schoolbook_product(r, a, na, b, nb);
    else if (na >= 3 * nb)
        mul_by_pieces(r, a, na, b, nb);
    else if (nb >= p.mul_ntt_threshold && ntt_fits(na, nb))
        ntt_mul(r, a, na, b, nb);
    else if (toom_takes(na, nb))
        mul_toom(r, a, na, b, nb);
    else
        mul_big_karatsuba(r, a, na, b, nb);
}

void sqr_big(word_t *r, const word_t *a, std::size_t n)
{
    assert(n >= 1);
    using namespace detail;
    const params &p = params_now();
    if (n < karatsuba_threshold(true) || n == 1)
        schoolbook_square(r, a, n);
    else if (n >= p.sqr_fp_ntt_threshold && fp_ntt_takes(n, n))
        fp_ntt_product(r, a, n, a, n);
    else if (n >= p.sqr_ntt_threshold && ntt_fits(n, n))
        ntt_mul(r, a, n, a, n);
    else
        sqr_split(r, a, n);
}

}  // namespace bignum::inline BIGNUM_WIDTH
