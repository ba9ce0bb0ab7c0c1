// The crossovers for AMD family 23, models 0 to 15 (256-bit vector
// operations as two 128-bit halves), per word width. Written by the tuning
// program of commit e2ed129 on AuthenticAMD family 23 model 1 avx2 fma bmi2
// adx, not on this tree's; they will be measured there again. The fields
// that run did not have come from where the comments below say; the Toom
// crossovers over the vector schoolbook (mul_vec_toom*, sqr_vec_toom*) are
// the values this table applied there before they had fields of their own,
// its Toom crossovers at 32-bit words; and the divisions' crossovers on the
// vector routes (div_vec_dc_threshold ...) are those of the scalar ones,
// which that run timed on the vector routes; at 64-bit words the crossovers
// over the vector base case (mul_vec_*, sqr_vec_*) are the scalar ones, as
// the tuner writes them for a processor without the IFMA base case.
#ifndef BIGNUM_DETAIL_TABLES_AMD_FAMILY23_MODELS_0_15_H
#define BIGNUM_DETAIL_TABLES_AMD_FAMILY23_MODELS_0_15_H

#include "bignum/detail/params.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

inline constexpr params params_amd_family23_models_0_15 = {
    .mul_karatsuba_threshold = word_bits == 64 ? 37 : 65,
    .mul_vec_karatsuba_threshold = word_bits == 64 ? 37 : 104,
    .sqr_vec_karatsuba_threshold = word_bits == 64 ? 52 : 244,
    .mul_toom3_threshold = word_bits == 64 ? 117 : 171,
    .mul_ntt_threshold = word_bits == 64 ? 3575 : 1835,
    .sqr_ntt_threshold = word_bits == 64 ? 1628 : 919,
    .mul_fp_ntt_threshold = word_bits == 64 ? 358 : 269,
    .mul_fp_ntt_unbalanced_threshold = 138,
    .sqr_fp_ntt_threshold = word_bits == 64 ? 238 : 349,
    .vec_schoolbook_threshold = word_bits == 64 ? 6 : 8,
    .mul_column_threshold = word_bits == 64 ? 6 : 8,
    .ntt_cache_block = std::size_t{1} << 13,
    .fp_ntt_cache_block = std::size_t{1} << 12,
    // div_big_threshold, div_big_long_threshold, div_long_ratio and
    // div_dc_threshold from family 25 (divide-and-conquer division now
    // lies below the reciprocal route) until measured here; at 32-bit
    // words these and recip_big_threshold from family 25 again, measured
    // there on the long division by word pairs.
    .div_big_threshold = word_bits == 64 ? 700 : 1745,
    .div_big_long_threshold = word_bits == 64 ? 192 : 409,
    .div_long_ratio = 8,
    .recip_big_threshold = word_bits == 64 ? 24 : 48,
    .div_transform_threshold = word_bits == 64 ? 1011 : 759,
    .div_transform_blocks = 24,
    .div_fp_transform_threshold = word_bits == 64 ? 136 : 241,
    .div_fp_memory_share = 8,
    .radix_base_words = word_bits == 64 ? 256 : 16,
    .div_dc_threshold = word_bits == 64 ? 24 : 72,
    // The Toom routes' crossovers and the squares' Karatsuba threshold from
    // here on come from family 25's table until they are measured here.
    .mul_toom32_threshold = word_bits == 64 ? 37 : 52,
    .mul_toom42_threshold = word_bits == 64 ? 66 : 96,
    .mul_toom43_threshold = word_bits == 64 ? 53 : 69,
    .mul_toom44_threshold = word_bits == 64 ? 193 : 211,
    .sqr_toom3_threshold = word_bits == 64 ? 108 : 162,
    .sqr_toom4_threshold = word_bits == 64 ? 183 : 234,
    .sqr_karatsuba_threshold = word_bits == 64 ? 52 : 80,
    .mul_vec_toom3_threshold = word_bits == 64 ? 117 : 171,
    .mul_vec_toom32_threshold = word_bits == 64 ? 37 : 52,
    .mul_vec_toom42_threshold = word_bits == 64 ? 66 : 96,
    .mul_vec_toom43_threshold = word_bits == 64 ? 53 : 69,
    .mul_vec_toom44_threshold = word_bits == 64 ? 193 : 211,
    .sqr_vec_toom3_threshold = word_bits == 64 ? 108 : 162,
    .sqr_vec_toom4_threshold = word_bits == 64 ? 183 : 234,
    .div_vec_dc_threshold = word_bits == 64 ? 24 : 72,
    .recip_vec_big_threshold = word_bits == 64 ? 24 : 48,
    .div_vec_big_threshold = word_bits == 64 ? 700 : 1745,
    .div_vec_big_long_threshold = word_bits == 64 ? 192 : 409,
    // processors of this class have no IFMA: never read
    .ifma_mul_threshold = SIZE_MAX,
    .ifma_sqr_threshold = SIZE_MAX,
};

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
