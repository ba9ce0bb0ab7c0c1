// Every crossover of the library, one a line, per word width. The ones set
// by time are written by the tuning program on the machine it runs on,
// build/bench/bench/tune > bignum/include/bignum/params.h (bench preset);
// the others say the rule that sets them. Lowered builds take
// params_lowered.h.
#ifndef BIGNUM_PARAMS_H
#define BIGNUM_PARAMS_H

#include "bignum/word.h"

#include <cstddef>

#ifdef BIGNUM_LOWERED_THRESHOLDS
#include "bignum/params_lowered.h"
#else
namespace bignum {

// mul_big: Karatsuba from this many words of the shorter operand.
inline constexpr std::size_t mul_karatsuba_threshold = word_bits == 64 ? 30 : 40;
// sqr_big: Karatsuba from this many words where the base case is the squares' own.
inline constexpr std::size_t sqr_karatsuba_threshold = word_bits == 64 ? 52 : 80;
// mul_big: Karatsuba from this many words of the shorter operand where the base case is the vector schoolbook.
inline constexpr std::size_t mul_vec_karatsuba_threshold = word_bits == 64 ? 28 : 202;
// sqr_big: Karatsuba from this many words where the base case is the vector schoolbook.
inline constexpr std::size_t sqr_vec_karatsuba_threshold = word_bits == 64 ? 28 : 359;
// mul_big: Toom-3 from this many words of the shorter operand.
inline constexpr std::size_t mul_toom3_threshold = word_bits == 64 ? 129 : 156;
// mul_big: the transform from this many words of the shorter operand.
inline constexpr std::size_t mul_ntt_threshold = word_bits == 64 ? 3575 : 1835;
// sqr_big: the transform from this many words.
inline constexpr std::size_t sqr_ntt_threshold = word_bits == 64 ? 1791 : 919;
// mul_big: the transform in doubles, where the processor has AVX2 and FMA, from this many words of the shorter operand.
inline constexpr std::size_t mul_fp_ntt_threshold = word_bits == 64 ? 167 : 325;
// mul_big: the transform in doubles, as above, from this many words of the shorter operand when the longer is at least twice as long.
inline constexpr std::size_t mul_fp_ntt_unbalanced_threshold = word_bits == 64 ? 114 : 183;
// sqr_big: the transform in doubles, where the processor has AVX2 and FMA, from this many words.
inline constexpr std::size_t sqr_fp_ntt_threshold = word_bits == 64 ? 238 : 422;
// mul_big, sqr_big: the vector schoolbook, at 32-bit words where the processor has AVX2, from this many words of the shorter operand.
inline constexpr std::size_t vec_schoolbook_threshold = word_bits == 64 ? 6 : 7;
// mul_big_schoolbook: row by row below this many words of the shorter operand, by columns from it.
inline constexpr std::size_t mul_column_threshold = word_bits == 64 ? 3 : 8;
// The transform: blocks of at most this many words run all their levels in cache (a cache rule).
inline constexpr std::size_t ntt_cache_block = std::size_t{1} << 13;
// The transform in doubles: blocks of at most this many residues run all their levels in cache (a cache rule).
inline constexpr std::size_t fp_ntt_cache_block = std::size_t{1} << 12;
// div_big: the reciprocal route when quotient and divisor both have this many words.
inline constexpr std::size_t div_big_threshold = word_bits == 64 ? 134 : 43;
// div_big: the reciprocal route from this many divisor words when the quotient is div_long_ratio times longer.
inline constexpr std::size_t div_big_long_threshold = word_bits == 64 ? 48 : 20;
// div_big: the quotient-to-divisor length ratio of a long quotient (a shape chosen, the one its threshold is timed at).
inline constexpr std::size_t div_long_ratio = 32;
// recip_big: one long division up to this many words, a Newton step above.
inline constexpr std::size_t recip_big_threshold = word_bits == 64 ? 20 : 16;
// div_big_reciprocal: blocks by transforms made once from this many divisor words.
inline constexpr std::size_t div_transform_threshold = word_bits == 64 ? 1223 : 759;
// div_big_reciprocal: ...and quotients this many divisor lengths long, so the transforms stay small beside the dividend (a peak-memory rule).
inline constexpr std::size_t div_transform_blocks = 24;
// div_big_reciprocal: on the vector route, blocks by transforms in doubles made once from this many divisor words (quotients as long as above).
inline constexpr std::size_t div_fp_transform_threshold = word_bits == 64 ? 84 : 219;
// div_big_reciprocal: ...and the transforms in doubles at most 1/this of the dividend's words (a peak-memory rule).
inline constexpr std::size_t div_fp_memory_share = 8;
// big_from_digits: runs of at most this many base-10^p words by one word at a time.
inline constexpr std::size_t radix_base_words = word_bits == 64 ? 32 : 16;

}  // namespace bignum
#endif

#endif
