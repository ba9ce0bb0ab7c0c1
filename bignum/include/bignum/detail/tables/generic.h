// The crossovers for the processor class generic,
// per word width.
// Written by the tuning program on AuthenticAMD family 26 model 2 avx2 fma bmi2 adx,
// the word kernels' portable twins throughout:
// build/bench/bench/tune --generic --output-dir bignum/include/bignum/detail/tables
#ifndef BIGNUM_DETAIL_TABLES_GENERIC_H
#define BIGNUM_DETAIL_TABLES_GENERIC_H

#include "bignum/detail/params.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

inline constexpr params params_generic = {
    .mul_karatsuba_threshold = word_bits == 64 ? 33 : 54,
    .mul_vec_karatsuba_threshold = 104,
    .sqr_vec_karatsuba_threshold = 222,
    .mul_toom3_threshold = word_bits == 64 ? 117 : 156,
    .mul_ntt_threshold = word_bits == 64 ? 6968 : 3575,
    // at 64-bit words, the Toom layer was faster over the whole range timed, to 5620 words: a bound, not a crossover
    .sqr_ntt_threshold = word_bits == 64 ? 5621 : 3839,
    .mul_fp_ntt_threshold = word_bits == 64 ? 138 : 325,
    .mul_fp_ntt_unbalanced_threshold = word_bits == 64 ? 78 : 167,
    .sqr_fp_ntt_threshold = word_bits == 64 ? 163 : 422,
    .vec_schoolbook_threshold = 7,
    .mul_column_threshold = 6,
    .ntt_cache_block = std::size_t{1} << 13,
    .fp_ntt_cache_block = std::size_t{1} << 12,
    // divide-and-conquer division was faster over the whole range timed, to 3740 words: a bound, not a crossover
    .div_big_threshold = 3741,
    // at 32-bit words, divide-and-conquer division was faster over the whole range timed, to 964 words: a bound, not a crossover
    .div_big_long_threshold = word_bits == 64 ? 210 : 965,
    .div_long_ratio = 8,
    .recip_big_threshold = word_bits == 64 ? 16 : 298,
    .div_transform_threshold = word_bits == 64 ? 1345 : 1011,
    .div_transform_blocks = 24,
    .div_fp_transform_threshold = word_bits == 64 ? 124 : 241,
    .div_fp_memory_share = 8,
    .radix_base_words = word_bits == 64 ? 32 : 16,
    .div_dc_threshold = word_bits == 64 ? 13 : 299,
    // at 64-bit words, never read: mul_toom43_threshold is no higher
    .mul_toom32_threshold = word_bits == 64 ? 76 : 57,
    .mul_toom42_threshold = word_bits == 64 ? 52 : 69,
    .mul_toom43_threshold = word_bits == 64 ? 71 : 78,
    .mul_toom44_threshold = word_bits == 64 ? 489 : 716,
    .sqr_toom3_threshold = word_bits == 64 ? 126 : 184,
    .sqr_toom4_threshold = word_bits == 64 ? 1049 : 1269,
    .sqr_karatsuba_threshold = word_bits == 64 ? 72 : 95,
    .mul_vec_toom3_threshold = 434,
    .mul_vec_toom32_threshold = 152,
    .mul_vec_toom42_threshold = 203,
    .mul_vec_toom43_threshold = 297,
    // Toom-3 was faster over the whole range timed, to 1500 words: a bound, not a crossover
    .mul_vec_toom44_threshold = 1501,
    .sqr_vec_toom3_threshold = 697,
    // Toom-3's square was faster over the whole range timed, to 1494 words: a bound, not a crossover
    .sqr_vec_toom4_threshold = 1495,
    .div_vec_dc_threshold = word_bits == 64 ? 17 : 72,
    .recip_vec_big_threshold = word_bits == 64 ? 16 : 29,
    .div_vec_big_threshold = word_bits == 64 ? 418 : 673,
    .div_vec_big_long_threshold = word_bits == 64 ? 143 : 279,
    // off: the IFMA base case is timed on the classes that have it
    .ifma_mul_threshold = SIZE_MAX,
    .ifma_sqr_threshold = SIZE_MAX,
};

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
