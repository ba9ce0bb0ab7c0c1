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

// The functions that use AVX-512 IFMA; ifma_routes() (dispatch.h) tells
// whether they may run.
#define BIGNUM_IFMA __attribute__((target("avx512f,avx512ifma")))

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

// d[j] = bits [52j, 52j + 52) of a[0, n) for j < digits_of(n). x86-64 is
// little-endian, so the words' bytes are the number's, least first; a
// digit starts at bit 0 or 4 of byte 52j / 8, and 8 bytes from there hold
// it. Near the end fewer bytes remain: the missing ones are zero.
void to_digits(std::uint64_t *d, const word_t *a, std::size_t n)
{
    const auto *p = reinterpret_cast<const unsigned char *>(a);
    const std::size_t bytes = n * sizeof(word_t), count = digits_of(n);
    for (std::size_t j = 0; j < count; ++j) {
        const std::size_t at = 52 * j / 8;
        std::uint64_t v = 0;
        if (at + 8 <= bytes) [[likely]]
            std::memcpy(&v, p + at, 8);
        else
            std::memcpy(&v, p + at, bytes - at);
        d[j] = (v >> (52 * j % 8)) & digit_mask;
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

// r[0, n) = the columns' value: the sum over k of (lo[k] + hi[k - 1]) *
// 2^(52k) for lo[0, columns) and hi[0, columns), doubled for a square, which
// adds d[k / 2]^2 at each even k. One column at a time in 128 bits, its
// low 52 bits kept and the rest carried: below 2^66 + 2^104 + the carry,
// a carry stays below 2^53. The kept digits go out in 8-byte pieces (4 for
// the last of an odd count of 32-bit words).
template <bool square>
void settle(word_t *r, std::size_t n, const std::uint64_t *lo, const std::uint64_t *hi, std::size_t columns,
            const std::uint64_t *d)
{
    auto *out = reinterpret_cast<unsigned char *>(r);
    const std::size_t bytes = n * sizeof(word_t);
    std::size_t done = 0;
    uint128_t carry = 0, pending = 0;
    unsigned bits = 0;
    // out[0, done) and the low bits of pending are the value's low digits
    for (std::size_t k = 0; done < bytes; ++k) {
        uint128_t t = 0;
        if (k < columns)
            t += lo[k];
        if (k >= 1 && k - 1 < columns)
            t += hi[k - 1];
        if constexpr (square) {
            t *= 2;
            if (k % 2 == 0 && k / 2 < (columns + 1) / 2)
                t += uint128_t{d[k / 2]} * d[k / 2];
        }
        t += carry;
        pending |= (t & digit_mask) << bits;
        carry = t >> 52;
        bits += 52;
        if (bits >= 64) {
            const std::size_t piece = std::min<std::size_t>(8, bytes - done);
            const std::uint64_t low = static_cast<std::uint64_t>(pending);
            std::memcpy(out + done, &low, piece);
            done += piece;
            pending >>= 64;
            bits -= 64;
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
    alignas(64) std::uint64_t x[max_digits], y[max_digits + 2 * ifma_margin];
    alignas(64) std::uint64_t lo[max_columns], hi[max_columns];
    const std::size_t dx = digits_of(nb), dy = digits_of(na);
    to_digits(x, b, nb);
    std::fill_n(y, ifma_margin, 0);
    to_digits(y + ifma_margin, a, na);
    std::fill_n(y + ifma_margin + dy, ifma_margin, 0);
    ifma_column_sums(lo, hi, x, dx, y + ifma_margin, dy);
    settle<false>(r, na + nb, lo, hi, dx + dy - 1, nullptr);
}

}  // namespace

// The lane bound: a lane of column k adds the low (or the high) 52 bits of
// x[i] * y[k - i] for the i of its block's range; those products are zero
// unless 0 <= i < nx and 0 <= k - i < ny, so at most min(nx, ny) of them
// count, each at most 2^52 - 1. Their sum is at most 4096 (2^52 - 1) =
// 2^64 - 4096 for min(nx, ny) <= ifma_max_digits: no lane wraps.
BIGNUM_IFMA void ifma_column_sums(std::uint64_t *lo, std::uint64_t *hi, const std::uint64_t *x, std::size_t nx,
                                  const std::uint64_t *y, std::size_t ny)
{
    assert(nx >= 1 && ny >= 1 && std::min(nx, ny) <= ifma_max_digits && ifma_routes());
    const __mmask8 all[2] = {0xff, 0xff};
    for (std::size_t k = 0; k < nx + ny - 1; k += block) {
        // Lane l of the block takes x[i] * y[k + l - i]: the i from first
        // reach y's top, those to end its bottom. py is y[k - i].
        const std::size_t first = k >= ny ? k - ny + 1 : 0, end = std::min(nx, k + block);
        const std::uint64_t *py = y + (k - first);
        block_sums s = {};
        std::size_t i = first;
        for (; i + 2 <= end; i += 2, py -= 2) {
            add_products(&s, 0, x[i], py, all);
            add_products(&s, 1, x[i + 1], py - 1, all);
        }
        if (i < end)
            add_products(&s, 0, x[i], py, all);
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
    alignas(64) std::uint64_t lo[max_columns], hi[max_columns];
    const std::size_t d = digits_of(n);
    std::uint64_t *x = y + ifma_margin;
    std::fill_n(y, ifma_margin, 0);
    to_digits(x, a, n);
    std::fill_n(x + d, ifma_margin, 0);
    const __mmask8 all[2] = {0xff, 0xff};
    for (std::size_t k = 0; k < 2 * d - 1; k += block) {
        // Every lane while 2i < k, the lanes above 2i - k up to the top one.
        const std::size_t first = k >= d ? k - d + 1 : 0, whole = std::max(first, (k + 1) / 2),
                          end = std::min(d, (k + block) / 2);
        const std::uint64_t *py = x + (k - first);
        block_sums s = {};
        std::size_t i = first;
        for (; i + 2 <= std::min(whole, end); i += 2, py -= 2) {
            add_products(&s, 0, x[i], py, all);
            add_products(&s, 1, x[i + 1], py - 1, all);
        }
        for (; i < end; ++i, --py) {
            const auto above = static_cast<std::ptrdiff_t>(2 * i - k);
            const __mmask8 keep[2] = {lanes_above(above), lanes_above(above - 8)};
            add_products(&s, static_cast<int>(i % 2), x[i], py, keep);
        }
        store_sums(lo + k, hi + k, s);
    }
    settle<true>(r, 2 * n, lo, hi, 2 * d - 1, x);
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#else

namespace bignum::inline BIGNUM_WIDTH::detail {

// No such unit: ifma_routes() is false, so no caller may reach these.
void ifma_column_sums(std::uint64_t *, std::uint64_t *, const std::uint64_t *, std::size_t, const std::uint64_t *,
                      std::size_t)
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
