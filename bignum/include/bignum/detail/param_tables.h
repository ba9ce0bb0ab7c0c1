// The tables of crossovers: one per processor class, each written by the
// tuning program on a processor of that class, and the lowered one.
#ifndef BIGNUM_DETAIL_PARAM_TABLES_H
#define BIGNUM_DETAIL_PARAM_TABLES_H

#include "bignum/detail/params.h"
#include "bignum/detail/tables/amd_family23_models_0_15.h"
#include "bignum/detail/tables/amd_family25_models_0_15.h"
#include "bignum/detail/tables/lowered.h"
#include "bignum/processor.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

// The table of each processor class, in the order of processor_class. A
// processor of no known class takes family 25's: most processors with AVX2
// and FMA run 256-bit operations at full width, and without them only its
// scalar crossovers take effect.
inline constexpr const params *class_tables[processor_classes] = {
    &params_amd_family25_models_0_15,
    &params_amd_family23_models_0_15,
    &params_amd_family25_models_0_15,
};

// Whether pred holds for every table, the lowered one included: for the
// static_asserts of the routes on their crossovers.
template <class Pred>
constexpr bool every_table(Pred pred)
{
    for (const params *p : class_tables)
        if (!pred(*p))
            return false;
    return pred(params_lowered_table);
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
