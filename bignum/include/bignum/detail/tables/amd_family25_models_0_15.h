// The crossovers for the processor class amd_family25_models_0_15,
// per word width. Assembled from runs of the tuning program on AuthenticAMD
// family 25 model 1 avx2 fma bmi2 adx, each field from:
// - the whole run, build/bench/bench/tune, but for the fields below;
// - at 32-bit words the divisions' crossovers: a later run of
//   build/bench/bench/tune --divisions, on the long division by word pairs;
// - mul_toom44_threshold at 32-bit words: set by hand (its comment says why);
// - the Toom crossovers over the vector schoolbook (mul_vec_toom*,
//   sqr_vec_toom*), which those runs did not time: the values this table
//   applied there before they had fields of their own, its Toom crossovers
//   at 32-bit words;
// - the divisions' crossovers on the scalar routes (div_dc_threshold,
//   recip_big_threshold, div_big_threshold, div_big_long_threshold), which
//   those runs timed on the vector routes only: the same values as the
//   vector routes' own (div_vec_dc_threshold ...);
// - at 64-bit words the crossovers over the vector base case (mul_vec_*,
//   sqr_vec_*): the scalar ones, as the tuner writes them for a processor
//   without the IFMA base case.
#ifndef BIGNUM_DETAIL_TABLES_AMD_FAMILY25_MODELS_0_15_H
#define BIGNUM_DETAIL_TABLES_AMD_FAMILY25_MODELS_0_15_H

#include "bignum/detail/params.h"
#include "bignum/detail/vec_schoolbook.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

inline constexpr params params_amd_family25_models_0_15 = {
    .mul_karatsuba_threshold = word_bits == 64 ? 40 : 49,
    .mul_vec_karatsuba_threshold = word_bits == 64 ? 40 : 202,
    // the vector square was faster over the whole range timed, up to its reach
    .sqr_vec_karatsuba_threshold = word_bits == 64 ? 54 : vec_schoolbook_max_words + 1,
    // at 32-bit words, Toom-3 was faster over the whole range timed, from 80 words: a bound, not a crossover
    .mul_toom3_threshold = word_bits == 64 ? 117 : 80,
    // at 64-bit words, the Toom layer was faster over the whole range timed, to 11221 words: a bound, not a crossover
    .mul_ntt_threshold = word_bits == 64 ? 11222 : 1835,
    // at 64-bit words, the Toom layer was faster over the whole range timed, to 5620 words: a bound, not a crossover
    .sqr_ntt_threshold = word_bits == 64 ? 5621 : 3490,
    .mul_fp_ntt_threshold = word_bits == 64 ? 222 : 244,
    .mul_fp_ntt_unbalanced_threshold = word_bits == 64 ? 114 : 183,
    .sqr_fp_ntt_threshold = word_bits == 64 ? 238 : 422,
    .vec_schoolbook_threshold = 6,
    // at 64-bit words, read only where the ADX kernels do not run, and timed on their portable twins
    .mul_column_threshold = word_bits == 64 ? 3 : 8,
    .ntt_cache_block = std::size_t{1} << 13,
    .fp_ntt_cache_block = std::size_t{1} << 12,
    .div_big_threshold = word_bits == 64 ? 1192 : 1745,
    .div_big_long_threshold = word_bits == 64 ? 338 : 409,
    .div_long_ratio = 8,
    .recip_big_threshold = word_bits == 64 ? 53 : 48,
    .div_transform_threshold = word_bits == 64 ? 2384 : 759,
    .div_transform_blocks = 24,
    .div_fp_transform_threshold = word_bits == 64 ? 124 : 241,
    .div_fp_memory_share = 8,
    .radix_base_words = word_bits == 64 ? 128 : 16,
    .div_dc_threshold = word_bits == 64 ? 79 : 72,
    // at 64-bit words, never read: mul_toom43_threshold is no higher
    .mul_toom32_threshold = word_bits == 64 ? 76 : 52,
    .mul_toom42_threshold = word_bits == 64 ? 47 : 52,
    .mul_toom43_threshold = word_bits == 64 ? 58 : 71,
    // at 32-bit words set by hand to the transform in doubles' crossover: the tuner timed Toom-4 on the scalar routes, and on the vector ones Toom-3 stays faster up to that transform
    .mul_toom44_threshold = word_bits == 64 ? 404 : 244,
    .sqr_toom3_threshold = word_bits == 64 ? 114 : 167,
    .sqr_toom4_threshold = word_bits == 64 ? 867 : 1154,
    .sqr_karatsuba_threshold = word_bits == 64 ? 54 : 79,
    .mul_vec_toom3_threshold = word_bits == 64 ? 117 : 80,
    .mul_vec_toom32_threshold = word_bits == 64 ? 76 : 52,
    .mul_vec_toom42_threshold = word_bits == 64 ? 47 : 52,
    .mul_vec_toom43_threshold = word_bits == 64 ? 58 : 71,
    .mul_vec_toom44_threshold = word_bits == 64 ? 404 : 244,
    .sqr_vec_toom3_threshold = word_bits == 64 ? 114 : 167,
    .sqr_vec_toom4_threshold = word_bits == 64 ? 867 : 1154,
    .div_vec_dc_threshold = word_bits == 64 ? 79 : 72,
    .recip_vec_big_threshold = word_bits == 64 ? 53 : 48,
    .div_vec_big_threshold = word_bits == 64 ? 1192 : 1745,
    .div_vec_big_long_threshold = word_bits == 64 ? 338 : 409,
    // processors of this class have no IFMA: never read
    .ifma_mul_threshold = SIZE_MAX,
    .ifma_sqr_threshold = SIZE_MAX,
};

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
