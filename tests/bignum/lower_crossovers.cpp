/*
 * Replaces the library's current parameters with its lowered set, process-wide.
 */
#include "bignum/detail/params.h"
#include "lowered_main.h"

void lower_crossovers()
{
    bignum::detail::params_set(&bignum::detail::params_lowered());
}
