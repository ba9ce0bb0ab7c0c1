// The crossovers for the processor class generic,
// per word width.
// Written by the tuning program on AuthenticAMD family 26 model 2 avx2 fma bmi2 adx,
// the word kernels' portable twins throughout:
// build/bench/bench/tune --generic --output-dir /work/notes/tune2/gen
#ifndef BIGNUM_DETAIL_TABLES_GENERIC_H
#define BIGNUM_DETAIL_TABLES_GENERIC_H

#include "bignum/detail/params.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

inline constexpr params params_generic = {
    .mul_karatsuba_threshold = word_bits == 64 ? 33 : 59,
    .mul_vec_karatsuba_threshold = 114,
    .sqr_vec_karatsuba_threshold = 244,
    .mul_toom3_threshold = word_bits == 64 ? 117 : 189,
    .mul_ntt_threshold = word_bits == 64 ? 7664 : 3933,
    // at 64-bit words, the Toom layer was faster over the whole range timed, to 5620 words: a bound, not a crossover
    .sqr_ntt_threshold = word_bits == 64 ? 5621 : 3839,
    .mul_fp_ntt_threshold = word_bits == 64 ? 167 : 269,
    .mul_fp_ntt_unbalanced_threshold = word_bits == 64 ? 78 : 167,
    .sqr_fp_ntt_threshold = word_bits == 64 ? 179 : 422,
    .vec_schoolbook_threshold = 7,
    .mul_column_threshold = word_bits == 64 ? 3 : 5,
    .ntt_cache_block = std::size_t{1} << 13,
    .fp_ntt_cache_block = std::size_t{1} << 12,
    // divide-and-conquer division was faster over the whole range timed, to 3740 words: a bound, not a crossover
    .div_big_threshold = 3741,
    // at 32-bit words, divide-and-conquer division was faster over the whole range timed, to 964 words: a bound, not a crossover
    .div_big_long_threshold = word_bits == 64 ? 254 : 965,
    .div_long_ratio = 8,
    .recip_big_threshold = word_bits == 64 ? 15 : 298,
    .div_transform_threshold = word_bits == 64 ? 1345 : 1011,
    .div_transform_blocks = 24,
    .div_fp_transform_threshold = word_bits == 64 ? 124 : 241,
    .div_fp_memory_share = 8,
    .radix_base_words = 32,
    // at 32-bit words, the long division was faster over the whole range timed, to 299 words: a bound, not a crossover
    .div_dc_threshold = word_bits == 64 ? 19 : 300,
    // at 64-bit words, never read: mul_toom43_threshold is no higher
    .mul_toom32_threshold = word_bits == 64 ? 76 : 69,
    .mul_toom42_threshold = word_bits == 64 ? 47 : 63,
    .mul_toom43_threshold = word_bits == 64 ? 64 : 86,
    .mul_toom44_threshold = 489,
    .sqr_toom3_threshold = word_bits == 64 ? 126 : 167,
    .sqr_toom4_threshold = word_bits == 64 ? 592 : 788,
    .sqr_karatsuba_threshold = word_bits == 64 ? 72 : 115,
    .mul_vec_toom3_threshold = 394,
    .mul_vec_toom32_threshold = 138,
    .mul_vec_toom42_threshold = 202,
    .mul_vec_toom43_threshold = 296,
    // Toom-3 was faster over the whole range timed, to 1495 words: a bound, not a crossover
    .mul_vec_toom44_threshold = 1496,
    .sqr_vec_toom3_threshold = 633,
    // Toom-3's square was faster over the whole range timed, to 1492 words: a bound, not a crossover
    .sqr_vec_toom4_threshold = 1493,
    .div_vec_dc_threshold = word_bits == 64 ? 23 : 65,
    .recip_vec_big_threshold = word_bits == 64 ? 15 : 32,
    .div_vec_big_threshold = word_bits == 64 ? 895 : 1745,
    .div_vec_big_long_threshold = word_bits == 64 ? 231 : 372,
    // off: the IFMA base case is timed on the classes that have it
    .ifma_mul_threshold = SIZE_MAX,
    .ifma_sqr_threshold = SIZE_MAX,
};

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
