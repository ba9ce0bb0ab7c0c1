// The crossovers for the processor class amd_family26_models_0_15,
// per word width.
// Written by the tuning program on AuthenticAMD family 26 model 2 avx2 fma bmi2 adx avx512f avx512dq avx512bw avx512vl avx512ifma:
// build/bench/bench/tune --output-dir bignum/include/bignum/detail/tables
#ifndef BIGNUM_DETAIL_TABLES_AMD_FAMILY26_MODELS_0_15_H
#define BIGNUM_DETAIL_TABLES_AMD_FAMILY26_MODELS_0_15_H

#include "bignum/detail/ifma_basecase.h"
#include "bignum/detail/params.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

inline constexpr params params_amd_family26_models_0_15 = {
    .mul_karatsuba_threshold = word_bits == 64 ? 30 : 44,
    // at 32-bit words, the vector base case was faster over the whole range timed, up to its reach
    .mul_vec_karatsuba_threshold = word_bits == 64 ? 111 : ifma_max_words + 1,
    // the vector base case's square was faster over the whole range timed, up to its reach
    .sqr_vec_karatsuba_threshold = ifma_max_words + 1,
    .mul_toom3_threshold = word_bits == 64 ? 142 : 171,
    // at 64-bit words, the Toom layer was faster over the whole range timed, to 11221 words: a bound, not a crossover
    .mul_ntt_threshold = word_bits == 64 ? 11222 : 3575,
    // at 64-bit words, the Toom layer was faster over the whole range timed, to 5620 words: a bound, not a crossover
    .sqr_ntt_threshold = word_bits == 64 ? 5621 : 3839,
    .mul_fp_ntt_threshold = 1020,
    .mul_fp_ntt_unbalanced_threshold = word_bits == 64 ? 476 : 523,
    .sqr_fp_ntt_threshold = word_bits == 64 ? 1205 : 1325,
    .vec_schoolbook_threshold = 7,
    // at 64-bit words, read only where the ADX kernels do not run, and timed on their portable twins
    .mul_column_threshold = word_bits == 64 ? 3 : 6,
    .ntt_cache_block = std::size_t{1} << 13,
    .fp_ntt_cache_block = std::size_t{1} << 12,
    // divide-and-conquer division was faster over the whole range timed, to 3740 words: a bound, not a crossover
    .div_big_threshold = 3741,
    // at 32-bit words, divide-and-conquer division was faster over the whole range timed, to 964 words: a bound, not a crossover
    .div_big_long_threshold = word_bits == 64 ? 338 : 965,
    .div_long_ratio = 8,
    .recip_big_threshold = word_bits == 64 ? 36 : 224,
    .div_transform_threshold = word_bits == 64 ? 2884 : 1011,
    .div_transform_blocks = 24,
    .div_fp_transform_threshold = word_bits == 64 ? 568 : 915,
    .div_fp_memory_share = 8,
    .radix_base_words = word_bits == 64 ? 32 : 16,
    .div_dc_threshold = word_bits == 64 ? 72 : 225,
    // at 64-bit words, never read: mul_toom43_threshold is no higher
    .mul_toom32_threshold = word_bits == 64 ? 111 : 69,
    .mul_toom42_threshold = word_bits == 64 ? 35 : 69,
    .mul_toom43_threshold = word_bits == 64 ? 58 : 86,
    .mul_toom44_threshold = word_bits == 64 ? 207 : 716,
    .sqr_toom3_threshold = word_bits == 64 ? 126 : 167,
    .sqr_toom4_threshold = word_bits == 64 ? 716 : 1269,
    .sqr_karatsuba_threshold = word_bits == 64 ? 44 : 95,
    // at 32-bit words, Karatsuba was faster over the whole range timed, to 976 words: a bound, not a crossover
    .mul_vec_toom3_threshold = word_bits == 64 ? 179 : 977,
    .mul_vec_toom32_threshold = word_bits == 64 ? 134 : 414,
    // at 64-bit words, Toom 4:2 was faster over the whole range timed, from 111 words: a bound, not a crossover
    // at 32-bit words, Karatsuba was faster over the whole range timed, to 551 words: a bound, not a crossover
    .mul_vec_toom42_threshold = word_bits == 64 ? 111 : 552,
    // at 32-bit words, Toom 3:2 was faster over the whole range timed, to 733 words: a bound, not a crossover
    .mul_vec_toom43_threshold = word_bits == 64 ? 163 : 734,
    // at 32-bit words, Toom-3 was faster over the whole range timed, to 1429 words: a bound, not a crossover
    .mul_vec_toom44_threshold = word_bits == 64 ? 1323 : 1430,
    // at 32-bit words, Karatsuba's square was faster over the whole range timed, to 976 words: a bound, not a crossover
    .sqr_vec_toom3_threshold = word_bits == 64 ? 277 : 977,
    // at 32-bit words, Toom-3's square was faster over the whole range timed, to 1429 words: a bound, not a crossover
    .sqr_vec_toom4_threshold = word_bits == 64 ? 1271 : 1430,
    .div_vec_dc_threshold = word_bits == 64 ? 37 : 44,
    .recip_vec_big_threshold = word_bits == 64 ? 22 : 27,
    .div_vec_big_threshold = 1745,
    .div_vec_big_long_threshold = word_bits == 64 ? 38 : 46,
    .ifma_mul_threshold = word_bits == 64 ? 14 : 12,
    .ifma_sqr_threshold = word_bits == 64 ? 19 : 11,
};

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
