#include "bignum/detail/toom.h"

#include "bignum/detail/dispatch.h"
#include "bignum/detail/kernels.h"
#include "bignum/detail/params.h"
#include "bignum/detail/route_log.h"
#include "bignum/detail/toom_linear.h"
#include "bignum/detail/vec_schoolbook.h"
#include "bignum/mul.h"
#include "bignum/ops.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace bignum::inline BIGNUM_WIDTH::detail {

namespace {

// The inverse of the odd d modulo 2^w, by Newton's iteration (each step
// doubles the bits that are right; d itself is right in three).
constexpr word_t inverse_of(word_t d)
{
    word_t x = d;
    for (int bits = 3; bits < word_bits; bits *= 2)
        x = static_cast<word_t>(x * (2 - d * x));
    return x;
}

// r[0, n) = q with d q = a mod beta^n, d odd and below 2^(w/2): word by word,
// the quotient's word i being (a_i - borrow) / d mod 2^w and the borrow
// what that word times d took from the words above.
template <word_t d>
void divexact_by(word_t *r, const word_t *a, std::size_t n)
{
    constexpr word_t inv = inverse_of(d);
    static_assert(static_cast<word_t>(inv * d) == 1);
    word_t borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const word_t x = a[i];
        const word_t y = static_cast<word_t>(x - borrow);
        const word_t q = static_cast<word_t>(y * inv);
        r[i] = q;
        borrow = static_cast<word_t>(static_cast<word_t>((dword_t{q} * d) >> word_bits) + (y > x ? 1 : 0));
    }
}

}  // namespace

namespace {

enum class toom_kind { none, t22, t32, t33, t42, t43, t44 };

// The parts of each kind's split.
struct toom_parts {
    std::size_t pa, pb;
};

constexpr toom_parts parts_of(toom_kind k)
{
    switch (k) {
    case toom_kind::t22:
        return {2, 2};
    case toom_kind::t32:
        return {3, 2};
    case toom_kind::t33:
        return {3, 3};
    case toom_kind::t42:
        return {4, 2};
    case toom_kind::t43:
        return {4, 3};
    default:
        return {4, 4};
    }
}

// The Toom layer's crossovers over the base case in force: the vector base
// case's own fields where it runs (dispatch.h), else the scalar ones.
struct toom_crossovers {
    std::size_t karatsuba, sqr_karatsuba;
    std::size_t toom3, toom32, toom42, toom43, toom44, sqr_toom3, sqr_toom4;
};

toom_crossovers toom_crossovers_now()
{
    const params &p = params_now();
    if (vector_base_case())
        return {p.mul_vec_karatsuba_threshold, p.sqr_vec_karatsuba_threshold, p.mul_vec_toom3_threshold,
                p.mul_vec_toom32_threshold,    p.mul_vec_toom42_threshold,    p.mul_vec_toom43_threshold,
                p.mul_vec_toom44_threshold,    p.sqr_vec_toom3_threshold,     p.sqr_vec_toom4_threshold};
    return {p.mul_karatsuba_threshold, p.sqr_karatsuba_threshold, p.mul_toom3_threshold,
            p.mul_toom32_threshold,    p.mul_toom42_threshold,    p.mul_toom43_threshold,
            p.mul_toom44_threshold,    p.sqr_toom3_threshold,     p.sqr_toom4_threshold};
}

}  // namespace

std::size_t karatsuba_threshold(bool square)
{
    const toom_crossovers c = toom_crossovers_now();
    return square ? c.sqr_karatsuba : c.karatsuba;
}

namespace {

// The Toom route of na >= nb words, by the shape's ratio: the balanced
// splits up to 1.15, 4:3 and 3:2 up to 1.6, 4:2 below 3.
toom_kind toom_choice(std::size_t na, std::size_t nb)
{
    const toom_crossovers c = toom_crossovers_now();
    if (nb < c.karatsuba)
        return toom_kind::none;
    toom_kind k = toom_kind::none;
    if (20 * na < 23 * nb)
        k = nb >= c.toom44 ? toom_kind::t44 : nb >= c.toom3 ? toom_kind::t33 : k;
    else if (5 * na < 8 * nb)
        k = nb >= c.toom43 ? toom_kind::t43 : nb >= c.toom32 ? toom_kind::t32 : k;
    else if (na < 3 * nb && nb >= c.toom42)
        k = toom_kind::t42;
    if (k == toom_kind::none || !toom_split_of(na, nb, parts_of(k).pa, parts_of(k).pb).valid)
        return toom_kind::none;
    return k;
}

// The square's split of n words: Toom-4 or Toom-3 from their crossovers
// where their split is valid (the top part not empty), else Karatsuba from
// its own, or none.
toom_kind square_choice(std::size_t n)
{
    const toom_crossovers c = toom_crossovers_now();
    if (n < c.sqr_karatsuba || n < 2)
        return toom_kind::none;
    if (n >= c.sqr_toom4 && n > 3 * ((n + 3) / 4))
        return toom_kind::t44;
    if (n >= c.sqr_toom3 && n > 2 * ((n + 2) / 3))
        return toom_kind::t33;
    return toom_kind::t22;
}

// The split of a part of x >= y words in a product's recursion (a square's
// when square): its Toom route, else Karatsuba from the threshold mul_big
// goes by and where its split is valid, else none (the part goes to
// mul_big or sqr_big).
toom_kind split_choice(std::size_t nx, std::size_t ny, bool square)
{
    if (square)
        return square_choice(nx);
    const toom_kind k = toom_choice(nx, ny);
    if (k != toom_kind::none)
        return k;
    const std::size_t t = toom_crossovers_now().karatsuba;
    return ny >= t && toom_split_of(nx, ny, 2, 2).valid ? toom_kind::t22 : toom_kind::none;
}

std::size_t kind_scratch(toom_kind k, std::size_t na, std::size_t nb, bool square);

// The scratch of part_product on x by y words (a square: x is y).
std::size_t part_scratch(std::size_t nx, std::size_t ny, bool square)
{
    if (nx < ny)
        std::swap(nx, ny);
    const toom_kind k = split_choice(nx, ny, square);
    return k == toom_kind::none ? 0 : kind_scratch(k, nx, ny, square);
}

template <std::size_t pa, std::size_t pb>
void toom_product(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, bool square,
                  word_t *scratch);

void karatsuba_product(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb,
                       word_t *scratch);

void karatsuba_square(word_t *r, const word_t *a, std::size_t na, word_t *scratch);

// r[0, 2n) = a[0, n)^2 as part_product's square: by its split in scratch,
// else by sqr_big.
void square_part(word_t *r, const word_t *a, std::size_t n, word_t *scratch)
{
    switch (square_choice(n)) {
    case toom_kind::t22:
        return karatsuba_square(r, a, n, scratch);
    case toom_kind::t33:
        return toom_product<3, 3>(r, a, n, a, n, true, scratch);
    case toom_kind::t44:
        return toom_product<4, 4>(r, a, n, a, n, true, scratch);
    default:
        return sqr_big(r, a, n);
    }
}

// r[0, nx + ny) = x * y, a part of a Toom product (a square when square,
// x then being y): by a Toom route in scratch where its shape takes one,
// else by mul_big or sqr_big. The parts are below the top's size, which
// did not take a transform, so the transforms' crossovers are not looked
// at here.
void part_product(word_t *r, const word_t *x, std::size_t nx, const word_t *y, std::size_t ny, bool square,
                  word_t *scratch)
{
    if (square)
        return square_part(r, x, nx, scratch);
    if (nx < ny) {
        std::swap(x, y);
        std::swap(nx, ny);
    }
    switch (split_choice(nx, ny, false)) {
    case toom_kind::t22:
        return karatsuba_product(r, x, nx, y, ny, scratch);
    case toom_kind::t32:
        return toom_product<3, 2>(r, x, nx, y, ny, false, scratch);
    case toom_kind::t33:
        return toom_product<3, 3>(r, x, nx, y, ny, false, scratch);
    case toom_kind::t42:
        return toom_product<4, 2>(r, x, nx, y, ny, false, scratch);
    case toom_kind::t43:
        return toom_product<4, 3>(r, x, nx, y, ny, false, scratch);
    case toom_kind::t44:
        return toom_product<4, 4>(r, x, nx, y, ny, false, scratch);
    case toom_kind::none:
        break;
    }
    mul_big(r, x, nx, y, ny);
}

// The words of one evaluation (n + 1) and of one product of two (2n + 2),
// for parts of n words.
constexpr std::size_t eval_words(std::size_t n)
{
    return n + 1;
}

constexpr std::size_t product_words(std::size_t n)
{
    return 2 * n + 2;
}

// This split's own scratch: the products at the d - 1 points other than 0
// and infinity, and four evaluations.
constexpr std::size_t own_scratch(std::size_t pa, std::size_t pb, std::size_t n)
{
    return (pa + pb - 3) * product_words(n) + 4 * eval_words(n);
}

std::size_t kind_scratch(toom_kind k, std::size_t na, std::size_t nb, bool square)
{
    const auto [pa, pb] = parts_of(k);
    const toom_split sp = toom_split_of(na, nb, pa, pb);
    assert(sp.valid);
    if (k == toom_kind::t22)  // the product at -1, then the parts' scratch
        return 2 * sp.n + std::max(part_scratch(sp.n, sp.n, square), part_scratch(sp.s, sp.t, square));
    const std::size_t e = eval_words(sp.n);
    const std::size_t parts = std::max({part_scratch(e, e, square), part_scratch(sp.n, sp.n, square),
                                        part_scratch(sp.s, sp.t, square)});
    return own_scratch(pa, pb, sp.n) + parts;
}

// The part i of p parts of n words of a, the top one of s words.
struct parts_view {
    const word_t *a;
    std::size_t p, n, s;
    const word_t *at(std::size_t i) const { return a + i * n; }
    std::size_t len(std::size_t i) const { return i + 1 == p ? s : n; }
};

// x[0, n + 1) = the sum of parts first, first + 2, ... times 4^j (shift 2j)
// for the j-th term when by_four, else times 1; the terms at most 2.
void sum_alternate(word_t *x, const parts_view &v, std::size_t first, bool by_four)
{
    const std::size_t n = v.n;
    if (first + 2 < v.p) {
        const word_t *hi = v.at(first + 2);
        const std::size_t nh = v.len(first + 2);
        x[n] = by_four ? addlsh_big(x, v.at(first), n, hi, nh, 2) : add_big(x, v.at(first), n, hi, nh);
        return;
    }
    const std::size_t nl = v.len(first);
    std::copy(v.at(first), v.at(first) + nl, x);
    std::fill(x + nl, x + n + 1, word_t{0});
}

// xp = E + O and xm = |E - O| (n + 1 words each) from E in xp and O in
// o[0, no), no <= n + 1 (o may be xm), in one pass over O's words; returns
// whether E < O.
bool plus_minus(word_t *xp, word_t *xm, const word_t *o, std::size_t no, std::size_t n)
{
    const std::size_t top = n + 1 - no;
    const bool negative = len_big(xp + no, top) == 0 && cmp_big(xp, o, no) < 0;
    if (negative) {
        // E's words from no on are zero
        const word_t carry = add_sub_big(xp, xm, o, xp, no) >> 1;
        std::fill(xm + no, xm + n + 1, word_t{0});
        if (top > 0) {
            xp[no] = carry;
            std::fill(xp + no + 1, xp + n + 1, word_t{0});
        }
        return true;
    }
    const word_t flags = add_sub_big(xp, xm, xp, o, no);
    assert_no_carry(sub_word_big(xm + no, xp + no, top, flags & 1));
    assert_no_carry(add_word_big(xp + no, xp + no, top, flags >> 1));
    return false;
}

// xp = a(1), xm = |a(-1)| (n + 1 words); returns whether a(-1) < 0. The
// odd parts' sum is a1 itself below four parts.
bool eval_pm1(word_t *xp, word_t *xm, const parts_view &v)
{
    sum_alternate(xp, v, 0, false);
    if (v.p == 4) {
        sum_alternate(xm, v, 1, false);
        return plus_minus(xp, xm, xm, v.n + 1, v.n);
    }
    return plus_minus(xp, xm, v.at(1), v.len(1), v.n);
}

// xp = a(2), xm = |a(-2)|, at most 4 parts; returns whether a(-2) < 0.
bool eval_pm2(word_t *xp, word_t *xm, const parts_view &v)
{
    sum_alternate(xp, v, 0, true);
    sum_alternate(xm, v, 1, true);
    shl_big(xm, xm, v.n + 1, 1);
    return plus_minus(xp, xm, xm, v.n + 1, v.n);
}

// x[0, n + 1) = a(2), by Horner's rule from the top part.
void eval_2(word_t *x, const parts_view &v)
{
    const std::size_t n = v.n, p = v.p;
    x[n] = addlsh_big(x, v.at(p - 2), n, v.at(p - 1), v.s, 1);
    for (std::size_t i = p - 2; i-- > 0;)
        x[n] = static_cast<word_t>((x[n] << 1) + addlsh_big(x, v.at(i), n, x, n, 1));
}

// x[0, n + 1) = 2^(p-1) a(1/2), by Horner's rule from the bottom part.
void eval_half(word_t *x, const parts_view &v)
{
    const std::size_t n = v.n, p = v.p;
    x[n] = addlsh_big(x, v.at(1), n, v.at(0), n, 1);
    for (std::size_t i = 2; i + 1 < p; ++i)
        x[n] = static_cast<word_t>((x[n] << 1) + addlsh_big(x, v.at(i), n, x, n, 1));
    x[n] = static_cast<word_t>((x[n] << 1) | shl_big(x, x, n, 1));
    x[n] = static_cast<word_t>(x[n] + add_big(x, x, n, v.at(p - 1), v.s));
}

// r[o, nr) += c[0, l), where the sum is known to fit.
void add_coefficient(word_t *r, std::size_t nr, std::size_t o, const word_t *c, std::size_t l)
{
    l = len_big(c, l);
    assert(o + l <= nr);
    if (l > 0)
        assert_no_carry(add_big(r + o, r + o, nr - o, c, l));
}

// (E, O) from v(1) in p and |v(-1)| in m, v(-1) < 0 when negative: 2E in
// one of them and 2O in the other (one pass), halved; E the even
// coefficients' sum, O the odd ones'. Also for 2 and -2, where the odd
// sum is twice as large, shift_odd then 2.
std::pair<word_t *, word_t *> even_odd(word_t *p, word_t *m, bool negative, std::size_t l, int shift_odd)
{
    add_sub_big(p, m, p, m, l);
    word_t *e = negative ? m : p, *o = negative ? p : m;
    shr_big(e, e, l, 1);
    shr_big(o, o, l, shift_odd);
    return {e, o};
}

// d[0, nx) = |x - y| for x of nx words and y of ny <= nx words; true when
// x < y.
bool abs_diff(word_t *d, const word_t *x, std::size_t nx, const word_t *y, std::size_t ny)
{
    assert(nx >= ny);
    const bool x_less = len_big(x + ny, nx - ny) == 0 && cmp_big(x, y, ny) < 0;
    if (x_less) {
        sub_big(d, y, ny, x, ny);
        std::fill(d + ny, d + nx, word_t{0});
    } else {
        sub_big(d, x, nx, y, ny);
    }
    return x_less;
}

// r[n, 2n + m) += L + H - vm (or + vm when negative) for Karatsuba's
// middle, with L = a0 b0 = L0 + L1 X in r[0, 2n), H = a1 b1 = H0 + H1 X in
// r[2n, 2n + m), n <= m <= 2n, and vm = (a0 - a1)(b0 - b1) of 2n words:
// t = H0 + L1 summed once for both of its places, L0 + t and vm in one
// kernel, then H1 and the carries.
void karatsuba_middle(word_t *r, std::size_t n, std::size_t m, const word_t *vm, bool negative)
{
#if BIGNUM_KERNELS_ADX
    const word_t sums = kernels_adx() ? karatsuba_sums_adx(r, vm, n, !negative)
                                      : karatsuba_sums_portable(r, vm, n, !negative);
#else
    const word_t sums = karatsuba_sums_portable(r, vm, n, !negative);
#endif
    // t's carry goes at both of its places, 2n and 3n; vm's borrow counts
    // as a carry less one. What goes at 2n is between -1 and 3, what goes
    // at 3n is cy, mod beta, a borrow taken from it
    const word_t less = negative ? 0 : 1;
    const word_t at_2n = static_cast<word_t>((sums & 1) + (sums >> 1 & 1) + (sums >> 2 & 1) - less);
    word_t cy = static_cast<word_t>((sums & 1) + (sums >> 3 & 1) - less);
    word_t *mid = r + 2 * n;
    if (m > n)
        cy = static_cast<word_t>(cy + add_big(mid, mid, n, r + 3 * n, m - n));  // + H1
    if (at_2n == static_cast<word_t>(-1))
        cy = static_cast<word_t>(cy - sub_word_big(mid, mid, n, 1));
    else
        cy = static_cast<word_t>(cy + add_word_big(mid, mid, n, at_2n));
    // the product is at least a1 b1 X^2, whose words from 3n on, H1, are in
    // place: what goes there is no borrow
    assert(cy <= 3);
    assert_no_carry(add_word_big(r + 3 * n, r + 3 * n, m - n, cy));
}

// Karatsuba's product: with X = beta^n, a = a0 + a1 X, b = b0 + b1 X,
// a1 b0 + a0 b1 = a0 b0 + a1 b1 - (a0 - a1)(b0 - b1). The differences go in
// r, their product in scratch, then a0 b0 and a1 b1 in r, and the middle
// is added on.
void karatsuba_product(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb,
                       word_t *scratch)
{
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    const toom_split sp = toom_split_of(na, nb, 2, 2);
    assert(sp.valid);
    route_taken(route::karatsuba);
    const std::size_t n = sp.n;
    word_t *da = r, *db = r + n, *vm = scratch, *rest = scratch + 2 * n;
    const bool negative = abs_diff(da, a, n, a + n, sp.s) != abs_diff(db, b, n, b + n, sp.t);
    part_product(vm, da, n, db, n, false, rest);
    part_product(r, a, n, b, n, false, rest);
    part_product(r + 2 * n, a + n, sp.s, b + n, sp.t, false, rest);
    karatsuba_middle(r, n, sp.s + sp.t, vm, negative);
}

// Karatsuba's square: as the product, the difference's square positive.
void karatsuba_square(word_t *r, const word_t *a, std::size_t na, word_t *scratch)
{
    const std::size_t n = na - na / 2, s = na - n;
    assert(s >= 1);
    route_taken(route::karatsuba);
    word_t *vm = scratch, *rest = scratch + 2 * n;
    abs_diff(r, a, n, a + n, s);
    square_part(vm, r, n, rest);
    square_part(r, a, n, rest);
    square_part(r + 2 * n, a + n, s, rest);
    karatsuba_middle(r, n, 2 * s, vm, false);
}

// The coefficients of a degree-4 product into r[0, nr) from its values:
// c0 in r[0, 2n), c4 in r[4n, 4n + ninf), v(1) in v1, |v(-1)| in vm1
// (v(-1) < 0 when negative), v(2) in v2, each of 2n + 2 words (the top one
// zero) and overwritten. Every step's value is a sum of coefficients, so
// none is negative; c2 goes to its place directly, c1 and c3 are added on;
// each halving in one pass with the sum or difference before it.
void interpolate_degree4(word_t *r, std::size_t nr, std::size_t n, word_t *v1, word_t *vm1, bool negative,
                         word_t *v2, std::size_t ninf)
{
    const std::size_t l = 2 * n + 1;
    const word_t *c0 = r, *c4 = r + 4 * n;
    if (negative) {
        add_big(v2, v2, l, vm1, l);   // 3 c1 + 3 c2 + 9 c3 + 15 c4
        add_half_big(vm1, v1, vm1, l);  // c1 + c3
    } else {
        sub_big(v2, v2, l, vm1, l);
        sub_half_big(vm1, v1, vm1, l);
    }
    divexact_by3_big(v2, v2, l);      // c1 + c2 + 3 c3 + 5 c4
    sub_big(v1, v1, l, c0, 2 * n);    // c1 + c2 + c3 + c4
    sub_half_big(v2, v2, v1, l);      // c3 + 2 c4
    sub_big(v1, v1, l, vm1, l);       // c2 + c4
    sublsh_big(v2, v2, l, c4, ninf, 1);  // c3
    sub_big(vm1, vm1, l, v2, l);      // c1
    const word_t c2_top = static_cast<word_t>(v1[2 * n] - sub_big(r + 2 * n, v1, 2 * n, c4, ninf));
    add_coefficient(r, nr, n, vm1, l);
    add_coefficient(r, nr, 3 * n, v2, l);
    assert_no_carry(add_word_big(r + 4 * n, r + 4 * n, nr - 4 * n, c2_top));
}

// The Toom product of the split into pa and pb parts, a square (a being b)
// when square.
template <std::size_t pa, std::size_t pb>
void toom_product(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, bool square,
                  word_t *scratch)
{
    constexpr std::size_t d = pa + pb - 2;  // the product's degree
    static_assert(d >= 3 && d <= 6);
    const toom_split sp = toom_split_of(na, nb, pa, pb);
    assert(sp.valid);
    assert(!square || (a == b && na == nb));
    if (pa == 3 && pb == 2)
        route_taken(route::toom32);
    else if (pa == 3 && pb == 3)
        route_taken(square ? route::toom3_sqr : route::toom3);
    else if (pa == 4 && pb == 2)
        route_taken(route::toom42);
    else if (pa == 4 && pb == 3)
        route_taken(route::toom43);
    else
        route_taken(square ? route::toom4_sqr : route::toom44);
    const std::size_t n = sp.n, e = eval_words(n), l = product_words(n), nr = na + nb, ninf = sp.s + sp.t;
    const parts_view va{a, pa, n, sp.s}, vb{b, pb, n, sp.t};
    // Products at 1, -1 (and 2, -2, 1/2 as the degree needs them), then
    // the four evaluations, then the parts' scratch.
    word_t *w1 = scratch, *wm1 = w1 + l, *w2 = wm1 + l, *wm2 = w2 + l, *wh = wm2 + l;
    word_t *ap = scratch + (d - 1) * l, *am = ap + e, *bp = am + e, *bm = bp + e;
    word_t *rest = bm + e;
    if (square) {
        bp = ap;
        bm = am;
    }
    word_t *c0 = r, *cd = r + d * n;
    part_product(c0, a, n, b, n, square, rest);
    part_product(cd, va.at(pa - 1), sp.s, vb.at(pb - 1), sp.t, square, rest);

    // the signs at -1 and -2: a square's are positive
    bool neg1 = eval_pm1(ap, am, va);
    neg1 = square ? false : neg1 != eval_pm1(bp, bm, vb);
    part_product(w1, ap, e, bp, e, square, rest);
    part_product(wm1, am, e, bm, e, square, rest);
    bool neg2 = false;
    if constexpr (d == 4) {
        eval_2(ap, va);
        if (!square)
            eval_2(bp, vb);
        part_product(w2, ap, e, bp, e, square, rest);
    } else if constexpr (d >= 5) {
        neg2 = eval_pm2(ap, am, va);
        neg2 = square ? false : neg2 != eval_pm2(bp, bm, vb);
        part_product(w2, ap, e, bp, e, square, rest);
        part_product(wm2, am, e, bm, e, square, rest);
    }
    if constexpr (d == 6) {
        eval_half(ap, va);
        if (!square)
            eval_half(bp, vb);
        part_product(wh, ap, e, bp, e, square, rest);
    }

    if constexpr (d == 4) {
        interpolate_degree4(r, nr, n, w1, wm1, neg1, w2, ninf);
        return;
    }
    // Interpolation in place, each value mod beta^l (two's complement where
    // it may be negative: only c1 - c5 at degree 6), each step naming it.
    auto [e1, o1] = even_odd(w1, wm1, neg1, l, 1);  // c0 + c2 + c4 + c6, c1 + c3 + c5
    word_t *c[d + 1] = {c0};
    c[d] = cd;
    sub_big(e1, e1, l, c0, 2 * n);
    if constexpr (d % 2 == 0) {
        sub_big(e1, e1, l, cd, ninf);  // c2 + c4
    }
    if constexpr (d == 3) {
        sub_big(o1, o1, l, cd, ninf);  // c1
        c[1] = o1;
        c[2] = e1;
    } else {
        auto [e2, o2] = even_odd(w2, wm2, neg2, l, 2);  // c0 + 4 c2 + 16 c4 + 64 c6, c1 + 4 c3 + 16 c5
        sub_big(e2, e2, l, c0, 2 * n);
        if constexpr (d == 6) {
            sublsh_big(e2, e2, l, cd, ninf, 6);
        }
        shr_big(e2, e2, l, 2);        // c2 + 4 c4
        sub_big(e2, e2, l, e1, l);    // 3 c4
        divexact_by3_big(e2, e2, l);  // c4
        sub_big(e1, e1, l, e2, l);    // c2
        c[2] = e1;
        c[4] = e2;
        if constexpr (d == 5) {
            sub_big(o1, o1, l, cd, ninf);        // c1 + c3
            sublsh_big(o2, o2, l, cd, ninf, 4);  // c1 + 4 c3
            sub_big(o2, o2, l, o1, l);           // 3 c3
            divexact_by3_big(o2, o2, l);         // c3
            sub_big(o1, o1, l, o2, l);           // c1
            c[1] = o1;
            c[3] = o2;
        } else {
            // wh = 64 c0 + 32 c1 + 16 c2 + 8 c3 + 4 c4 + 2 c5 + c6
            sub_big(wh, wh, l, cd, ninf);
            sublsh_big(wh, wh, l, c0, 2 * n, 6);
            sublsh_big(wh, wh, l, e1, l, 4);
            sublsh_big(wh, wh, l, e2, l, 2);
            shr_big(wh, wh, l, 1);        // 16 c1 + 4 c3 + c5
            sub_big(o2, o2, l, o1, l);    // 3 c3 + 15 c5
            divexact_by3_big(o2, o2, l);  // c3 + 5 c5
            sub_big(wh, wh, l, o1, l);    // 15 c1 + 3 c3
            divexact_by3_big(wh, wh, l);  // 5 c1 + c3
            sub_big(wh, wh, l, o2, l);    // 5 c1 - 5 c5
            divexact_by<5>(wh, wh, l);    // c1 - c5
            sub_big(o1, wh, l, o1, l);    // -c3 - 2 c5
            add_big(o1, o1, l, o2, l);    // 3 c5
            divexact_by3_big(o1, o1, l);  // c5
            add_big(wh, wh, l, o1, l);    // c1
            sub_big(o2, o2, l, o1, l);
            sublsh_big(o2, o2, l, o1, l, 2);  // c3
            c[1] = wh;
            c[3] = o2;
            c[5] = o1;
        }
    }
    // c0 and c_d are in place; the others go on at their offsets.
    std::fill(r + 2 * n, r + d * n, word_t{0});
    for (std::size_t i = 1; i < d; ++i)
        add_coefficient(r, nr, i * n, c[i], l);
}

}  // namespace

void mul_karatsuba(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, word_t *scratch)
{
    karatsuba_product(r, a, na, b, nb, scratch);
}

std::size_t mul_karatsuba_scratch(std::size_t na, std::size_t nb)
{
    return kind_scratch(toom_kind::t22, std::max(na, nb), std::min(na, nb), false);
}

void sqr_karatsuba(word_t *r, const word_t *a, std::size_t n, word_t *scratch)
{
    karatsuba_square(r, a, n, scratch);
}

std::size_t sqr_karatsuba_scratch(std::size_t n)
{
    return kind_scratch(toom_kind::t22, n, n, true);
}

void mul_toom32(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, word_t *scratch)
{
    toom_product<3, 2>(r, a, na, b, nb, false, scratch);
}

std::size_t mul_toom32_scratch(std::size_t na, std::size_t nb)
{
    return kind_scratch(toom_kind::t32, na, nb, false);
}

void mul_toom33(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, word_t *scratch)
{
    toom_product<3, 3>(r, a, na, b, nb, false, scratch);
}

std::size_t mul_toom33_scratch(std::size_t na, std::size_t nb)
{
    return kind_scratch(toom_kind::t33, na, nb, false);
}

void mul_toom42(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, word_t *scratch)
{
    toom_product<4, 2>(r, a, na, b, nb, false, scratch);
}

std::size_t mul_toom42_scratch(std::size_t na, std::size_t nb)
{
    return kind_scratch(toom_kind::t42, na, nb, false);
}

void mul_toom43(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, word_t *scratch)
{
    toom_product<4, 3>(r, a, na, b, nb, false, scratch);
}

std::size_t mul_toom43_scratch(std::size_t na, std::size_t nb)
{
    return kind_scratch(toom_kind::t43, na, nb, false);
}

void mul_toom44(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, word_t *scratch)
{
    toom_product<4, 4>(r, a, na, b, nb, false, scratch);
}

std::size_t mul_toom44_scratch(std::size_t na, std::size_t nb)
{
    return kind_scratch(toom_kind::t44, na, nb, false);
}

void sqr_toom3(word_t *r, const word_t *a, std::size_t n, word_t *scratch)
{
    toom_product<3, 3>(r, a, n, a, n, true, scratch);
}

std::size_t sqr_toom3_scratch(std::size_t n)
{
    return kind_scratch(toom_kind::t33, n, n, true);
}

void sqr_toom4(word_t *r, const word_t *a, std::size_t n, word_t *scratch)
{
    toom_product<4, 4>(r, a, n, a, n, true, scratch);
}

std::size_t sqr_toom4_scratch(std::size_t n)
{
    return kind_scratch(toom_kind::t44, n, n, true);
}

bool toom_takes(std::size_t na, std::size_t nb)
{
    return toom_choice(na, nb) != toom_kind::none;
}

void mul_toom(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= nb && toom_takes(na, nb));
    toom_scratch scratch(part_scratch(na, nb, false));
    part_product(r, a, na, b, nb, false, scratch.words);
}

void sqr_split(word_t *r, const word_t *a, std::size_t n)
{
    assert(square_choice(n) != toom_kind::none);
    // A square's scratch is at most 20n words (by induction: Karatsuba's
    // 2h + 20h, h = ceil(n / 2) < n, Toom-3's 10m + 10 + 20(m + 1) with
    // m = ceil(n / 3) and Toom-4's 14m + 14 + 20(m + 1) with m = ceil(n / 4)
    // are no more, from the least n each split takes), so that a small one
    // on the stack need not sum it level by level.
    const std::size_t words = 20 * n <= toom_scratch::local_words ? 20 * n : part_scratch(n, n, true);
    assert(part_scratch(n, n, true) <= words);
    toom_scratch scratch(words);
    square_part(r, a, n, scratch.words);
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail
