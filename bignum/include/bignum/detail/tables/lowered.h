// The crossovers set low, so that operands of a few words reach every route
// of the library and recurse through several levels: for the tests and the
// fuzz targets, which make it the table in force.
#ifndef BIGNUM_DETAIL_TABLES_LOWERED_H
#define BIGNUM_DETAIL_TABLES_LOWERED_H

#include "bignum/detail/params.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

inline constexpr params params_lowered_table = {
    .mul_karatsuba_threshold = 3,
    // As mul_karatsuba_threshold: the vector base case recurses as often.
    .mul_vec_karatsuba_threshold = 3,
    .sqr_vec_karatsuba_threshold = 3,
    .mul_toom3_threshold = 9,
    .mul_ntt_threshold = 24,
    .sqr_ntt_threshold = 20,
    // Above the integer transform's, so that both transforms take part.
    .mul_fp_ntt_threshold = 40,
    // Below the balanced one, so that unbalanced shapes take the transform earlier.
    .mul_fp_ntt_unbalanced_threshold = 30,
    .sqr_fp_ntt_threshold = 32,
    // Two words, so that the vector schoolbook takes some of the lowered base cases.
    .vec_schoolbook_threshold = 2,
    .mul_column_threshold = 8,
    // Four words, so that transforms of the tests' lengths split into blocks.
    .ntt_cache_block = 4,
    // The least the blocks allow, so that rows from 64 on split into blocks.
    .fp_ntt_cache_block = 16,
    // Above div_dc_threshold, so that div_big takes divide-and-conquer
    // division on a few words and the reciprocal route from a few more.
    .div_big_threshold = 10,
    .div_big_long_threshold = 2,
    .div_long_ratio = 32,
    .recip_big_threshold = 2,
    // 6 is the least divisor whose check length (8) leaves the estimate's
    // shorter length blocks of two words.
    .div_transform_threshold = 6,
    // Twice the divisor's length, so that the tests' shapes reach both block routes.
    .div_transform_blocks = 2,
    // Below the integer transform blocks' threshold, so that divisors of a
    // few words take the blocks in doubles.
    .div_fp_transform_threshold = 4,
    // No share: the tests' short dividends reach the blocks in doubles too.
    .div_fp_memory_share = 0,
    // One word, so that the smallest inputs already split.
    .radix_base_words = 1,
    // Three words, so that the recursion's long divisions are by one word
    // and by two, and operands of a few words recurse through several levels.
    .div_dc_threshold = 3,
    // The Toom routes from a few words, each below the next one up and
    // Toom-4 below the integer transform, so that their parts recurse.
    .mul_toom32_threshold = 6,
    .mul_toom42_threshold = 6,
    .mul_toom43_threshold = 9,
    .mul_toom44_threshold = 16,
    .sqr_toom3_threshold = 9,
    .sqr_toom4_threshold = 16,
    .sqr_karatsuba_threshold = 3,
    .mul_vec_toom3_threshold = 9,
    .mul_vec_toom32_threshold = 6,
    .mul_vec_toom42_threshold = 6,
    .mul_vec_toom43_threshold = 9,
    .mul_vec_toom44_threshold = 16,
    .sqr_vec_toom3_threshold = 9,
    .sqr_vec_toom4_threshold = 16,
    .div_vec_dc_threshold = 3,
    .recip_vec_big_threshold = 2,
    .div_vec_big_threshold = 10,
    .div_vec_big_long_threshold = 2,
    // Two words, so that the IFMA base case takes some of the lowered base cases.
    .ifma_mul_threshold = 2,
    .ifma_sqr_threshold = 2,
};

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
