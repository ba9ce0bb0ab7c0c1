// The crossovers for the processor class generic,
// per word width.
// Written by the tuning program on AuthenticAMD family 26 model 2 avx2 fma bmi2 adx, with BMI2, ADX, AVX2 and FMA off:
// build/bench/bench/tune --generic --output-dir /work/notes/tune1
#ifndef BIGNUM_DETAIL_TABLES_GENERIC_H
#define BIGNUM_DETAIL_TABLES_GENERIC_H

#include "bignum/detail/params.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

inline constexpr params params_generic = {
    .mul_karatsuba_threshold = word_bits == 64 ? 33 : 54,
    .mul_vec_karatsuba_threshold = 202,
    .sqr_vec_karatsuba_threshold = 385,
    .mul_toom3_threshold = word_bits == 64 ? 106 : 117,
    .mul_ntt_threshold = word_bits == 64 ? 6968 : 3575,
    // at 64-bit words, the Toom layer was faster over the whole range timed, to 5620 words: a bound, not a crossover
    .sqr_ntt_threshold = word_bits == 64 ? 5621 : 3839,
    .mul_fp_ntt_threshold = word_bits == 64 ? 222 : 244,
    .mul_fp_ntt_unbalanced_threshold = word_bits == 64 ? 114 : 183,
    .sqr_fp_ntt_threshold = word_bits == 64 ? 238 : 422,
    .vec_schoolbook_threshold = 6,
    .mul_column_threshold = word_bits == 64 ? 3 : 5,
    .ntt_cache_block = std::size_t{1} << 13,
    .fp_ntt_cache_block = std::size_t{1} << 12,
    // divide-and-conquer division was faster over the whole range timed, to 3740 words: a bound, not a crossover
    .div_big_threshold = 3741,
    // at 32-bit words, divide-and-conquer division was faster over the whole range timed, to 964 words: a bound, not a crossover
    .div_big_long_threshold = word_bits == 64 ? 279 : 965,
    .div_long_ratio = 8,
    .recip_big_threshold = word_bits == 64 ? 15 : 298,
    .div_transform_threshold = word_bits == 64 ? 1223 : 1011,
    .div_transform_blocks = 24,
    .div_fp_transform_threshold = word_bits == 64 ? 124 : 241,
    .div_fp_memory_share = 8,
    .radix_base_words = 32,
    // at 32-bit words, the long division was faster over the whole range timed, to 299 words: a bound, not a crossover
    .div_dc_threshold = word_bits == 64 ? 17 : 300,
    .mul_toom32_threshold = word_bits == 64 ? 63 : 76,
    .mul_toom42_threshold = word_bits == 64 ? 47 : 63,
    .mul_toom43_threshold = word_bits == 64 ? 71 : 86,
    .mul_toom44_threshold = word_bits == 64 ? 538 : 716,
    .sqr_toom3_threshold = word_bits == 64 ? 126 : 167,
    .sqr_toom4_threshold = word_bits == 64 ? 953 : 788,
    .sqr_karatsuba_threshold = word_bits == 64 ? 72 : 115,
    .mul_vec_toom3_threshold = 80,
    .mul_vec_toom32_threshold = 52,
    .mul_vec_toom42_threshold = 52,
    .mul_vec_toom43_threshold = 71,
    .mul_vec_toom44_threshold = 244,
    .sqr_vec_toom3_threshold = 167,
    .sqr_vec_toom4_threshold = 1154,
    // off: the IFMA base case is timed on the classes that have it
    .ifma_mul_threshold = SIZE_MAX,
    .ifma_sqr_threshold = SIZE_MAX,
};

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
