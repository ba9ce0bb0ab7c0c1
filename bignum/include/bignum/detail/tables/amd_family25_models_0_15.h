// The crossovers for the processor class amd_family25_models_0_15,
// per word width.
// Written by the tuning program on AuthenticAMD family 25 model 1 avx2 fma bmi2 adx:
// build/bench/bench/tune > bignum/include/bignum/detail/tables/amd_family25_models_0_15.h
// The Toom crossovers (mul_toom3_threshold and those from
// mul_toom32_threshold on) by a timing of mul_big and sqr_big with each
// route on and off, in that order, on the scalar routes, pinned to two cores.
#ifndef BIGNUM_DETAIL_TABLES_AMD_FAMILY25_MODELS_0_15_H
#define BIGNUM_DETAIL_TABLES_AMD_FAMILY25_MODELS_0_15_H

#include "bignum/detail/params.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

inline constexpr params params_amd_family25_models_0_15 = {
    .mul_karatsuba_threshold = word_bits == 64 ? 30 : 49,
    .mul_vec_karatsuba_threshold = 222,
    .sqr_vec_karatsuba_threshold = 295,
    .mul_toom3_threshold = word_bits == 64 ? 114 : 162,
    .mul_ntt_threshold = word_bits == 64 ? 3575 : 1835,
    .sqr_ntt_threshold = word_bits == 64 ? 1791 : 1011,
    .mul_fp_ntt_threshold = word_bits == 64 ? 167 : 244,
    .mul_fp_ntt_unbalanced_threshold = word_bits == 64 ? 114 : 183,
    .sqr_fp_ntt_threshold = word_bits == 64 ? 238 : 317,
    .vec_schoolbook_threshold = 6,
    .mul_column_threshold = word_bits == 64 ? 3 : 8,
    .ntt_cache_block = std::size_t{1} << 13,
    .fp_ntt_cache_block = std::size_t{1} << 12,
    .div_big_threshold = word_bits == 64 ? 700 : 1200,
    .div_big_long_threshold = word_bits == 64 ? 192 : 40,
    .div_long_ratio = 8,
    .recip_big_threshold = word_bits == 64 ? 22 : 16,
    .div_transform_threshold = word_bits == 64 ? 1223 : 835,
    .div_transform_blocks = 24,
    .div_fp_transform_threshold = word_bits == 64 ? 84 : 241,
    .div_fp_memory_share = 8,
    .radix_base_words = word_bits == 64 ? 32 : 16,
    .div_dc_threshold = word_bits == 64 ? 24 : 28,
    .mul_toom32_threshold = word_bits == 64 ? 37 : 52,
    .mul_toom42_threshold = word_bits == 64 ? 66 : 96,
    .mul_toom43_threshold = word_bits == 64 ? 53 : 69,
    .mul_toom44_threshold = word_bits == 64 ? 193 : 211,
    .sqr_toom3_threshold = word_bits == 64 ? 108 : 162,
    .sqr_toom4_threshold = word_bits == 64 ? 183 : 234,
    .sqr_karatsuba_threshold = word_bits == 64 ? 52 : 80,
};

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
