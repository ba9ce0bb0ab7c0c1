// The routes fuzz_bignum's operations took, kept apart for the operations
// run as the processor decides and those run with the scalar routes
// forced, and which routes can run on this word width and processor.
#ifndef BITEXACT_FUZZ_BIGNUM_ROUTES_H
#define BITEXACT_FUZZ_BIGNUM_ROUTES_H

#include "bignum/detail/dispatch.h"
#include "bignum/detail/route_log.h"
#include "bignum/detail/vec_schoolbook.h"

// The routes taken since the start by the operations run unforced (forced
// false) or under force_scalar(true).
const bignum::detail::route_log &fuzz_bignum_routes(bool forced);

// Whether r runs on the vector unit (AVX2 or AVX-512), which forcing the
// scalar routes must keep every operation off.
inline bool is_vector_route(bignum::detail::route r)
{
    using bignum::detail::route;
    return r == route::vec_schoolbook_mul || r == route::vec_schoolbook_sqr || r == route::fp_ntt ||
           r == route::fp_ntt_fixed || r == route::div_blocks_fp_ntt || r == route::ifma_mul ||
           r == route::ifma_sqr;
}

// Whether r can run here: the vector routes need the vector unit, the
// vector schoolbook 32-bit words too, as the long division's word pairs do;
// the IFMA base case needs AVX-512 IFMA.
inline bool route_runs_here(bignum::detail::route r)
{
    using bignum::detail::route;
    if (r == route::div_schoolbook_pairs)
        return bignum::word_bits == 32;
    if (r == route::ifma_mul || r == route::ifma_sqr)
        return bignum::detail::ifma_unit();
    if (r == route::vec_schoolbook_mul || r == route::vec_schoolbook_sqr)
        return bignum::detail::vec_schoolbook_exists && bignum::detail::vector_unit();
    return !is_vector_route(r) || bignum::detail::vector_unit();
}

#endif
