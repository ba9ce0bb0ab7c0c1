// The crossovers for the processor class generic,
// per word width.
// Written by the tuning program on AuthenticAMD family 26 model 2 avx2 fma bmi2 adx avx512f avx512dq avx512bw avx512vl avx512ifma,
// the word kernels' portable twins throughout, the IFMA base case off:
// build/bench/bench/tune --generic --output-dir bignum/include/bignum/detail/tables
#ifndef BIGNUM_DETAIL_TABLES_GENERIC_H
#define BIGNUM_DETAIL_TABLES_GENERIC_H

#include "bignum/detail/params.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

inline constexpr params params_generic = {
    .mul_karatsuba_threshold = word_bits == 64 ? 33 : 49,
    // at 64-bit words, as mul_karatsuba_threshold: no vector base case in this run
    .mul_vec_karatsuba_threshold = word_bits == 64 ? 33 : 111,
    // at 64-bit words, as sqr_karatsuba_threshold: no vector base case in this run
    .sqr_vec_karatsuba_threshold = word_bits == 64 ? 72 : 238,
    .mul_toom3_threshold = word_bits == 64 ? 129 : 171,
    .mul_ntt_threshold = word_bits == 64 ? 6968 : 3933,
    // at 64-bit words, the Toom layer was faster over the whole range timed, to 5620 words: a bound, not a crossover
    .sqr_ntt_threshold = word_bits == 64 ? 5621 : 3839,
    .mul_fp_ntt_threshold = word_bits == 64 ? 138 : 325,
    .mul_fp_ntt_unbalanced_threshold = word_bits == 64 ? 78 : 138,
    .sqr_fp_ntt_threshold = word_bits == 64 ? 163 : 422,
    .vec_schoolbook_threshold = 6,
    .mul_column_threshold = word_bits == 64 ? 6 : 5,
    .ntt_cache_block = std::size_t{1} << 13,
    .fp_ntt_cache_block = std::size_t{1} << 12,
    // divide-and-conquer division was faster over the whole range timed, to 3740 words: a bound, not a crossover
    .div_big_threshold = 3741,
    // at 32-bit words, divide-and-conquer division was faster over the whole range timed, to 964 words: a bound, not a crossover
    .div_big_long_threshold = word_bits == 64 ? 279 : 965,
    .div_long_ratio = 8,
    .recip_big_threshold = word_bits == 64 ? 16 : 271,
    .div_transform_threshold = word_bits == 64 ? 1223 : 919,
    .div_transform_blocks = 24,
    .div_fp_transform_threshold = word_bits == 64 ? 124 : 265,
    .div_fp_memory_share = 8,
    .radix_base_words = 32,
    // at 32-bit words, the long division was faster over the whole range timed, to 299 words: a bound, not a crossover
    .div_dc_threshold = word_bits == 64 ? 19 : 300,
    .mul_toom32_threshold = word_bits == 64 ? 76 : 69,
    .mul_toom42_threshold = word_bits == 64 ? 63 : 57,
    .mul_toom43_threshold = 78,
    .mul_toom44_threshold = word_bits == 64 ? 368 : 489,
    .sqr_toom3_threshold = word_bits == 64 ? 138 : 184,
    .sqr_toom4_threshold = word_bits == 64 ? 953 : 1269,
    .sqr_karatsuba_threshold = word_bits == 64 ? 72 : 95,
    // at 64-bit words, as mul_toom3_threshold: no vector base case in this run
    .mul_vec_toom3_threshold = word_bits == 64 ? 129 : 422,
    // at 64-bit words, as mul_toom32_threshold: no vector base case in this run
    .mul_vec_toom32_threshold = word_bits == 64 ? 76 : 238,
    // at 64-bit words, as mul_toom42_threshold: no vector base case in this run
    .mul_vec_toom42_threshold = word_bits == 64 ? 63 : 238,
    // at 64-bit words, as mul_toom43_threshold: no vector base case in this run
    .mul_vec_toom43_threshold = word_bits == 64 ? 78 : 348,
    // at 64-bit words, as mul_toom44_threshold: no vector base case in this run
    // at 32-bit words, Toom-3 was faster over the whole range timed, to 1455 words: a bound, not a crossover
    .mul_vec_toom44_threshold = word_bits == 64 ? 368 : 1456,
    // at 64-bit words, as sqr_toom3_threshold: no vector base case in this run
    .sqr_vec_toom3_threshold = word_bits == 64 ? 138 : 904,
    // at 64-bit words, as sqr_toom4_threshold: no vector base case in this run
    // at 32-bit words, Toom-3's square was faster over the whole range timed, to 1456 words: a bound, not a crossover
    .sqr_vec_toom4_threshold = word_bits == 64 ? 953 : 1457,
    .div_vec_dc_threshold = word_bits == 64 ? 16 : 59,
    .recip_vec_big_threshold = word_bits == 64 ? 16 : 32,
    .div_vec_big_threshold = word_bits == 64 ? 345 : 740,
    .div_vec_big_long_threshold = word_bits == 64 ? 130 : 279,
    // off: the generic table keeps the IFMA base case off, as it was timed
    .ifma_mul_threshold = SIZE_MAX,
    // off: the generic table keeps the IFMA base case off, as it was timed
    .ifma_sqr_threshold = SIZE_MAX,
};

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
