// The crossovers for the processor class amd_family26_models_0_15,
// per word width.
// Written by the tuning program on AuthenticAMD family 26 model 2 avx2 fma bmi2 adx:
// build/bench/bench/tune --output-dir bignum/include/bignum/detail/tables
#ifndef BIGNUM_DETAIL_TABLES_AMD_FAMILY26_MODELS_0_15_H
#define BIGNUM_DETAIL_TABLES_AMD_FAMILY26_MODELS_0_15_H

#include "bignum/detail/params.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

inline constexpr params params_amd_family26_models_0_15 = {
    .mul_karatsuba_threshold = word_bits == 64 ? 25 : 54,
    .mul_vec_karatsuba_threshold = 114,
    .sqr_vec_karatsuba_threshold = 222,
    .mul_toom3_threshold = word_bits == 64 ? 97 : 171,
    // at 64-bit words, the Toom layer was faster over the whole range timed, to 11221 words: a bound, not a crossover
    .mul_ntt_threshold = word_bits == 64 ? 11222 : 3933,
    // at 64-bit words, the Toom layer was faster over the whole range timed, to 5620 words: a bound, not a crossover
    .sqr_ntt_threshold = word_bits == 64 ? 5621 : 3839,
    .mul_fp_ntt_threshold = word_bits == 64 ? 244 : 325,
    .mul_fp_ntt_unbalanced_threshold = word_bits == 64 ? 114 : 167,
    .sqr_fp_ntt_threshold = 422,
    .vec_schoolbook_threshold = 7,
    // at 64-bit words, read only where the ADX kernels do not run, and timed on their portable twins
    .mul_column_threshold = word_bits == 64 ? 6 : 6,
    .ntt_cache_block = std::size_t{1} << 13,
    .fp_ntt_cache_block = std::size_t{1} << 12,
    // divide-and-conquer division was faster over the whole range timed, to 3740 words: a bound, not a crossover
    .div_big_threshold = 3741,
    // at 32-bit words, divide-and-conquer division was faster over the whole range timed, to 964 words: a bound, not a crossover
    .div_big_long_threshold = word_bits == 64 ? 338 : 965,
    .div_long_ratio = 8,
    .recip_big_threshold = word_bits == 64 ? 20 : 298,
    .div_transform_threshold = word_bits == 64 ? 3173 : 1011,
    .div_transform_blocks = 24,
    .div_fp_transform_threshold = word_bits == 64 ? 136 : 241,
    .div_fp_memory_share = 8,
    .radix_base_words = word_bits == 64 ? 64 : 16,
    // at 32-bit words, the long division was faster over the whole range timed, to 299 words: a bound, not a crossover
    .div_dc_threshold = word_bits == 64 ? 72 : 300,
    // at 64-bit words, never read: mul_toom43_threshold is no higher
    .mul_toom32_threshold = word_bits == 64 ? 111 : 63,
    .mul_toom42_threshold = word_bits == 64 ? 101 : 69,
    .mul_toom43_threshold = word_bits == 64 ? 58 : 71,
    .mul_toom44_threshold = word_bits == 64 ? 651 : 538,
    .sqr_toom3_threshold = word_bits == 64 ? 126 : 167,
    .sqr_toom4_threshold = word_bits == 64 ? 651 : 1269,
    .sqr_karatsuba_threshold = word_bits == 64 ? 44 : 95,
    .mul_vec_toom3_threshold = 634,
    .mul_vec_toom32_threshold = 222,
    .mul_vec_toom42_threshold = 222,
    .mul_vec_toom43_threshold = 296,
    .mul_vec_toom44_threshold = 1359,
    .sqr_vec_toom3_threshold = 633,
    // Toom-3's square was faster over the whole range timed, to 1494 words: a bound, not a crossover
    .sqr_vec_toom4_threshold = 1495,
    .div_vec_dc_threshold = word_bits == 64 ? 72 : 59,
    .recip_vec_big_threshold = word_bits == 64 ? 22 : 32,
    .div_vec_big_threshold = word_bits == 64 ? 505 : 814,
    .div_vec_big_long_threshold = word_bits == 64 ? 191 : 254,
    // schoolbook (at 64-bit words a partial run of the tuner agreed within a word)
    .ifma_mul_threshold = word_bits == 64 ? 13 : 12,
    .ifma_sqr_threshold = word_bits == 64 ? 18 : 12,
};

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
