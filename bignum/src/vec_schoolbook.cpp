#include "bignum/detail/vec_schoolbook.h"

#include "bignum/detail/dispatch.h"
#include "bignum/detail/route_log.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>

// 32-bit words only: the header says why.
#if BIGNUM_WORD_BITS == 32

// The vector unit's code, on the processors that have one.
#if defined(__x86_64__)

// The functions that use the vector unit; vector_routes() (dispatch.h) tells
// whether they may run.
#define BIGNUM_AVX2 __attribute__((target("avx2")))

namespace bignum::inline BIGNUM_WIDTH::detail {

namespace {

// Columns per block, in vectors of four lanes.
constexpr std::size_t vectors = 2, block = 4 * vectors;

// Zero slots on either side of a spread operand, so that every lane of a
// block reads a slot.
constexpr std::size_t margin = block - 1;

// A block's column sums: column k + l is low[l] + high[l] * 2^32.
struct column_sums {
    alignas(32) std::uint64_t low[block];
    alignas(32) std::uint64_t high[block];
};

// spread[margin + t] = b[t] for t in [0, nb), zero in the margins: the
// words in 64-bit slots, as the lane products read them.
void spread_words(std::uint64_t *spread, const word_t *b, std::size_t nb)
{
    for (std::size_t i = 0; i < margin; ++i)
        spread[i] = spread[margin + nb + i] = 0;
    for (std::size_t t = 0; t < nb; ++t)
        spread[margin + t] = b[t];
}

BIGNUM_AVX2 inline __m256i load_slots(const std::uint64_t *p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}

// A block's sums in its lanes (store_sums).
struct lane_sums {
    __m256i s[vectors], h[vectors];
};

// t's lanes add x times the words in the slots from y, only the lanes that
// mask keeps when masked.
template <bool masked>
BIGNUM_AVX2 inline void add_products(lane_sums *t, word_t x, const std::uint64_t *y,
                                     const std::uint64_t *mask)
{
    const __m256i xs = _mm256_set1_epi32(static_cast<int>(x));
    for (std::size_t v = 0; v < vectors; ++v) {
        __m256i w = load_slots(y + 4 * v);
        if constexpr (masked)
            w = _mm256_and_si256(w, load_slots(mask + 4 * v));
        const __m256i p = _mm256_mul_epu32(xs, w);
        t->s[v] = _mm256_add_epi64(t->s[v], p);
        t->h[v] = _mm256_add_epi64(t->h[v], _mm256_srli_epi64(p, 32));
    }
}

// A lane adds each product p < 2^64 to s (mod 2^64) and p / 2^32 to h.
// Then s - h * 2^32 is the sum of the p mod 2^32 modulo 2^64, and that sum
// itself while the lane adds fewer than 2^32 products: low = s - h * 2^32,
// high = h, both shifted left by shift (the squares' doubling), plus the
// low and high halves of d's lanes (the squares' diagonal, zero for a
// product); below 2^42 for the at most vec_schoolbook_max_words products
// a lane adds (half as many and one square for a square).
BIGNUM_AVX2 void store_sums(column_sums *c, const lane_sums &t, int shift, const __m256i *d)
{
    const __m256i half = _mm256_set1_epi64x(0xffffffff);
    for (std::size_t v = 0; v < vectors; ++v) {
        const __m256i low = _mm256_sub_epi64(t.s[v], _mm256_slli_epi64(t.h[v], 32));
        _mm256_store_si256(reinterpret_cast<__m256i *>(c->low + 4 * v),
                           _mm256_add_epi64(_mm256_slli_epi64(low, shift), _mm256_and_si256(d[v], half)));
        _mm256_store_si256(reinterpret_cast<__m256i *>(c->high + 4 * v),
                           _mm256_add_epi64(_mm256_slli_epi64(t.h[v], shift), _mm256_srli_epi64(d[v], 32)));
    }
}

// d's lanes = the diagonal of the block from column k: a[(k + l) / 2]^2 in
// lane l where k + l is even, zero where it is odd, the words from their
// spread slots (zero past a). Lane j of vector v takes word (k + 1) / 2 +
// 2v + j / 2, kept where j has k's parity.
BIGNUM_AVX2 void diagonal_squares(__m256i *d, const std::uint64_t *spread, std::size_t k)
{
    const __m256i keep = k % 2 == 0 ? _mm256_setr_epi64x(-1, 0, -1, 0) : _mm256_setr_epi64x(0, -1, 0, -1);
    for (std::size_t v = 0; v < vectors; ++v) {
        const __m256i w = load_slots(spread + margin + (k + 1) / 2 + 2 * v);
        const __m256i x = _mm256_and_si256(_mm256_permute4x64_epi64(w, 0x50), keep);
        d[v] = _mm256_mul_epu32(x, x);
    }
}

// r[0, count) = the block's columns plus carry, carried word by word;
// returns the carry out. With low and high below 2^42 (store_sums) a carry
// below 2^43 stays below it: 2^11 + 2^10 + 2^42 + 1.
std::uint64_t settle(word_t *r, const column_sums &c, std::size_t count, std::uint64_t carry)
{
    constexpr std::uint64_t half = 0xffffffffu;
    for (std::size_t l = 0; l < count; ++l) {
        const std::uint64_t t = (carry & half) + (c.low[l] & half);
        r[l] = static_cast<word_t>(t);
        carry = (carry >> 32) + (c.low[l] >> 32) + c.high[l] + (t >> 32);
    }
    return carry;
}

// The masks at keep_above.keep + margin - d keep the lanes l > d, for d in
// [0, block - 1).
constexpr struct lane_masks {
    std::uint64_t keep[2 * block - 1];
    constexpr lane_masks() : keep()
    {
        for (std::size_t j = block; j < 2 * block - 1; ++j)
            keep[j] = ~std::uint64_t{0};
    }
} keep_above;

}  // namespace

BIGNUM_AVX2 void vec_schoolbook_mul(word_t *r, const word_t *a, std::size_t na, const word_t *b,
                                    std::size_t nb)
{
    assert(na >= nb && nb >= 1 && nb <= vec_schoolbook_max_words && vector_unit());
    route_taken(route::vec_schoolbook_mul);
    std::uint64_t spread[vec_schoolbook_max_words + 2 * margin];
    spread_words(spread, b, nb);
    const std::size_t n = na + nb;
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k < n; k += block) {
        // The words a[i] whose products reach columns [k, k + block): lane l
        // takes a[i] * b[k + l - i], zero outside b. pb is b[k - i]'s slot.
        const std::size_t first = k >= nb ? k - nb + 1 : 0, end = std::min(na, k + block);
        const std::uint64_t *pb = spread + margin + (k - first);
        lane_sums t = {};
        for (std::size_t i = first; i < end; ++i, --pb)
            add_products<false>(&t, a[i], pb, nullptr);
        const __m256i none[vectors] = {};
        column_sums c;
        store_sums(&c, t, 0, none);
        carry = settle(r + k, c, std::min(block, n - k), carry);
    }
    assert(carry == 0);
}

BIGNUM_AVX2 void vec_schoolbook_sqr(word_t *r, const word_t *a, std::size_t n)
{
    assert(n >= 1 && n <= vec_schoolbook_max_words && vector_unit());
    route_taken(route::vec_schoolbook_sqr);
    std::uint64_t spread[vec_schoolbook_max_words + 2 * margin];
    spread_words(spread, a, n);
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k < 2 * n; k += block) {
        // Lane l takes a[i] * a[k + l - i] where i < k + l - i: for every
        // lane while 2i < k, for the lanes l > 2i - k up to the top one.
        const std::size_t first = k >= n ? k - n + 1 : 0, all = (k + 1) / 2,
                          end = std::min(n, (k + block) / 2);
        const std::uint64_t *pb = spread + margin + (k - first);
        lane_sums t = {};
        std::size_t i = first;
        for (; i < std::min(all, end); ++i, --pb)
            add_products<false>(&t, a[i], pb, nullptr);
        for (; i < end; ++i, --pb)
            add_products<true>(&t, a[i], pb, keep_above.keep + margin - (2 * i - k));
        __m256i d[vectors];
        diagonal_squares(d, spread, k);
        column_sums c;
        store_sums(&c, t, 1, d);
        carry = settle(r + k, c, std::min(block, 2 * n - k), carry);
    }
    assert(carry == 0);
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#else

namespace bignum::detail {

// No vector unit: vector_unit() is false, so no caller may reach these.
void vec_schoolbook_mul(word_t *, const word_t *, std::size_t, const word_t *, std::size_t)
{
    std::abort();
}

void vec_schoolbook_sqr(word_t *, const word_t *, std::size_t)
{
    std::abort();
}

}  // namespace bignum::detail

#endif

#endif
