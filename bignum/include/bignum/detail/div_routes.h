// The routes of div_big, each whatever the size: a plain long division that
// defines the result, divide-and-conquer division for middle sizes, and the
// route for large sizes that multiplies by a reciprocal of the divisor, each
// block checked exactly.
#ifndef BIGNUM_DETAIL_DIV_ROUTES_H
#define BIGNUM_DETAIL_DIV_ROUTES_H

#include "bignum/word.h"

#include <cstddef>

namespace bignum::inline BIGNUM_WIDTH::detail {

// Every route divides copies of the dividend and divisor, normalised so
// that the divisor's top bit is set (the divisor itself when it is
// already); up to this many words of them live on the stack, whose
// allocation would cost small divisions a large share of their time.
inline constexpr std::size_t div_stack_words = 128;

// The reciprocal route's blocks in doubles keep transforms of the
// reciprocal and the divisor for the whole division, about twenty divisor
// lengths; up to this many words they may, whatever the quotient's length.
inline constexpr std::size_t div_blocks_small_words = std::size_t{1} << 16;

// q[0, nx - nm + 1) = floor(x / m), r[0, nm) = x mod m by long division,
// the plain route the others are checked against; nx >= nm >= 1, m[nm - 1]
// != 0; q and r overlap neither x nor m nor each other.
void div_big_schoolbook(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m,
                        std::size_t nm);

// The same by divide-and-conquer division (Burnikel and Ziegler): each
// quotient block of nm words from a division of its top half by the
// divisor's top half and a product, down to long division below
// div_dc_threshold words; nm >= 2. The route div_big takes between long
// division and the reciprocal route.
void div_big_divide_conquer(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m,
                            std::size_t nm);

// The words of scratch div_normalised_divide_conquer takes for n divisor
// words, whatever the quotient's length.
std::size_t div_dc_scratch_words(std::size_t n);

// div_big_divide_conquer's division in place: u[0, n + qn) by d[0, n),
// d's top bit set, u's top n words below d, qn >= 1, n >= 2; q[0, qn) gets
// the quotient, u[0, n) the remainder and u[n, n + qn) zeros. scratch holds
// div_dc_scratch_words(n) words; no two of q, u, d and scratch overlap.
void div_normalised_divide_conquer(word_t *q, word_t *u, std::size_t qn, const word_t *d, std::size_t n,
                                   word_t *scratch);

// The same by a reciprocal of the divisor's top words, in blocks of at most
// nm - 1 quotient words, each estimate checked exactly; nm >= 2. The route
// div_big takes for large sizes; it picks how the blocks multiply.
void div_big_reciprocal(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m,
                        std::size_t nm);

// How the reciprocal route's blocks take their two products: by mul_big
// block by block, or by transforms of the reciprocal and the divisor made
// once for all blocks, integer (ntt_fixed) or in doubles (fp_ntt_fixed).
enum class div_blocks { by_mul_big, by_integer_transform, by_double_transform };

// The same by the reciprocal route with the blocks' products by route,
// whatever the size; nm >= 2. by_integer_transform needs nm >= 4 and 2 *
// bit_ceil(nm + 1) <= ntt_max_length; by_double_transform needs
// vector_unit() and fp_ntt_length(nm, nm) != 0.
void div_big_reciprocal_blocks(word_t *q, word_t *r, const word_t *x, std::size_t nx, const word_t *m,
                               std::size_t nm, div_blocks route);

// The longest block of the blocks in doubles for a quotient of qn words by
// n: blocks as even as they come of at most n - 1 words, or of at most the
// longest whose check takes the next shorter transform where that costs
// less (blocks just past a length would pay the longer transform for a few
// words); fp_ntt_length(n, n) != 0.
std::size_t div_fp_longest_block(std::size_t qn, std::size_t n);

// v[0, h + 1) = floor(beta^(2h) / t) or one less, beta = 2^word_bits;
// h >= 1, t[h - 1] has its top bit set; v overlaps nothing.
void recip_big(word_t *v, const word_t *t, std::size_t h);

// The same by one Newton step from recip_big of t's top h / 2 + 1 words;
// h >= 3. The route recip_big takes above its threshold, whatever the size.
void recip_big_newton(word_t *v, const word_t *t, std::size_t h);

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
