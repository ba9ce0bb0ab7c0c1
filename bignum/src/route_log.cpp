/*
 * Holds the process-wide pointer to the current route log, null at start, and turns a route into
 * its printable name by table lookup.
 */
#include "bignum/detail/route_log.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

route_log *route_recording = nullptr;

const char *route_name(route r)
{
    // Entries must stand in the order of route's values: one too many fails to compile, but one
    // too few leaves a null name at the end.
    static constexpr const char *names[route_count] = {
    "mul_rows",
    "mul_columns",
    "sqr_schoolbook",
    "vec_schoolbook_mul",
    "vec_schoolbook_sqr",
    "ifma_mul",
    "ifma_sqr",
    "mul_pieces",
    "karatsuba",
    "toom3",
    "toom3_sqr",
    "toom32",
    "toom42",
    "toom43",
    "toom44",
    "toom4_sqr",
    "ntt",
    "ntt_fixed",
    "fp_ntt",
    "fp_ntt_fixed",
    "wrap",
    "div_schoolbook",
    "div_schoolbook_pairs",
    "div_divide_conquer",
    "div_blocks_mul",
    "div_blocks_ntt",
    "div_blocks_fp_ntt",
    "recip_long",
    "recip_newton",
    "digits_words",
    "digits_split",
    };
    // The index is not checked, so r must be below route_count.
    return names[static_cast<int>(r)];
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail
