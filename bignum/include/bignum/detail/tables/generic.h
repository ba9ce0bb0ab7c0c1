// The crossovers for the processor class generic,
// per word width.
// Written by the tuning program on AuthenticAMD family 26 model 2 avx2 fma bmi2 adx avx512f avx512dq avx512bw avx512vl avx512ifma,
// the word kernels' portable twins throughout:
// build/bench/bench/tune --generic --output-dir bignum/include/bignum/detail/tables
#ifndef BIGNUM_DETAIL_TABLES_GENERIC_H
#define BIGNUM_DETAIL_TABLES_GENERIC_H

#include "bignum/detail/params.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

inline constexpr params params_generic = {
    .mul_karatsuba_threshold = word_bits == 64 ? 37 : 54,
    // at 64-bit words, as mul_karatsuba_threshold: no vector base case in this run
    .mul_vec_karatsuba_threshold = word_bits == 64 ? 37 : 122,
    // at 64-bit words, as sqr_karatsuba_threshold: no vector base case in this run
    .sqr_vec_karatsuba_threshold = word_bits == 64 ? 72 : 179,
    .mul_toom3_threshold = word_bits == 64 ? 117 : 171,
    .mul_ntt_threshold = word_bits == 64 ? 6968 : 3575,
    // at 64-bit words, the Toom layer was faster over the whole range timed, to 5620 words: a bound, not a crossover
    .sqr_ntt_threshold = word_bits == 64 ? 5621 : 3839,
    .mul_fp_ntt_threshold = word_bits == 64 ? 138 : 325,
    .mul_fp_ntt_unbalanced_threshold = word_bits == 64 ? 78 : 138,
    .sqr_fp_ntt_threshold = word_bits == 64 ? 179 : 317,
    .vec_schoolbook_threshold = 7,
    .mul_column_threshold = word_bits == 64 ? 3 : 6,
    .ntt_cache_block = std::size_t{1} << 13,
    .fp_ntt_cache_block = std::size_t{1} << 12,
    // divide-and-conquer division was faster over the whole range timed, to 3740 words: a bound, not a crossover
    .div_big_threshold = 3741,
    // at 32-bit words, divide-and-conquer division was faster over the whole range timed, to 964 words: a bound, not a crossover
    .div_big_long_threshold = word_bits == 64 ? 279 : 965,
    .div_long_ratio = 8,
    .recip_big_threshold = word_bits == 64 ? 16 : 224,
    .div_transform_threshold = word_bits == 64 ? 1223 : 919,
    .div_transform_blocks = 24,
    .div_fp_transform_threshold = word_bits == 64 ? 124 : 265,
    .div_fp_memory_share = 8,
    .radix_base_words = word_bits == 64 ? 32 : 16,
    .div_dc_threshold = word_bits == 64 ? 14 : 225,
    // at 64-bit words, never read: mul_toom43_threshold is no higher
    .mul_toom32_threshold = 76,
    .mul_toom42_threshold = word_bits == 64 ? 39 : 69,
    .mul_toom43_threshold = word_bits == 64 ? 64 : 86,
    .mul_toom44_threshold = word_bits == 64 ? 538 : 716,
    .sqr_toom3_threshold = word_bits == 64 ? 126 : 184,
    .sqr_toom4_threshold = word_bits == 64 ? 867 : 1396,
    .sqr_karatsuba_threshold = word_bits == 64 ? 72 : 95,
    // at 64-bit words, as mul_toom3_threshold: no vector base case in this run
    .mul_vec_toom3_threshold = word_bits == 64 ? 117 : 746,
    // at 64-bit words, as mul_toom32_threshold: no vector base case in this run; never read: mul_vec_toom43_threshold is no higher
    .mul_vec_toom32_threshold = word_bits == 64 ? 76 : 148,
    // at 64-bit words, as mul_toom42_threshold: no vector base case in this run
    .mul_vec_toom42_threshold = word_bits == 64 ? 39 : 238,
    // at 64-bit words, as mul_toom43_threshold: no vector base case in this run
    .mul_vec_toom43_threshold = word_bits == 64 ? 64 : 348,
    // at 64-bit words, as mul_toom44_threshold: no vector base case in this run
    // at 32-bit words, Toom-3 was faster over the whole range timed, to 1454 words: a bound, not a crossover
    .mul_vec_toom44_threshold = word_bits == 64 ? 538 : 1455,
    // at 64-bit words, as sqr_toom3_threshold: no vector base case in this run
    .sqr_vec_toom3_threshold = word_bits == 64 ? 126 : 618,
    // at 64-bit words, as sqr_toom4_threshold: no vector base case in this run
    // at 32-bit words, Toom-3's square was faster over the whole range timed, to 1457 words: a bound, not a crossover
    .sqr_vec_toom4_threshold = word_bits == 64 ? 867 : 1458,
    .div_vec_dc_threshold = word_bits == 64 ? 16 : 59,
    .recip_vec_big_threshold = word_bits == 64 ? 16 : 32,
    .div_vec_big_threshold = word_bits == 64 ? 345 : 814,
    .div_vec_big_long_threshold = word_bits == 64 ? 130 : 279,
    .ifma_mul_threshold = word_bits == 64 ? 14 : 11,
    .ifma_sqr_threshold = word_bits == 64 ? 19 : 12,
};

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
