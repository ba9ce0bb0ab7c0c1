// The crossovers for the processor class amd_family26_models_0_15,
// per word width.
// Written by the tuning program on AuthenticAMD family 26 model 2 avx2 fma bmi2 adx:
// build/bench/bench/tune --output-dir /work/notes/tune2/lib
#ifndef BIGNUM_DETAIL_TABLES_AMD_FAMILY26_MODELS_0_15_H
#define BIGNUM_DETAIL_TABLES_AMD_FAMILY26_MODELS_0_15_H

#include "bignum/detail/params.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

inline constexpr params params_amd_family26_models_0_15 = {
    .mul_karatsuba_threshold = word_bits == 64 ? 28 : 65,
    .mul_vec_karatsuba_threshold = 114,
    .sqr_vec_karatsuba_threshold = 244,
    .mul_toom3_threshold = 117,
    .mul_ntt_threshold = word_bits == 64 ? 7664 : 3933,
    // at 64-bit words, the Toom layer was faster over the whole range timed, to 5620 words: a bound, not a crossover
    .sqr_ntt_threshold = word_bits == 64 ? 5621 : 3839,
    .mul_fp_ntt_threshold = word_bits == 64 ? 222 : 269,
    .mul_fp_ntt_unbalanced_threshold = word_bits == 64 ? 114 : 138,
    .sqr_fp_ntt_threshold = word_bits == 64 ? 262 : 422,
    .vec_schoolbook_threshold = 7,
    // at 64-bit words, read only where the ADX kernels do not run, and timed on their portable twins
    .mul_column_threshold = word_bits == 64 ? 3 : 5,
    .ntt_cache_block = std::size_t{1} << 13,
    .fp_ntt_cache_block = std::size_t{1} << 12,
    // divide-and-conquer division was faster over the whole range timed, to 3740 words: a bound, not a crossover
    .div_big_threshold = 3741,
    // at 32-bit words, divide-and-conquer division was faster over the whole range timed, to 964 words: a bound, not a crossover
    .div_big_long_threshold = word_bits == 64 ? 544 : 965,
    .div_long_ratio = 8,
    .recip_big_threshold = word_bits == 64 ? 20 : 298,
    .div_transform_threshold = word_bits == 64 ? 1628 : 1011,
    .div_transform_blocks = 24,
    .div_fp_transform_threshold = word_bits == 64 ? 136 : 241,
    .div_fp_memory_share = 8,
    .radix_base_words = word_bits == 64 ? 64 : 16,
    // at 32-bit words, the long division was faster over the whole range timed, to 299 words: a bound, not a crossover
    .div_dc_threshold = word_bits == 64 ? 72 : 300,
    // at 64-bit words, never read: mul_toom43_threshold is no higher
    .mul_toom32_threshold = word_bits == 64 ? 111 : 69,
    .mul_toom42_threshold = word_bits == 64 ? 101 : 69,
    .mul_toom43_threshold = word_bits == 64 ? 64 : 86,
    .mul_toom44_threshold = word_bits == 64 ? 651 : 489,
    .sqr_toom3_threshold = word_bits == 64 ? 184 : 167,
    .sqr_toom4_threshold = 953,
    .sqr_karatsuba_threshold = word_bits == 64 ? 49 : 105,
    .mul_vec_toom3_threshold = 433,
    .mul_vec_toom32_threshold = 138,
    .mul_vec_toom42_threshold = 222,
    .mul_vec_toom43_threshold = 358,
    // Toom-3 was faster over the whole range timed, to 1495 words: a bound, not a crossover
    .mul_vec_toom44_threshold = 1496,
    .sqr_vec_toom3_threshold = 633,
    // Toom-3's square was faster over the whole range timed, to 1492 words: a bound, not a crossover
    .sqr_vec_toom4_threshold = 1493,
    .div_vec_dc_threshold = word_bits == 64 ? 72 : 59,
    .recip_vec_big_threshold = 32,
    .div_vec_big_threshold = word_bits == 64 ? 1311 : 1745,
    .div_vec_big_long_threshold = word_bits == 64 ? 279 : 372,
    // set by hand from build/bench/bench/basecase_bench_w64 and _w32, beside the ADX kernels and the vector
    // schoolbook (at 64-bit words a partial run of the tuner agreed within a word)
    .ifma_mul_threshold = word_bits == 64 ? 13 : 12,
    .ifma_sqr_threshold = word_bits == 64 ? 18 : 12,
};

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
