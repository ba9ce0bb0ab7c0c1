#include "bignum/div.h"

#include "bignum/detail/fp_ntt.h"
#include "bignum/detail/ntt.h"
#include "bignum/mul.h"
#include "bignum/ops.h"
#include "bignum/word_div.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace bignum {

namespace {

// Long division of u[0, n + qn) by d[0, n) (top bit set, u's top n words
// below d) in place: q[0, qn) gets the quotient, u[0, n) the remainder and
// u[n, n + qn) zeros. Each quotient word is estimated from the top two words
// of the running remainder and the top two of d (at most one too large after
// that), then fixed by adding d back when the subtraction borrows.
void div_normalised_schoolbook(word_t *q, word_t *u, std::size_t qn, const word_t *d, std::size_t n)
{
    const word_t d1 = d[n - 1];
    const word_t d2 = n >= 2 ? d[n - 2] : 0;
    const word_t v = recip_word(d1);
    for (std::size_t j = qn; j-- > 0;) {
        // u[j, j + n + 1) < d * beta: its quotient by d is one word
        word_t *uj = u + j;
        const word_t u1 = uj[n];
        const word_t u0 = uj[n - 1];
        word_t qhat;
        word_t rhat;
        bool rhat_big;
        if (u1 >= d1) {
            // u1 == d1: the quotient word is at most beta - 1, and
            // (u1, u0) - (beta - 1) * d1 = u0 + d1.
            qhat = static_cast<word_t>(~word_t{0});
            rhat = static_cast<word_t>(u0 + d1);
            rhat_big = rhat < u0;
        } else {
            const word_qr e = div_2by1(u1, u0, d1, v);
            qhat = e.q;
            rhat = e.r;
            rhat_big = false;
        }
        if (n >= 2) {
            const word_t u2 = uj[n - 2];
            // qhat * (d1, d2) above (u1, u0, u2) means qhat is too large; at
            // most twice, as rhat grows by d1 (>= beta / 2) each time
            while (!rhat_big && dword_t{qhat} * d2 > ((dword_t{rhat} << word_bits) | u2)) {
                --qhat;
                rhat = static_cast<word_t>(rhat + d1);
                rhat_big = rhat < d1;
            }
        }
        const word_t borrow = submul_word_big(uj, d, n, qhat);
        if (u1 < borrow) {
            // qhat was one too large: add d back, whose carry cancels the
            // borrow left in uj[n]
            assert_no_carry(static_cast<word_t>(u1 - borrow + add_big(uj, uj, n, d, n)));
            --qhat;
        }
        assert(u1 >= borrow ? u1 == borrow : true);
        uj[n] = 0;
        q[j] = qhat;
    }
}

// The check's length for n divisor words on the plain route: n + 1 (the
// remainders' range needs it) made even for mul_big_wrap.
std::size_t wrap_words(std::size_t n)
{
    return n + 1 + (n + 1) % 2;
}

// qb[0, k) = the block's estimate from qe[0, k + 1), the high words of the
// top of the dividend times the reciprocal: at most beta^k - 1, which the
// quotient is at most.
void take_estimate(word_t *qb, const word_t *qe, std::size_t k)
{
    if (qe[k] != 0)
        std::fill(qb, qb + k, static_cast<word_t>(~word_t{0}));
    else
        std::copy(qe, qe + k, qb);
}

// Ends a block from t[0, nc) = its estimate qb[0, k) times d[0, n) modulo
// beta^nc - 1 (zero may come as beta^nc - 1), nc >= n + 1, n + k <= 2 nc,
// qb within one of the quotient either way: fixes qb to the quotient and
// leaves u[0, n) = the remainder, u[n, n + k) = 0. uf is scratch of nc
// words; t is overwritten.
void end_block_by_residue(word_t *qb, word_t *u, std::size_t k, const word_t *d, std::size_t n, word_t *t,
                          word_t *uf, std::size_t nc)
{
    const std::size_t nu = n + k;
    assert(nc >= n + 1 && nu <= 2 * nc);
    // uf = u modulo beta^nc - 1, the words from nc on folded onto the low
    // ones; after an end-around carry the sum is below beta^(nu - nc), so
    // the unit added cannot carry again
    if (nu <= nc) {
        std::copy(u, u + nu, uf);
        std::fill(uf + nu, uf + nc, word_t{0});
    } else {
        std::copy(u, u + nc, uf);
        assert_no_carry(add_word_big(uf, uf, nc, add_big(uf, uf, nc, u + nc, nu - nc)));
    }
    // uf = uf - t modulo beta^nc - 1: a borrow means beta^nc was added, one
    // more than the modulus, and the difference is then at least one
    if (sub_big(uf, uf, nc, t, nc) != 0)
        assert_no_carry(sub_word_big(uf, uf, nc, 1));
    if (std::all_of(uf, uf + nc, [](word_t w) { return w == static_cast<word_t>(~word_t{0}); }))
        std::fill(uf, uf + nc, word_t{0});
    // uf in [0, beta^nc - 1) now, the residue of the remainder u - qb * d.
    // That lies in (-d, 2d): one quotient too many leaves more than -d
    // (qb = q + 1 only when the exact remainder is above (1 - 2/beta) d, see
    // div_block), one too few less than 2d. The range is shorter than the
    // modulus (3d < beta^(n+1) - 1), so the residue tells the remainder.
    // It is negative, uf - (beta^nc - 1), exactly when uf + d reaches
    // beta^nc; then qb is one too large and the remainder plus d is uf + d +
    // 1 - beta^nc, in [0, d). Otherwise it is uf, in [0, 2d): one
    // subtraction of d at most.
    const word_t *rem = uf;
    if (add_big(t, uf, nc, d, n) != 0) {
        assert_no_carry(add_word_big(t, t, nc, 1));
        assert_no_carry(sub_word_big(qb, qb, k, 1));
        rem = t;
    } else if (uf[n] != 0 || cmp_big(uf, d, n) >= 0) {
        assert_no_carry(sub_big(uf, uf, n + 1, d, n));
        // the quotient is below beta^k, so qb + 1 fits
        assert_no_carry(add_word_big(qb, qb, k, 1));
    }
    assert(len_big(rem + n, nc - n) == 0 && cmp_big(rem, d, n) < 0);
    std::copy(rem, rem + n, u);
    std::fill(u + n, u + nu, word_t{0});
}

// The two products of a block of the reciprocal route: the estimate's, of
// the dividend's top words by v[0, h + 1), and the check's, of the estimate
// by d modulo beta^nc - 1. Plainly (mul_big, and mul_big_wrap at nc =
// wrap_words(n)), or by transforms of v and d made once for the whole
// division: integer ones, fv at a length of at least k + h + 2 words, so
// that the estimate's product is exact, and fd at nc; or in doubles, gv
// and gd, both products exact (nc = n + kmax, the longest check's) with
// fp_scratch for them.
struct block_products {
    const word_t *v;
    std::size_t h;
    std::size_t nc;
    div_blocks route;
    detail::ntt_fixed fv;
    detail::ntt_fixed fd;
    detail::fp_ntt_fixed gv;
    detail::fp_ntt_fixed gd;
    word_t *fp_scratch;
};

// The block of the reciprocal route: u[0, n + k) < d * beta^k, d[0, n)
// normalised, bp.v from recip_big on d's top bp.h words, h >= k + 1.
// Sets qb[0, k) = floor(u / d), u[0, n) = u mod d, u[n, n + k) = 0.
// scratch holds max(k + h + 2 (fv's length by transform), 2 nc) words: the
// estimate's product, then the check's. The check takes qb * d modulo
// beta^nc - 1 only (run_bench (e), 363 divisor words: 1.50 of GMP with the
// full product, 1.35 with this one).
void div_block(word_t *qb, word_t *u, std::size_t k, const word_t *d, std::size_t n, const block_products &bp,
               word_t *scratch)
{
    const std::size_t h = bp.h, nc = bp.nc;
    assert(h >= k + 1 && h <= n && nc >= n + 1 && n + k <= 2 * nc);
    // The estimate floor(floor(u / beta^(n-1)) * v / beta^(h+1)) is within
    // one of the quotient q either way: the words dropped from u and d and
    // v's shortfall of at most two units each move it by less than 2/beta.
    // Above: v <= beta^(2h) / t for t = d's top h words, which d / beta^(n-h)
    // exceeds by less than one, so the estimate is below (u / d)(1 + 1/t) <
    // u / d + 2/beta; it reaches q + 1 only when u mod d > (1 - 2/beta) d.
    switch (bp.route) {
    case div_blocks::by_mul_big:
        mul_big(scratch, u + n - 1, k + 1, bp.v, h + 1);
        take_estimate(qb, scratch + h + 1, k);
        mul_big_wrap(scratch, qb, k, d, n, nc);
        break;
    case div_blocks::by_integer_transform:
        detail::ntt_mul_fixed(scratch, u + n - 1, k + 1, &bp.fv);
        take_estimate(qb, scratch + h + 1, k);
        detail::ntt_mul_fixed(scratch, qb, k, &bp.fd);
        break;
    case div_blocks::by_double_transform:
        detail::fp_ntt_mul_fixed(scratch, u + n - 1, k + 1, &bp.gv, bp.fp_scratch);
        take_estimate(qb, scratch + h + 1, k);
        // the exact product, below beta^(n+k) - 1: its own residue
        detail::fp_ntt_mul_fixed(scratch, qb, k, &bp.gd, bp.fp_scratch);
        std::fill(scratch + n + k, scratch + nc, word_t{0});
        break;
    }
    end_block_by_residue(qb, u, k, d, n, scratch, scratch + nc, nc);
}

}  // namespace

void div_big_schoolbook(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m,
                        std::size_t nm)
{
    assert(nx >= nm && nm >= 1 && m[nm - 1] != 0);
    const int s = std::countl_zero(m[nm - 1]);
    word_t *d = alloc_big(nm);
    shl_big(d, m, nm, s);
    word_t *u = alloc_big(nx + 1);
    u[nx] = shl_big(u, x, nx, s);
    // u's top word is below d's top word (it holds at most s bits), so the
    // quotient of u by d has nx - nm + 1 words, as x's by m
    div_normalised_schoolbook(q, u, nx - nm + 1, d, nm);
    shr_big(r, u, nm, s);
    free_big(u);
    free_big(d);
}

// The Newton step needs h >= 3, so every h <= 2 must take the long division.
static_assert(recip_big_threshold >= 2);

void recip_big(word_t *v, const word_t *t, std::size_t h)
{
    assert(h >= 1 && t[h - 1] >> (word_bits - 1) == 1);
    if (h <= recip_big_threshold) {
        // floor(beta^(2h) / t) exactly, by long division; it is at most
        // 2 * beta^h, so its word h + 1 is zero
        word_t *x = alloc_big(2 * h + 1);
        std::fill(x, x + 2 * h, word_t{0});
        x[2 * h] = 1;
        word_t *qq = alloc_big(h + 2);
        word_t *rr = alloc_big(h);
        div_big_schoolbook(qq, rr, x, 2 * h + 1, t, h);
        assert(qq[h + 1] == 0);
        std::copy(qq, qq + h + 1, v);
        free_big(rr);
        free_big(qq);
        free_big(x);
        return;
    }
    recip_big_newton(v, t, h);
}

void recip_big_newton(word_t *v, const word_t *t, std::size_t h)
{
    assert(h >= 3 && t[h - 1] >> (word_bits - 1) == 1);
    // One Newton step from w, a reciprocal of t's top l words, 2l >= h + 1.
    // With y = (w - 4) * beta^(h-l), t * y < beta^(2h) (w <= 4 * t's top
    // words, as those are at least beta^l / 2), so y = (beta^(2h) / t)(1 - e)
    // with 0 <= e <= 6 / beta^l, and y + y * (beta^(2h) - t * y) / beta^(2h)
    // = (beta^(2h) / t)(1 - e^2) is below the reciprocal by less than
    // 72 * beta^(h-2l) <= 72 / beta; truncating the terms loses less than
    // one more unit. So the result is the floor or one less.
    const std::size_t l = h / 2 + 1;
    word_t *w = alloc_big(l + 1);
    recip_big(w, t + h - l, l);
    assert_no_carry(sub_word_big(w, w, l + 1, 4));

    // p = t * (w - 4) < beta^(h+l); then beta^(h+l) - p, which is
    // (beta^(2h) - t * y) / beta^(h-l) and below 6 * beta^h
    word_t *p = alloc_big(h + l + 1);
    mul_big(p, t, h, w, l + 1);
    assert(p[h + l] == 0);
    for (std::size_t i = 0; i < h + l; ++i)
        p[i] = static_cast<word_t>(~p[i]);
    add_word_big(p, p, h + l, 1);
    assert(len_big(p, h + l) <= h + 1);

    // the correction (w - 4) * floor(p / beta^(l-1)) / beta^(l+1)
    word_t *c = alloc_big(h + 3);
    mul_big(c, w, l + 1, p + l - 1, h + 2 - l);
    free_big(p);
    std::fill(v, v + (h - l), word_t{0});
    std::copy(w, w + l + 1, v + (h - l));
    free_big(w);
    assert_no_carry(add_big(v, v, h + 1, c + l + 1, h + 2 - l));
    free_big(c);
}

void div_big(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m, std::size_t nm)
{
    assert(nx >= nm && nm >= 1 && m[nm - 1] != 0);
    const std::size_t qn = nx - nm + 1;
    const bool long_quotient = nm >= div_big_long_threshold && qn / div_long_ratio >= nm;
    if (nm < 2 || (!long_quotient && (nm < div_big_threshold || qn < div_big_threshold)))
        div_big_schoolbook(q, r, x, nx, m, nm);
    else
        div_big_reciprocal(q, r, x, nx, m, nm);
}

// The longest block of a quotient of qn words in blocks of at most kcap,
// as even as they come.
std::size_t longest_block(std::size_t qn, std::size_t kcap)
{
    const std::size_t blocks = (qn + kcap - 1) / kcap;
    return (qn + blocks - 1) / blocks;
}

// The words the blocks in doubles keep for n divisor words and blocks of
// at most kmax words: the transforms of the reciprocal and the divisor,
// and the products' scratch.
std::size_t fp_blocks_words(std::size_t n, std::size_t kmax)
{
    const std::size_t h = kmax + 1;
    return detail::fp_ntt_fixed_words(kmax + 1, h + 1) + detail::fp_ntt_fixed_words(kmax, n) +
           std::max(detail::fp_ntt_fixed_scratch_words(kmax + 1, h + 1),
                    detail::fp_ntt_fixed_scratch_words(kmax, n));
}

// The integer transform blocks need n >= 4: blocks of (nc - 3) / 2 >= 1
// words.
static_assert(div_transform_threshold >= 4);

void div_big_reciprocal(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m,
                        std::size_t nm)
{
    assert(nx >= nm && nm >= 2 && m[nm - 1] != 0);
    // Long divisors take each block's two products by transforms made once
    // for all blocks: in doubles on the vector route, integer ones on the
    // scalar routes. Only for quotients of many blocks
    // (div_transform_blocks): the transforms, kept for the whole division,
    // would otherwise raise the peak memory.
    // In doubles, the transforms also stay within a share of the dividend's
    // words (div_fp_memory_share).
    const std::size_t qn = nx - nm + 1;
    const bool many_blocks = qn / div_transform_blocks >= nm;
    div_blocks route = div_blocks::by_mul_big;
    if (mul_big_vector_route()) {
        if (many_blocks && nm >= div_fp_transform_threshold && detail::fp_ntt_length(nm, nm) != 0 &&
            div_fp_memory_share * fp_blocks_words(nm, longest_block(qn, nm - 1)) <= nx)
            route = div_blocks::by_double_transform;
    } else if (many_blocks && nm >= div_transform_threshold &&
               2 * std::bit_ceil(nm + 1) <= detail::ntt_max_length) {
        route = div_blocks::by_integer_transform;
    }
    div_big_reciprocal_blocks(q, r, x, nx, m, nm, route);
}

void div_big_reciprocal_blocks(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m,
                               std::size_t nm, div_blocks route)
{
    assert(nx >= nm && nm >= 2 && m[nm - 1] != 0);
    const std::size_t qn = nx - nm + 1;
    const std::size_t n = nm;
    const bool integer = route == div_blocks::by_integer_transform;
    const bool doubles = route == div_blocks::by_double_transform;
    // the integer transforms of v and d, both at length nc
    const std::size_t nc = std::bit_ceil(n + 1);
    assert(!integer || (n >= 4 && 2 * nc <= detail::ntt_max_length));
    assert(!doubles || (detail::fp_ntt_supported() && detail::fp_ntt_length(n, n) != 0));
    const int s = std::countl_zero(m[n - 1]);
    word_t *d = alloc_big(n);
    shl_big(d, m, n, s);
    // w = x * 2^s, qn + n words; the blocks work down it in place, each
    // leaving its remainder in the words the next block's dividend starts at
    word_t *w = alloc_big(nx + 1);
    w[nx] = shl_big(w, x, nx, s);

    // Blocks of at most kcap quotient words, as even as they come, so that
    // the reciprocal of d's top kmax + 1 words serves each. On the integer
    // transform route the estimate's length, at least 2k + 3 for blocks of
    // k words, is nc too: blocks of (nc - 3) / 2 words (about n / 2 to n)
    // keep each transform's memory at 3 nc words.
    const std::size_t kmax = longest_block(qn, integer ? (nc - 3) / 2 : n - 1);
    const std::size_t h = kmax + 1;
    word_t *v = alloc_big(h + 1);
    recip_big(v, d + n - h, h);
    block_products bp{v,  h,      integer ? nc : doubles ? n + kmax : wrap_words(n), route, {}, {}, {},
                      {}, nullptr};
    const std::size_t ne = std::bit_ceil(kmax + h + 2);
    word_t *fixed = nullptr;
    if (integer) {
        detail::ntt_fixed_init(&bp.fv, v, h + 1, ne);
        detail::ntt_fixed_init(&bp.fd, d, n, nc);
    } else if (doubles) {
        // one region: gv's data, gd's, and the products' scratch
        const std::size_t nv = detail::fp_ntt_fixed_words(kmax + 1, h + 1);
        const std::size_t nd = detail::fp_ntt_fixed_words(kmax, n);
        fixed = alloc_big(fp_blocks_words(n, kmax));
        detail::fp_ntt_fixed_init(&bp.gv, fixed, v, h + 1, kmax + 1);
        detail::fp_ntt_fixed_init(&bp.gd, fixed + nv, d, n, kmax);
        bp.fp_scratch = fixed + nv + nd;
    }
    word_t *scratch = alloc_big(std::max(integer ? ne : kmax + h + 2, 2 * bp.nc));
    for (std::size_t pos = qn; pos > 0;) {
        const std::size_t k = std::min(kmax, pos);
        pos -= k;
        div_block(q + pos, w + pos, k, d, n, bp, scratch);
    }
    free_big(scratch);
    free_big(fixed);
    if (integer) {
        detail::ntt_fixed_free(&bp.fd);
        detail::ntt_fixed_free(&bp.fv);
    }
    free_big(v);
    shr_big(r, w, n, s);
    free_big(w);
    free_big(d);
}

}  // namespace bignum
