#include "bignum/detail/ifma_basecase.h"

#include "bignum/detail/dispatch.h"
#include "bignum/detail/route_log.h"
#include "bignum/ops.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>

// The functions that use AVX-512 IFMA (and BW's byte masks); ifma_routes()
// (dispatch.h) tells whether they may run.
#define BIGNUM_IFMA __attribute__((target("avx512f,avx512bw,avx512ifma")))

namespace bignum::inline BIGNUM_WIDTH::detail {

namespace {

constexpr std::uint64_t digit_mask = (std::uint64_t{1} << 52) - 1;

// Columns per block: two vectors of eight lanes.
constexpr std::size_t block = 16;

constexpr std::size_t digits_of(std::size_t words)
{
    return (words * word_bits + 51) / 52;
}

constexpr std::size_t max_digits = digits_of(ifma_max_words);
static_assert(max_digits <= ifma_max_digits);

// The column sums of two pieces, in whole blocks.
constexpr std::size_t max_columns = (2 * max_digits + block - 1) / block * block;

// The digits settle reads for a product of n words: 16 for each 104 bytes
// or part of them.
constexpr std::size_t settled_digits(std::size_t n)
{
    return (n * sizeof(word_t) + 103) / 104 * 16;
}
static_assert(settled_digits(2 * ifma_max_words) <= max_columns + block);

// Every lane: the unmasked forms of the shifts, permutations and alignr
// start from an undefined vector, which g++ 12 warns of, so their
// zero-masked forms run with this mask instead.
constexpr __mmask8 all = 0xff;

// The bytes p[0, min(count, 64)) in a vector's lanes, zero above.
BIGNUM_IFMA inline __m512i load_bytes(const unsigned char *p, std::size_t count)
{
    const __mmask64 keep = count >= 64 ? ~__mmask64{0} : (__mmask64{1} << count) - 1;
    return _mm512_maskz_loadu_epi8(keep, p);
}

// Stores v's bytes [0, min(count, 64)) at p.
BIGNUM_IFMA inline void store_bytes(unsigned char *p, __m512i v, std::size_t count)
{
    const __mmask64 keep = count >= 64 ? ~__mmask64{0} : (__mmask64{1} << count) - 1;
    _mm512_mask_storeu_epi8(p, keep, v);
}

// d[j] = bits [52j, 52j + 52) of a[0, n) for j < digits_of(n) rounded up
// to a multiple of 8, zero past a. x86-64 is little-endian, so the words'
// bytes are the number's, least first: 8 digits are 52 bytes, lane l's
// digit the bits from 52l of 64-bit pieces q = 52l / 64 and q + 1.
BIGNUM_IFMA void to_digits(std::uint64_t *d, const word_t *a, std::size_t n)
{
    const auto *p = reinterpret_cast<const unsigned char *>(a);
    const std::size_t bytes = n * sizeof(word_t);
    const __m512i low = _mm512_setr_epi64(0, 0, 1, 2, 3, 4, 4, 5),
                  high = _mm512_setr_epi64(1, 1, 2, 3, 4, 5, 5, 6);
    const __m512i down = _mm512_setr_epi64(0, 52, 40, 28, 16, 4, 56, 44);
    const __m512i up = _mm512_sub_epi64(_mm512_set1_epi64(64), down);
    const __m512i mask = _mm512_set1_epi64(static_cast<long long>(digit_mask));
    for (std::size_t at = 0, j = 0; at < bytes; at += 52, j += 8) {
        const __m512i q = load_bytes(p + at, std::min<std::size_t>(bytes - at, 56));
        const __m512i v =
            _mm512_or_si512(_mm512_maskz_srlv_epi64(all, _mm512_maskz_permutexvar_epi64(all, low, q), down),
                            _mm512_maskz_sllv_epi64(all, _mm512_maskz_permutexvar_epi64(all, high, q), up));
        _mm512_storeu_si512(d + j, _mm512_and_si512(v, mask));
    }
}

// The lanes l > d of a vector: all for d < 0, none for d >= 7.
inline __mmask8 lanes_above(std::ptrdiff_t d)
{
    return d < 0 ? __mmask8{0xff} : d >= 7 ? __mmask8{0} : static_cast<__mmask8>(0xff << (d + 1));
}

// A block's sums: low and high halves, two vectors of each, in two sets
// (even and odd steps) so that eight chains of additions run side by side.
struct block_sums {
    __m512i lo[2][2], hi[2][2];
};

// s's set adds x times the digits y[0, 16), only the lanes in keep.
BIGNUM_IFMA inline void add_products(block_sums *s, int set, std::uint64_t x, const std::uint64_t *y,
                                     const __mmask8 keep[2])
{
    const __m512i xs = _mm512_set1_epi64(static_cast<long long>(x));
    for (int v = 0; v < 2; ++v) {
        const __m512i w = _mm512_loadu_si512(y + 8 * v);
        s->lo[set][v] = _mm512_mask_madd52lo_epu64(s->lo[set][v], keep[v], xs, w);
        s->hi[set][v] = _mm512_mask_madd52hi_epu64(s->hi[set][v], keep[v], xs, w);
    }
}

BIGNUM_IFMA void store_sums(std::uint64_t *lo, std::uint64_t *hi, const block_sums &s)
{
    for (int v = 0; v < 2; ++v) {
        _mm512_storeu_si512(lo + 8 * v, _mm512_add_epi64(s.lo[0][v], s.lo[1][v]));
        _mm512_storeu_si512(hi + 8 * v, _mm512_add_epi64(s.hi[0][v], s.hi[1][v]));
    }
}

// The column sums of one product, each array with a zero slot before its
// first column and room for the digits settle reads past the last.
struct columns {
    alignas(64) std::uint64_t lo_slots[8 + max_columns + block], hi_slots[8 + max_columns + block];
    std::uint64_t *lo() { return lo_slots + 8; }
    std::uint64_t *hi() { return hi_slots + 8; }
};

// Zeroes the columns from, a multiple of block, up to the digits settle reads
// for n words.
void clear_past(columns *c, std::size_t from, std::size_t n)
{
    c->lo()[-1] = c->hi()[-1] = 0;
    for (std::size_t k = from; k < settled_digits(n); ++k)
        c->lo()[k] = c->hi()[k] = 0;
}

// r[0, n) = the columns' value, the sum over k of (lo[k] + hi[k - 1]) *
// 2^(52k), doubled for a square, which adds d[k / 2]^2 at each even k (its
// low half there, its high half at k + 1), for columns zero from where the
// product's digits end. In place of lo, in three steps. First the column
// c_k, below 2^62: lo and hi are below 2^52 * max_digits each. Then
// u_k = (c_k mod 2^52) + floor(c_(k-1) / 2^52), below 2^52 + 2^10, so that
// the carry into a digit is 0 or 1: a digit passes one on where u_k >=
// 2^52 (generates) or u_k = 2^52 - 1 with one coming in (propagates), and
// adding the generating lanes' bits, moved up one, to the propagating ones
// ripples each through the run of propagating lanes above it: the sum's
// bits that differ from the propagating ones are the lanes that take one.
// Last the digits, exact now, go out as words.
BIGNUM_IFMA void settle(word_t *r, std::size_t n, columns *c, const std::uint64_t *d)
{
    std::uint64_t *lo = c->lo();
    const std::uint64_t *hi = c->hi();
    const std::size_t count = settled_digits(n);
    const __m512i mask = _mm512_set1_epi64(static_cast<long long>(digit_mask)), one = _mm512_set1_epi64(1);
    const __m512i pairs = _mm512_setr_epi64(0, 0, 1, 1, 2, 2, 3, 3);
    __m512i before = _mm512_setzero_si512();
    unsigned carry = 0;
    for (std::size_t k = 0; k < count; k += 8) {
        __m512i col = _mm512_add_epi64(_mm512_loadu_si512(lo + k), _mm512_loadu_si512(hi + k - 1));
        if (d != nullptr) {
            const __m512i x = _mm512_maskz_permutexvar_epi64(all, pairs, _mm512_loadu_si512(d + k / 2));
            col = _mm512_mask_madd52lo_epu64(_mm512_maskz_slli_epi64(all, col, 1), 0x55, x, x);
            col = _mm512_mask_madd52hi_epu64(col, 0xaa, x, x);
        }
        const __m512i u = _mm512_add_epi64(
            _mm512_and_si512(col, mask),
            _mm512_maskz_srli_epi64(all, _mm512_maskz_alignr_epi64(all, col, before, 7), 52));
        before = col;
        const unsigned generate = _mm512_cmpgt_epu64_mask(u, mask),
                       propagate = _mm512_cmpeq_epu64_mask(u, mask);
        const unsigned sum = (generate << 1) + carry + propagate;
        carry = sum >> 8;
        const auto takes = static_cast<__mmask8>(sum ^ propagate);
        _mm512_storeu_si512(lo + k, _mm512_and_si512(_mm512_mask_add_epi64(u, takes, u, one), mask));
    }
    assert(carry == 0);
    // 16 digits are 13 64-bit pieces: piece m starts at bit s = 64m mod 52
    // of digit j = 64m / 52 and ends in digit j + 1 or, for s above 40, in
    // j + 2 (whose shift, 104 - s, is 64 or more below: no bits).
    const __m512i first = _mm512_setr_epi64(0, 1, 2, 3, 4, 6, 7, 8);
    const __m512i first_rest = _mm512_setr_epi64(9, 11, 12, 13, 14, 0, 0, 0);
    const __m512i at = _mm512_setr_epi64(0, 12, 24, 36, 48, 8, 20, 32);
    const __m512i at_rest = _mm512_setr_epi64(44, 4, 16, 28, 40, 0, 0, 0);
    const __m512i ones = _mm512_set1_epi64(1), twos = _mm512_set1_epi64(2);
    const __m512i s52 = _mm512_set1_epi64(52), s104 = _mm512_set1_epi64(104);
    auto *out = reinterpret_cast<unsigned char *>(r);
    const std::size_t bytes = n * sizeof(word_t);
    for (std::size_t done = 0, j = 0; done < bytes; done += 104, j += 16) {
        const __m512i e0 = _mm512_loadu_si512(lo + j), e1 = _mm512_loadu_si512(lo + j + 8);
        const __m512i starts[2] = {first, first_rest}, shifts[2] = {at, at_rest};
        for (int h = 0; h < 2; ++h) {
            const __m512i i = starts[h], sh = shifts[h];
            __m512i v = _mm512_maskz_srlv_epi64(all, _mm512_permutex2var_epi64(e0, i, e1), sh);
            v = _mm512_or_si512(
                v, _mm512_maskz_sllv_epi64(all, _mm512_permutex2var_epi64(e0, _mm512_add_epi64(i, ones), e1),
                                           _mm512_sub_epi64(s52, sh)));
            v = _mm512_or_si512(
                v, _mm512_maskz_sllv_epi64(all, _mm512_permutex2var_epi64(e0, _mm512_add_epi64(i, twos), e1),
                                           _mm512_sub_epi64(s104, sh)));
            const std::size_t from = done + 64 * static_cast<std::size_t>(h);
            if (from < bytes)
                store_bytes(out + from, v, std::min<std::size_t>(bytes - from, h == 0 ? 64 : 40));
        }
    }
}

// The product of two pieces of at most ifma_max_words words, by digits of
// the shorter broadcast against vectors of the longer.
BIGNUM_IFMA void product_piece(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    alignas(64) std::uint64_t x[max_digits + 8], y[max_digits + 2 * ifma_margin];
    columns c;
    const std::size_t dx = digits_of(nb), dy = digits_of(na);
    to_digits(x, b, nb);
    std::fill_n(y, ifma_margin, 0);
    to_digits(y + ifma_margin, a, na);
    std::fill_n(y + ifma_margin + dy, ifma_margin, 0);
    ifma_column_sums(c.lo(), c.hi(), x, dx, y + ifma_margin, dy);
    clear_past(&c, (dx + dy - 1 + block - 1) / block * block, na + nb);
    settle(r, na + nb, &c, nullptr);
}

}  // namespace

// The lane bound: a lane of column k adds the low (or the high) 52 bits of
// x[i] * y[k - i] for the i of its block's range; those products are zero
// unless 0 <= i < nx and 0 <= k - i < ny, so at most min(nx, ny) of them
// count, each at most 2^52 - 1. Their sum is at most 4096 (2^52 - 1) =
// 2^64 - 4096 for min(nx, ny) <= ifma_max_digits: no lane wraps.
BIGNUM_IFMA void ifma_column_sums(std::uint64_t *lo, std::uint64_t *hi, const std::uint64_t *x,
                                  std::size_t nx, const std::uint64_t *y, std::size_t ny)
{
    assert(nx >= 1 && ny >= 1 && std::min(nx, ny) <= ifma_max_digits && ifma_routes());
    const __mmask8 full[2] = {all, all};
    for (std::size_t k = 0; k < nx + ny - 1; k += block) {
        // Lane l of the block takes x[i] * y[k + l - i]: the i from first
        // reach y's top, those to end its bottom. py is y[k - i].
        const std::size_t first = k >= ny ? k - ny + 1 : 0, end = std::min(nx, k + block);
        const std::uint64_t *py = y + (k - first);
        block_sums s = {};
        std::size_t i = first;
        for (; i + 2 <= end; i += 2, py -= 2) {
            add_products(&s, 0, x[i], py, full);
            add_products(&s, 1, x[i + 1], py - 1, full);
        }
        if (i < end)
            add_products(&s, 0, x[i], py, full);
        store_sums(lo + k, hi + k, s);
    }
}

BIGNUM_IFMA void ifma_mul(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= nb && nb >= 1 && nb <= ifma_max_words && ifma_routes());
    route_taken(route::ifma_mul);
    const std::size_t c = std::min(na, ifma_max_words);
    product_piece(r, a, c, b, nb);
    word_t t[2 * ifma_max_words];
    // r[0, o + nb) holds a[0, o) * b
    for (std::size_t o = c; o < na; o += c) {
        const std::size_t m = std::min(c, na - o);
        product_piece(t, a + o, m, b, nb);
        assert_no_carry(add_big(r + o, t, m + nb, r + o, nb));
    }
}

// As ifma_column_sums, for the cross products x[i] x[j], i < j, of
// n digits: lane l of column k takes i while 2i < k + l. The same bound
// holds, with half as many products a lane.
BIGNUM_IFMA void ifma_sqr(word_t *r, const word_t *a, std::size_t n)
{
    assert(n >= 1 && n <= ifma_max_words && ifma_routes());
    route_taken(route::ifma_sqr);
    alignas(64) std::uint64_t y[max_digits + 2 * ifma_margin];
    columns c;
    const std::size_t d = digits_of(n);
    std::uint64_t *x = y + ifma_margin;
    std::fill_n(y, ifma_margin, 0);
    to_digits(x, a, n);
    std::fill_n(x + d, ifma_margin, 0);
    const __mmask8 full[2] = {all, all};
    for (std::size_t k = 0; k < 2 * d - 1; k += block) {
        // Every lane while 2i < k, the lanes above 2i - k up to the top one.
        const std::size_t first = k >= d ? k - d + 1 : 0, whole = std::max(first, (k + 1) / 2),
                          end = std::min(d, (k + block) / 2);
        const std::uint64_t *py = x + (k - first);
        block_sums s = {};
        std::size_t i = first;
        for (; i + 2 <= std::min(whole, end); i += 2, py -= 2) {
            add_products(&s, 0, x[i], py, full);
            add_products(&s, 1, x[i + 1], py - 1, full);
        }
        for (; i < end; i += 2, py -= 2) {
            const auto above = static_cast<std::ptrdiff_t>(2 * i - k);
            const __mmask8 keep[2] = {lanes_above(above), lanes_above(above - 8)};
            add_products(&s, 0, x[i], py, keep);
            // the next i's lanes are above 2 more; past end, none
            const __mmask8 next[2] = {lanes_above(i + 1 < end ? above + 2 : 7),
                                      lanes_above(i + 1 < end ? above - 6 : 7)};
            add_products(&s, 1, x[i + 1], py - 1, next);
        }
        store_sums(c.lo() + k, c.hi() + k, s);
    }
    clear_past(&c, (2 * d - 1 + block - 1) / block * block, 2 * n);
    settle(r, 2 * n, &c, x);
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#else

namespace bignum::inline BIGNUM_WIDTH::detail {

// No such unit: ifma_routes() is false, so no caller may reach these.
void ifma_column_sums(std::uint64_t *, std::uint64_t *, const std::uint64_t *, std::size_t,
                      const std::uint64_t *, std::size_t)
{
    std::abort();
}

void ifma_mul(word_t *, const word_t *, std::size_t, const word_t *, std::size_t)
{
    std::abort();
}

void ifma_sqr(word_t *, const word_t *, std::size_t)
{
    std::abort();
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
