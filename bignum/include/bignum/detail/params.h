// Every crossover of the library as one record, with one table of values
// per processor class (detail/param_tables.h), and the table in force.
#ifndef BIGNUM_DETAIL_PARAMS_H
#define BIGNUM_DETAIL_PARAMS_H

#include "bignum/word.h"

#include <atomic>
#include <cstddef>

namespace bignum::inline BIGNUM_WIDTH::detail {

struct params {
    // mul_big: Karatsuba from this many words of the shorter operand.
    std::size_t mul_karatsuba_threshold;
    // mul_big: Karatsuba from this many words of the shorter operand where the base case is the vector schoolbook (32-bit words).
    std::size_t mul_vec_karatsuba_threshold;
    // sqr_big: Karatsuba from this many words where the base case is the vector schoolbook (32-bit words).
    std::size_t sqr_vec_karatsuba_threshold;
    // mul_big: Toom-3 from this many words of the shorter operand.
    std::size_t mul_toom3_threshold;
    // mul_big: the integer transform from this many words of the shorter operand.
    std::size_t mul_ntt_threshold;
    // sqr_big: the integer transform from this many words.
    std::size_t sqr_ntt_threshold;
    // mul_big: the transform in doubles, on the vector routes, from this many words of the shorter operand.
    std::size_t mul_fp_ntt_threshold;
    // mul_big: the transform in doubles, as above, from this many words of the shorter operand when the longer is at least twice as long.
    std::size_t mul_fp_ntt_unbalanced_threshold;
    // sqr_big: the transform in doubles, on the vector routes, from this many words.
    std::size_t sqr_fp_ntt_threshold;
    // mul_big, sqr_big: the vector schoolbook, on the vector routes at 32-bit words, from this many words of the shorter operand.
    std::size_t vec_schoolbook_threshold;
    // mul_big_schoolbook: row by row below this many words of the shorter operand, by columns from it.
    std::size_t mul_column_threshold;
    // The integer transform: blocks of at most this many words run all their levels in cache (a cache rule).
    std::size_t ntt_cache_block;
    // The transform in doubles: blocks of at most this many residues run all their levels in cache (a cache rule).
    std::size_t fp_ntt_cache_block;
    // div_big: the reciprocal route when quotient and divisor both have this many words.
    std::size_t div_big_threshold;
    // div_big: the reciprocal route from this many divisor words when the quotient is div_long_ratio times longer.
    std::size_t div_big_long_threshold;
    // div_big: the quotient-to-divisor length ratio of a long quotient (a shape chosen, the one its threshold is timed at).
    std::size_t div_long_ratio;
    // recip_big: one long division up to this many words, a Newton step above.
    std::size_t recip_big_threshold;
    // div_big_reciprocal: blocks by integer transforms made once from this many divisor words, on the scalar routes.
    std::size_t div_transform_threshold;
    // div_big_reciprocal: ...and quotients this many divisor lengths long, so the transforms stay small beside the dividend (a peak-memory rule).
    std::size_t div_transform_blocks;
    // div_big_reciprocal: on the vector routes, blocks by transforms in doubles made once from this many divisor words (quotients as long as above).
    std::size_t div_fp_transform_threshold;
    // div_big_reciprocal: ...and the transforms in doubles at most 1/this of the dividend's words (a peak-memory rule).
    std::size_t div_fp_memory_share;
    // big_from_digits: runs of at most this many base-10^p words by one word at a time.
    std::size_t radix_base_words;
    // div_big: divide-and-conquer division when divisor and quotient both have this many words (below the reciprocal route's); long division below it, in its recursion too.
    std::size_t div_dc_threshold;
    // mul_big: Toom 3:2 (a in three parts, b in two) from this many words of the shorter operand, shapes from 1.15:1 to 1.6:1.
    std::size_t mul_toom32_threshold;
    // mul_big: Toom 4:2 from this many words of the shorter operand, shapes from 1.6:1 to 3:1.
    std::size_t mul_toom42_threshold;
    // mul_big: Toom 4:3 from this many words of the shorter operand, shapes from 1.15:1 to 1.6:1 (above Toom 3:2).
    std::size_t mul_toom43_threshold;
    // mul_big: Toom-4 from this many words of the shorter operand, shapes below 1.15:1 (above Toom-3).
    std::size_t mul_toom44_threshold;
    // sqr_big: Toom-3's square from this many words.
    std::size_t sqr_toom3_threshold;
    // sqr_big: Toom-4's square from this many words.
    std::size_t sqr_toom4_threshold;
    // sqr_big: Karatsuba from this many words where the base case is the squares' own (not the vector schoolbook).
    std::size_t sqr_karatsuba_threshold;
    // The Toom crossovers above, where the base case is the vector schoolbook (32-bit words): its parts run
    // on another base case, so the crossovers are timed over it.
    std::size_t mul_vec_toom3_threshold;
    std::size_t mul_vec_toom32_threshold;
    std::size_t mul_vec_toom42_threshold;
    std::size_t mul_vec_toom43_threshold;
    std::size_t mul_vec_toom44_threshold;
    std::size_t sqr_vec_toom3_threshold;
    std::size_t sqr_vec_toom4_threshold;
    // The divisions' crossovers div_dc_threshold, recip_big_threshold, div_big_threshold and
    // div_big_long_threshold where the vector routes run: the products beneath them are others.
    std::size_t div_vec_dc_threshold;
    std::size_t recip_vec_big_threshold;
    std::size_t div_vec_big_threshold;
    std::size_t div_vec_big_long_threshold;
    // mul_big: the IFMA base case, where it runs, from this many words of the shorter operand (below Karatsuba's).
    std::size_t ifma_mul_threshold;
    // sqr_big: the IFMA base case's square, where it runs, from this many words (below Karatsuba's).
    std::size_t ifma_sqr_threshold;
};

// The record in force, read on every choice of route.
extern std::atomic<const params *> params_in_force;

// Sets params_in_force to this processor's class's table and returns it.
const params *params_choose();

// The record in force: the one params_set made so, else this processor's
// class's table, chosen once.
inline const params &params_now()
{
    const params *p = params_in_force.load(std::memory_order_relaxed);
    return p != nullptr ? *p : *params_choose();
}

// Makes *p the record in force (nullptr: this processor's class's table
// again); p outlives its use. For the tests and the tuner: no operation may
// run on another thread meanwhile.
void params_set(const params *p);

// The lowered table: every crossover low, so that operands of a few words
// reach every route and recurse through several levels.
const params &params_lowered();

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
