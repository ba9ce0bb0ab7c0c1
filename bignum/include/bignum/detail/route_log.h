// A record of the routes the library's operations take, for the tests and
// the fuzz targets: off (one predictable branch per route) unless a log is
// set.
#ifndef BIGNUM_DETAIL_ROUTE_LOG_H
#define BIGNUM_DETAIL_ROUTE_LOG_H

#include "bignum/word.h"

#include <cstddef>

namespace bignum::inline BIGNUM_WIDTH::detail {

// Each route where it does its own work (not where it hands the operands
// on to another).
enum class route : unsigned char {
    mul_rows,             // mul_big_rows: schoolbook row by row
    mul_columns,          // mul_big_columns: schoolbook column by column
    sqr_schoolbook,       // the square's schoolbook: each cross product once, doubled, and the diagonal
    vec_schoolbook_mul,   // the vector schoolbook's product
    vec_schoolbook_sqr,   // the vector schoolbook's square
    ifma_mul,             // the IFMA base case's product
    ifma_sqr,             // the IFMA base case's square
    mul_pieces,           // an unbalanced product as a sum of balanced ones
    karatsuba,            // one Karatsuba split
    toom3,                // one Toom-3 split (mul_toom33)
    toom3_sqr,            // one Toom-3 split of a square (sqr_toom3)
    toom32,               // one Toom 3:2 split (mul_toom32)
    toom42,               // one Toom 4:2 split (mul_toom42)
    toom43,               // one Toom 4:3 split (mul_toom43)
    toom44,               // one Toom-4 split (mul_toom44)
    toom4_sqr,            // one Toom-4 split of a square (sqr_toom4)
    ntt,                  // the integer transform
    ntt_fixed,            // the integer transform by a fixed operand
    fp_ntt,               // the transform in doubles
    fp_ntt_fixed,         // the transform in doubles by a fixed operand
    wrap,                 // the product modulo beta^n - 1 by two half products
    div_schoolbook,       // long division
    div_schoolbook_pairs, // long division two words a step (32-bit words, divisors of four words or more)
    div_divide_conquer,   // one block of divide-and-conquer division: its top half's quotient and product
    div_blocks_mul,       // the reciprocal route, blocks by mul_big
    div_blocks_ntt,       // the reciprocal route, blocks by integer transforms made once
    div_blocks_fp_ntt,    // the reciprocal route, blocks by transforms in doubles made once
    recip_long,           // the reciprocal by one long division
    recip_newton,         // the reciprocal by a Newton step
    digits_words,         // digits to binary a base-10^p word at a time throughout
    digits_split,         // digits to binary by halves, down to runs of words
};

inline constexpr int route_count = static_cast<int>(route::digits_split) + 1;

// The times each route was taken since the log was set or cleared, and
// the first taken: the route of the outermost call, as each route counts
// itself before it hands parts on.
struct route_log {
    std::size_t taken[route_count];
    std::size_t total;
    route first;
};

// The log the routes count into; nullptr (the default) records nothing.
extern route_log *route_recording;

// Counts r in the log, if one is set. Not thread-safe while a log is set.
inline void route_taken(route r)
{
    if (route_recording != nullptr) [[unlikely]] {
        if (route_recording->total++ == 0)
            route_recording->first = r;
        ++route_recording->taken[static_cast<int>(r)];
    }
}

// The route's name as written above ("karatsuba").
const char *route_name(route r);

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
