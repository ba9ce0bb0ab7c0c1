#include "bignum/div.h"

#include "bignum/detail/dispatch.h"
#include "bignum/detail/div_routes.h"
#include "bignum/detail/fp_ntt.h"
#include "bignum/detail/limb_div.h"
#include "bignum/detail/ntt.h"
#include "bignum/detail/param_tables.h"
#include "bignum/detail/params.h"
#include "bignum/detail/route_log.h"
#include "bignum/mul.h"
#include "bignum/ops.h"
#include "bignum/word_div.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace bignum::inline BIGNUM_WIDTH::detail {

namespace {

// The divisions' crossovers between long division, divide-and-conquer and
// the reciprocal route, which all stand on the products: the vector
// routes' own fields where they run, else the scalar ones.
struct div_crossovers {
    std::size_t dc, recip, big, big_long;
};

div_crossovers div_crossovers_now()
{
    const params &p = params_now();
    if (vector_routes())
        return {p.div_vec_dc_threshold, p.recip_vec_big_threshold, p.div_vec_big_threshold,
                p.div_vec_big_long_threshold};
    return {p.div_dc_threshold, p.recip_big_threshold, p.div_big_threshold, p.div_big_long_threshold};
}

// Long division of u[0, 1 + qn) by the word d (top bit set, u[qn] < d) in
// place: q[0, qn) gets the quotient, u[0] the remainder, u[1, 1 + qn) zeros.
void div_normalised_by_word(word_t *q, word_t *u, std::size_t qn, word_t d)
{
    const word_t v = recip_word(d);
    word_t r = u[qn];
    for (std::size_t j = qn; j-- > 0;) {
        const word_qr e = div_2by1(r, u[j], d, v);
        q[j] = e.q;
        r = e.r;
    }
    u[0] = r;
    std::fill(u + 1, u + 1 + qn, word_t{0});
}

// The limbs of the long division: words, and at 32-bit words also pairs
// of words as one 64-bit limb (w[0] the low word), so that a step takes
// two quotient words on 64-bit products. limb_words<L> words make a limb;
// load_limb and store_limb read and write one at w; submul_limbs is
// submul_word_big by a limb, its borrow at most the limb.
template <class L>
inline constexpr std::size_t limb_words = sizeof(L) / sizeof(word_t);

template <class L>
L load_limb(const word_t *w)
{
    if constexpr (limb_words<L> == 1)
        return w[0];
    else
        return w[0] | L{w[1]} << word_bits;
}

template <class L>
void store_limb(word_t *w, L v)
{
    w[0] = static_cast<word_t>(v);
    if constexpr (limb_words<L> == 2)
        w[1] = static_cast<word_t>(v >> word_bits);
}

#if BIGNUM_WORD_BITS == 32
// submul_word_big by a limb of two words, two words a step; r may equal a
// or not overlap it.
std::uint64_t submul_limbs(word_t *r, const word_t *a, std::size_t n, std::uint64_t w)
{
    std::uint64_t borrow = 0;
    std::size_t i = 0;
    // a's pair times w plus the borrow is below 2^128: its high half, plus
    // the low half's borrow, is the next borrow
    for (; i + 2 <= n; i += 2) {
        const uint128_t t = uint128_t{load_limb<std::uint64_t>(a + i)} * w + borrow;
        const auto lo = static_cast<std::uint64_t>(t);
        const std::uint64_t ri = load_limb<std::uint64_t>(r + i);
        borrow = static_cast<std::uint64_t>(t >> 64) + (ri < lo);
        store_limb(r + i, ri - lo);
    }
    if (i < n) {
        // the odd top word: a[i] * w + borrow is below 2^96
        const uint128_t t = uint128_t{a[i]} * w + borrow;
        const auto lo = static_cast<word_t>(t);
        borrow = static_cast<std::uint64_t>(t >> word_bits) + (r[i] < lo);
        r[i] = static_cast<word_t>(r[i] - lo);
    }
    return borrow;
}
#endif

word_t submul_limbs(word_t *r, const word_t *a, std::size_t n, word_t w)
{
    return submul_word_big(r, a, n, w);
}

// Long division of u[0, n + qn) by d[0, n) (top bit set, u's top n words
// below d) in place, in limbs of L of k = limb_words<L> words: qn a
// multiple of k, n >= 2k; q[0, qn) gets the quotient, u[0, n) the
// remainder and u[n, n + qn) zeros. Each quotient limb is the quotient of
// the running remainder's top three limbs by d's top two (div_3by2), at
// most one too large; the subtraction of the rest of d times it borrowing
// from the two-limb remainder means that, and d is added back. The
// remainder's top two limbs stay in registers from one limb to the next,
// in memory only at the end.
template <class L>
void div_by_limbs(word_t *q, word_t *u, std::size_t qn, const word_t *d, std::size_t n)
{
    constexpr std::size_t k = limb_words<L>;
    using wide = double_limb<L>;
    assert(qn % k == 0 && n >= 2 * k);
    const L d1 = load_limb<L>(d + n - k), d0 = load_limb<L>(d + n - 2 * k);
    const L v = recip_3by2(d1, d0);
    L r1 = load_limb<L>(u + qn + n - k), r0 = load_limb<L>(u + qn + n - 2 * k);
    for (std::size_t j = qn / k; j-- > 0;) {
        // (r1, r0, u[jk, jk + n - k)) < d * 2^(limb bits): its quotient by d is one limb
        word_t *uj = u + j * k;
        L qj;
        if (r1 == d1 && r0 == d0) [[unlikely]] {
            // the top two limbs reach d's, so the quotient limb is all ones
            // (that times d is at most the dividend, one more above it)
            qj = static_cast<L>(~L{0});
            store_limb(uj + n, r1);
            store_limb(uj + n - k, r0);
            [[maybe_unused]] const L borrow = submul_limbs(uj, d, n, qj);
            assert(borrow == r1);
            r1 = load_limb<L>(uj + n - k);
            r0 = load_limb<L>(uj + n - 2 * k);
        } else {
            const limb_qrr<L> e = div_3by2(r1, r0, load_limb<L>(uj + n - 2 * k), d1, d0, v);
            qj = e.q;
            const L borrow = submul_limbs(uj, d, n - 2 * k, qj);
            r0 = static_cast<L>(e.r0 - borrow);
            const bool b0 = e.r0 < borrow;
            r1 = static_cast<L>(e.r1 - b0);
            if (e.r1 < b0) [[unlikely]] {
                // qj was one too large: add d back, whose carry cancels the
                // borrow out of r1
                const word_t c = add_big(uj, uj, n - 2 * k, d, n - 2 * k);
                const wide r = ((wide{r1} << limb_bits<L>) | r0) + ((wide{d1} << limb_bits<L>) | d0) + c;
                r1 = static_cast<L>(r >> limb_bits<L>);
                r0 = static_cast<L>(r);
                --qj;
            }
        }
        store_limb(q + j * k, qj);
    }
    store_limb(u + n - k, r1);
    store_limb(u + n - 2 * k, r0);
    std::fill(u + n, u + n + qn, word_t{0});
}

// The long division route: div_by_limbs' contract for any qn and n >= 1.
// By one word alone; at 32-bit words two quotient words a step where d
// has four words (after an odd top one); else one.
void div_normalised_schoolbook(word_t *q, word_t *u, std::size_t qn, const word_t *d, std::size_t n)
{
    route_taken(route::div_schoolbook);
    if (n == 1) {
        div_normalised_by_word(q, u, qn, d[0]);
        return;
    }
#if BIGNUM_WORD_BITS == 32
    if (n >= 4 && qn >= 2) {
        route_taken(route::div_schoolbook_pairs);
        if (qn % 2 != 0) {
            --qn;
            div_by_limbs<word_t>(q + qn, u + qn, 1, d, n);
        }
        div_by_limbs<std::uint64_t>(q, u, qn, d, n);
        return;
    }
#endif
    div_by_limbs<word_t>(q, u, qn, d, n);
}

// The quotient q[0, nx - nm + 1) and remainder r[0, nm) of x[0, nx) by
// m[0, nm) through divide(q, u, qn, d, nm, scratch), a division in place of
// u[0, nm + qn) = x * 2^s by d[0, nm) = m * 2^s (s = m's leading zeros, so
// d's top bit is set; d is m itself when s = 0) that leaves the remainder
// in u[0, nm), with scratch_words words of scratch. u's top word holds at
// most s bits, below d's top word, so the quotient has nx - nm + 1 words,
// as x's by m; the remainder is r * 2^s. u is own when given: x's own
// words, nx + 1 of them, shifted in place; else a copy. The copy, the
// shifted divisor and the scratch share one region.
template <class Divide>
void divide_normalised(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m, std::size_t nm,
                       Divide divide, std::size_t scratch_words, word_t *own)
{
    assert(own == nullptr || own == x);
    const int s = std::countl_zero(m[nm - 1]);
    const std::size_t copy = own != nullptr ? 0 : nx + 1;
    const std::size_t shifted = s != 0 ? nm : 0;
    const std::size_t words = copy + shifted + scratch_words;
    word_t local[div_stack_words];
    word_t *w = words <= div_stack_words ? local : alloc_big(words);
    word_t *u = own != nullptr ? own : w;
    const word_t *d = m;
    if (s != 0) {
        shl_big(w + copy, m, nm, s);
        d = w + copy;
    }
    u[nx] = shl_big(u, x, nx, s);
    std::size_t qn = nx - nm + 1;
    // With u's top word zero, the quotient's top word is that of u[qn - 1,
    // nx) (below beta^nm <= 2d) by d: 0 or 1, so a comparison and at most
    // one subtraction of d, which leaves those words below d, as the
    // division of the other quotient words needs. Quotients of one word go
    // to divide whole, so that every division takes its route.
    if (u[nx] == 0 && qn >= 2) {
        --qn;
        const bool one = cmp_big(u + qn, d, nm) >= 0;
        if (one)
            assert_no_carry(sub_big(u + qn, u + qn, nm, d, nm));
        q[qn] = one ? 1 : 0;
    }
    divide(q, u, qn, d, nm, w + copy + shifted);
    shr_big(r, u, nm, s);
    if (w != local)
        free_big(w);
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
    div_blocks blocks;
    ntt_fixed fv;
    ntt_fixed fd;
    fp_ntt_fixed gv;
    fp_ntt_fixed gd;
    word_t *fp_scratch;
};

// The block of the reciprocal route: u[0, n + k) < d * beta^k, d[0, n)
// normalised, bp.v from recip_big on d's top bp.h words, h >= k + 1.
// Sets qb[0, k) = floor(u / d), u[0, n) = u mod d, u[n, n + k) = 0.
// scratch holds max(k + h + 2 (fv's length by transform), 2 nc) words: the
// estimate's product, then the check's. The check takes qb * d modulo
// beta^nc - 1 only, which costs less than the full product.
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
    switch (bp.blocks) {
    case div_blocks::by_mul_big:
        mul_big(scratch, u + n - 1, k + 1, bp.v, h + 1);
        take_estimate(qb, scratch + h + 1, k);
        mul_big_wrap(scratch, qb, k, d, n, nc);
        break;
    case div_blocks::by_integer_transform:
        ntt_mul_fixed(scratch, u + n - 1, k + 1, &bp.fv);
        take_estimate(qb, scratch + h + 1, k);
        ntt_mul_fixed(scratch, qb, k, &bp.fd);
        break;
    case div_blocks::by_double_transform:
        fp_ntt_mul_fixed(scratch, u + n - 1, k + 1, &bp.gv, bp.fp_scratch);
        take_estimate(qb, scratch + h + 1, k);
        // the exact product, below beta^(n+k) - 1: its own residue
        fp_ntt_mul_fixed(scratch, qb, k, &bp.gd, bp.fp_scratch);
        std::fill(scratch + n + k, scratch + nc, word_t{0});
        break;
    }
    end_block_by_residue(qb, u, k, d, n, scratch, scratch + nc, nc);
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
    return fp_ntt_fixed_words(kmax + 1, h + 1) + fp_ntt_fixed_words(kmax, n) +
           std::max(fp_ntt_fixed_scratch_words(kmax + 1, h + 1),
                    fp_ntt_fixed_scratch_words(kmax, n));
}

// The transforms' cost of a quotient of qn words by n in blocks of at most
// k in doubles: per block, transforms of the check's length (k by n words;
// the estimate's, k + 1 by k + 2, is longer by two words at most) times its
// logarithm.
double fp_blocks_cost(std::size_t qn, std::size_t n, std::size_t k)
{
    const std::size_t kb = longest_block(qn, k);
    const auto length = static_cast<double>(fp_ntt_length(kb, n));
    return static_cast<double>((qn + kb - 1) / kb) * length * std::log2(length);
}

// The divide-and-conquer division splits down to halves of at least one
// word.
static_assert(every_table([](const params &p) { return p.div_dc_threshold >= 2 && p.div_vec_dc_threshold >= 2; }));

void div_dc_balanced(word_t *q, word_t *u, std::size_t n, const word_t *d, word_t *scratch);

// A block of the divide-and-conquer division: a[0, n + s) by d[0, n) (top
// bit set, a's top n words below d), 1 <= s < n, in place: q[0, s) gets the
// quotient, a[0, n) the remainder, a[n, n + s) zeros; scratch holds n
// words. The quotient of a's top 2s words by d's top s words, at most two
// above the block's, is fixed by the product of it with d's other words.
void div_dc_block(word_t *q, word_t *a, std::size_t s, const word_t *d, std::size_t n, word_t *scratch)
{
    route_taken(route::div_divide_conquer);
    const std::size_t nl = n - s;
    word_t *top = a + nl;
    const word_t *dt = d + nl;
    // a < d * beta^s, so a's top s words are at most dt's; when they are
    // equal, the estimate's unit beta^s comes first and leaves them zero
    word_t qh = cmp_big(top + s, dt, s) >= 0 ? 1 : 0;
    if (qh != 0)
        std::fill(top + s, top + 2 * s, word_t{0});
    div_dc_balanced(q, top, s, dt, scratch);
    // a - (qh * beta^s + q) * d in a[0, n) less borrow * beta^n
    mul_big(scratch, q, s, d, nl);
    word_t borrow = sub_big(a, a, n, scratch, n);
    if (qh != 0)
        borrow += sub_big(a + s, a + s, nl, d, nl);
    // the estimate is at least the quotient and less than three above
    while (borrow != 0) {
        qh -= sub_word_big(q, q, s, 1);
        borrow -= add_big(a, a, n, d, n);
    }
    assert(qh == 0);
}

// The divide-and-conquer division of u[0, 2n) by d[0, n) (top bit set, u's
// top n words below d) in place, as div_normalised_schoolbook with qn = n:
// the top half of the quotient and then the bottom half by div_dc_block,
// below div_dc_threshold words by long division; scratch holds n words.
void div_dc_balanced(word_t *q, word_t *u, std::size_t n, const word_t *d, word_t *scratch)
{
    if (n < div_crossovers_now().dc) {
        div_normalised_schoolbook(q, u, n, d, n);
        return;
    }
    const std::size_t lo = n / 2, hi = n - lo;
    div_dc_block(q + lo, u + lo, hi, d, n, scratch);
    div_dc_block(q, u, lo, d, n, scratch);
}

}  // namespace

std::size_t div_dc_scratch_words(std::size_t n)
{
    return n;
}

void div_normalised_divide_conquer(word_t *q, word_t *u, std::size_t qn, const word_t *d, std::size_t n,
                                   word_t *scratch)
{
    assert(qn >= 1 && n >= 2 && d[n - 1] >> (word_bits - 1) == 1);
    // From the top: the odd block of qn mod n words, then blocks of n, each
    // leaving its remainder where the next one's dividend has its top words.
    std::size_t pos = qn;
    if (qn % n != 0) {
        pos -= qn % n;
        div_dc_block(q + pos, u + pos, qn % n, d, n, scratch);
    }
    while (pos > 0) {
        pos -= n;
        div_dc_balanced(q + pos, u + pos, n, d, scratch);
    }
}

namespace {

// divide_normalised's by route: long division, divide-and-conquer, or the
// reciprocal in blocks that multiply by route.
void divide_schoolbook(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m, std::size_t nm,
                       word_t *own)
{
    assert(nx >= nm && nm >= 1 && m[nm - 1] != 0);
    divide_normalised(
        q, r, x, nx, m, nm,
        [](word_t *qq, word_t *u, std::size_t qn, const word_t *d, std::size_t n, word_t *) {
            div_normalised_schoolbook(qq, u, qn, d, n);
        },
        0, own);
}

void divide_divide_conquer(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m,
                           std::size_t nm, word_t *own)
{
    assert(nx >= nm && nm >= 2 && m[nm - 1] != 0);
    divide_normalised(
        q, r, x, nx, m, nm,
        div_normalised_divide_conquer, div_dc_scratch_words(nm), own);
}

void divide_in_blocks(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m, std::size_t nm,
                      div_blocks blocks, word_t *own);

}  // namespace

void div_big_divide_conquer(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m,
                            std::size_t nm)
{
    divide_divide_conquer(q, r, x, nx, m, nm, nullptr);
}

void div_big_schoolbook(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m,
                        std::size_t nm)
{
    divide_schoolbook(q, r, x, nx, m, nm, nullptr);
}

std::size_t div_fp_longest_block(std::size_t qn, std::size_t n)
{
    const std::size_t k0 = longest_block(qn, n - 1);
    const std::size_t length = fp_ntt_length(k0, n);
    // lo = the longest k whose check is shorter (0 if none): lengths grow
    // with k, and the check at lo is shorter, at hi not
    std::size_t lo = 0, hi = k0;
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        (fp_ntt_length(mid, n) < length ? lo : hi) = mid;
    }
    if (lo == 0 || fp_blocks_cost(qn, n, lo) >= fp_blocks_cost(qn, n, k0))
        return k0;
    return longest_block(qn, lo);
}

// The Newton step needs h >= 3, so every h <= 2 must take the long division.
static_assert(every_table([](const params &p) { return p.recip_big_threshold >= 2 && p.recip_vec_big_threshold >= 2; }));

void recip_big(word_t *v, const word_t *t, std::size_t h)
{
    assert(h >= 1 && t[h - 1] >> (word_bits - 1) == 1);
    if (h <= div_crossovers_now().recip) {
        route_taken(route::recip_long);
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
    route_taken(route::recip_newton);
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

// The integer transform blocks need n >= 4: blocks of (nc - 3) / 2 >= 1
// words.
static_assert(every_table([](const params &p) { return p.div_transform_threshold >= 4; }));

namespace {

// The blocks' products div_big_reciprocal takes for x[0, nx) by nm words.
div_blocks reciprocal_blocks(std::size_t nx, std::size_t nm)
{
    // Long divisors take each block's two products by transforms made once
    // for all blocks: in doubles on the vector route, integer ones on the
    // scalar routes. The transforms, kept for the whole division, would
    // raise the peak memory: so only for quotients of many blocks
    // (div_transform_blocks), in doubles with the transforms within a share
    // of the dividend's words too (div_fp_memory_share); or, in doubles,
    // where they are at most div_blocks_small_words, whatever the quotient.
    const params &p = params_now();
    const std::size_t qn = nx - nm + 1;
    const bool many_blocks = qn / p.div_transform_blocks >= nm;
    div_blocks blocks = div_blocks::by_mul_big;
    if (vector_routes()) {
        if (nm >= p.div_fp_transform_threshold && fp_ntt_length(nm, nm) != 0) {
            const std::size_t kept = fp_blocks_words(nm, div_fp_longest_block(qn, nm));
            if (kept <= div_blocks_small_words || (many_blocks && p.div_fp_memory_share * kept <= nx))
                blocks = div_blocks::by_double_transform;
        }
    } else if (many_blocks && nm >= p.div_transform_threshold && 2 * std::bit_ceil(nm + 1) <= ntt_max_length) {
        blocks = div_blocks::by_integer_transform;
    }
    return blocks;
}

// Division in blocks of w[0, n + qn) by d[0, n) (top bit set, w's top n
// words below d) in place by route: q[0, qn) gets the quotient, w[0, n)
// the remainder.
void div_normalised_blocks(word_t *q, word_t *w, std::size_t qn, const word_t *d, std::size_t n,
                           div_blocks blocks)
{
    const bool integer = blocks == div_blocks::by_integer_transform;
    const bool doubles = blocks == div_blocks::by_double_transform;
    route_taken(integer ? route::div_blocks_ntt : doubles ? route::div_blocks_fp_ntt : route::div_blocks_mul);
    // the integer transforms of v and d, both at length nc
    const std::size_t nc = std::bit_ceil(n + 1);
    assert(!integer || (n >= 4 && 2 * nc <= ntt_max_length));
    assert(!doubles || (vector_unit() && fp_ntt_length(n, n) != 0));

    // Blocks of at most kcap quotient words, as even as they come, so that
    // the reciprocal of d's top kmax + 1 words serves each. On the integer
    // transform route the estimate's length, at least 2k + 3 for blocks of
    // k words, is nc too: blocks of (nc - 3) / 2 words (about n / 2 to n)
    // keep each transform's memory at 3 nc words.
    const std::size_t kmax = integer ? longest_block(qn, (nc - 3) / 2) : doubles ? div_fp_longest_block(qn, n)
                                                                              : longest_block(qn, n - 1);
    const std::size_t h = kmax + 1;
    word_t *v = alloc_big(h + 1);
    recip_big(v, d + n - h, h);
    block_products bp{v,  h,      integer ? nc : doubles ? n + kmax : wrap_words(n), blocks, {}, {}, {},
                      {}, nullptr};
    const std::size_t ne = std::bit_ceil(kmax + h + 2);
    word_t *fixed = nullptr;
    if (integer) {
        // one region: fv's data and fd's
        const std::size_t nv = ntt_fixed_words(ne);
        fixed = alloc_big(nv + ntt_fixed_words(nc));
        ntt_fixed_init(&bp.fv, fixed, v, h + 1, ne);
        ntt_fixed_init(&bp.fd, fixed + nv, d, n, nc);
    } else if (doubles) {
        // one region: gv's data, gd's, and the products' scratch
        const std::size_t nv = fp_ntt_fixed_words(kmax + 1, h + 1);
        const std::size_t nd = fp_ntt_fixed_words(kmax, n);
        fixed = alloc_big(fp_blocks_words(n, kmax));
        fp_ntt_fixed_init(&bp.gv, fixed, v, h + 1, kmax + 1);
        fp_ntt_fixed_init(&bp.gd, fixed + nv, d, n, kmax);
        bp.fp_scratch = fixed + nv + nd;
    }
    word_t *scratch = alloc_big(std::max(integer ? ne : kmax + h + 2, 2 * bp.nc));
    // the blocks work down w in place, each leaving its remainder in the
    // words the next block's dividend starts at
    for (std::size_t pos = qn; pos > 0;) {
        const std::size_t k = std::min(kmax, pos);
        pos -= k;
        div_block(q + pos, w + pos, k, d, n, bp, scratch);
    }
    free_big(scratch);
    free_big(fixed);
    free_big(v);
}

void divide_in_blocks(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m, std::size_t nm,
                      div_blocks blocks, word_t *own)
{
    assert(nx >= nm && nm >= 2 && m[nm - 1] != 0);
    divide_normalised(
        q, r, x, nx, m, nm,
        [blocks](word_t *qq, word_t *w, std::size_t qn, const word_t *d, std::size_t n, word_t *) {
            div_normalised_blocks(qq, w, qn, d, n, blocks);
        },
        0, own);
}

// div_big's route for the shape, in x's own words when own is given (as
// divide_normalised).
void divide_by_route(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m, std::size_t nm,
                     word_t *own)
{
    assert(nx >= nm && nm >= 1 && m[nm - 1] != 0);
    const div_crossovers c = div_crossovers_now();
    const std::size_t qn = nx - nm + 1;
    const bool long_quotient = nm >= c.big_long && qn / params_now().div_long_ratio >= nm;
    if (nm >= 2 && (long_quotient || (nm >= c.big && qn >= c.big)))
        divide_in_blocks(q, r, x, nx, m, nm, reciprocal_blocks(nx, nm), own);
    else if (nm >= c.dc && qn >= c.dc)
        divide_divide_conquer(q, r, x, nx, m, nm, own);
    else
        divide_schoolbook(q, r, x, nx, m, nm, own);
}

}  // namespace

void div_big_reciprocal(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m,
                        std::size_t nm)
{
    assert(nx >= nm && nm >= 2 && m[nm - 1] != 0);
    divide_in_blocks(q, r, x, nx, m, nm, reciprocal_blocks(nx, nm), nullptr);
}

void div_big_reciprocal_blocks(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m,
                               std::size_t nm, div_blocks blocks)
{
    divide_in_blocks(q, r, x, nx, m, nm, blocks, nullptr);
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail

namespace bignum::inline BIGNUM_WIDTH {

void div_big(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m, std::size_t nm)
{
    detail::divide_by_route(q, r, x, nx, m, nm, nullptr);
}

void div_big_in_place(word_t *q, word_t *r, word_t *u, std::size_t nu, const word_t *m, std::size_t nm)
{
    detail::divide_by_route(q, r, u, nu, m, nm, u);
}

}  // namespace bignum::inline BIGNUM_WIDTH
