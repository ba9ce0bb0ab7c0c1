// Products of big naturals by a number-theoretic transform in double
// precision: the operands' bits are cut into coefficients of b bits (the
// same for either word width), the cyclic convolution is taken modulo two
// primes below 2^50, whose residues are doubles multiplied with fused
// multiply-add four lanes at a time (AVX2), and recombined by the Chinese
// remainder theorem. Only processors with AVX2 and FMA run it; the rest of
// the library is built for any x86-64.
#ifndef BIGNUM_DETAIL_FP_NTT_H
#define BIGNUM_DETAIL_FP_NTT_H

#include "bignum/word.h"

#include <cstddef>

namespace bignum::inline BIGNUM_WIDTH::detail {

// The longest transform, 3 * 2^31 coefficients. Longer products
// would need coefficients so short that two primes no longer pay.
inline constexpr std::size_t fp_ntt_max_length = std::size_t{3} << 31;

// The cyclic length fp_ntt_mul takes for na by nb words (na, nb >= 1):
// 2^k or 3 * 2^k, k >= 4; 0 if the product is beyond fp_ntt_max_length.
std::size_t fp_ntt_length(std::size_t na, std::size_t nb);

// The bits per coefficient fp_ntt_mul cuts na by nb words into, for
// fp_ntt_length(na, nb) != 0.
int fp_ntt_coefficient_bits(std::size_t na, std::size_t nb);

// Words of scratch fp_ntt_mul needs for na by nb words.
std::size_t fp_ntt_scratch_words(std::size_t na, std::size_t nb);

// r[0, na + nb) = a[0, na) * b[0, nb), na, nb >= 1, fp_ntt_length(na, nb)
// != 0, vector_unit() (dispatch.h); scratch has fp_ntt_scratch_words(na, nb) words.
// r overlaps neither a, b nor scratch; a == b with na == nb squares (one
// forward transform fewer).
void fp_ntt_mul(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, word_t *scratch);

// The bytes of the tables of roots the products have made so far, kept
// for every later product from any thread: those of the longest row, m/2
// roots of 8 bytes per prime for rows of m (2^10 at least).
std::size_t fp_ntt_root_bytes();

// One operand b transformed once for many products by operands of at most
// na words: per prime b's transform, in data (the roots are the
// library's, made once for every product).
struct fp_ntt_fixed {
    std::size_t na, nb;
    word_t *data;
};

// Words of data fp_ntt_fixed_init needs for b of nb words and operands of
// at most na; fp_ntt_length(na, nb) != 0.
std::size_t fp_ntt_fixed_words(std::size_t na, std::size_t nb);

// Words of scratch fp_ntt_mul_fixed needs for f made for na by nb words.
std::size_t fp_ntt_fixed_scratch_words(std::size_t na, std::size_t nb);

// f = b[0, nb) transformed in data[0, fp_ntt_fixed_words(na, nb)) for
// products by operands of at most na words; nb, na >= 1,
// fp_ntt_length(na, nb) != 0, vector_unit() (dispatch.h). f keeps data (the
// caller's) but not b.
void fp_ntt_fixed_init(fp_ntt_fixed *f, word_t *data, const word_t *b, std::size_t nb, std::size_t na);

// r[0, na + f->nb) = a[0, na) * b for f from fp_ntt_fixed_init, 1 <= na <=
// f->na: one forward transform of a and one inverse per prime; scratch has
// fp_ntt_fixed_scratch_words(f->na, f->nb) words. r overlaps neither a,
// f's data nor scratch.
void fp_ntt_mul_fixed(word_t *r, const word_t *a, std::size_t na, const fp_ntt_fixed *f, word_t *scratch);

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
