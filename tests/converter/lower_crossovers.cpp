/*
 * Switches both bignum and the converter to lowered crossovers, so that short test inputs reach
 * the routes of longer ones.
 */
#include "bignum/detail/params.h"
#include "lowered_main.h"
#include "route_params.h"

void lower_crossovers()
{
    bignum::detail::params_set(&bignum::detail::params_lowered());
    convert_crossovers_set(&convert_crossovers_lowered);
}
