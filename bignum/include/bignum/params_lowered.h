// The crossovers set low, so that operands of a few words reach every route
// of the library and recurse through several levels: for the tests and the
// fuzz targets. Included by params.h only.
#ifndef BIGNUM_PARAMS_LOWERED_H
#define BIGNUM_PARAMS_LOWERED_H

#include <cstddef>

namespace bignum {

inline constexpr std::size_t mul_karatsuba_threshold = 3;
inline constexpr std::size_t sqr_karatsuba_threshold = 3;
// As mul_karatsuba_threshold: the vector base case recurses as often.
inline constexpr std::size_t mul_vec_karatsuba_threshold = 3;
inline constexpr std::size_t sqr_vec_karatsuba_threshold = 3;
inline constexpr std::size_t mul_toom3_threshold = 9;
inline constexpr std::size_t mul_ntt_threshold = 24;
inline constexpr std::size_t sqr_ntt_threshold = 20;
// Above the integer transform's, so that both transforms take part.
inline constexpr std::size_t mul_fp_ntt_threshold = 40;
inline constexpr std::size_t sqr_fp_ntt_threshold = 32;
// Below the balanced one, so that unbalanced shapes take the transform earlier.
inline constexpr std::size_t mul_fp_ntt_unbalanced_threshold = 30;
// Two words, so that the vector schoolbook takes some of the lowered base cases.
inline constexpr std::size_t vec_schoolbook_threshold = 2;
inline constexpr std::size_t mul_column_threshold = 8;
// Four words, so that transforms of the tests' lengths split into blocks.
inline constexpr std::size_t ntt_cache_block = 4;
// The least the blocks allow, so that rows from 64 on split into blocks.
inline constexpr std::size_t fp_ntt_cache_block = 16;
inline constexpr std::size_t div_big_threshold = 2;
inline constexpr std::size_t div_big_long_threshold = 2;
inline constexpr std::size_t div_long_ratio = 32;
inline constexpr std::size_t recip_big_threshold = 2;
// 6 is the least divisor whose check length (8) leaves the estimate's
// shorter length blocks of two words.
inline constexpr std::size_t div_transform_threshold = 6;
// Below the integer transform blocks' threshold, so that divisors of a few
// words take the blocks in doubles.
inline constexpr std::size_t div_fp_transform_threshold = 4;
// Twice the divisor's length, so that the tests' shapes reach both block routes.
inline constexpr std::size_t div_transform_blocks = 2;
// No share: the tests' short dividends reach the blocks in doubles too.
inline constexpr std::size_t div_fp_memory_share = 0;
// One word, so that the smallest inputs already split.
inline constexpr std::size_t radix_base_words = 1;

}  // namespace bignum

#endif
