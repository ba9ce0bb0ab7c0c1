// The processor classes and their tables of crossovers, each table written
// by the tuning program on a processor of its class; and the lowered table.
#ifndef BIGNUM_DETAIL_PARAM_TABLES_H
#define BIGNUM_DETAIL_PARAM_TABLES_H

#include "bignum/detail/params.h"
#include "bignum/detail/tables/amd_family23_models_0_15.h"
#include "bignum/detail/tables/amd_family25_models_0_15.h"
#include "bignum/detail/tables/amd_family26_models_0_15.h"
#include "bignum/detail/tables/generic.h"
#include "bignum/detail/tables/lowered.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

// A class of processors by vendor, family and a range of models: what no
// feature flag tells, such as 256-bit vector operations run at full width
// or as halves, sets the crossovers.
struct processor_class {
    const char *name;  // the table's file and record are named after it
    const char *vendor;
    unsigned family, first_model, last_model;
    const params *table;
};

// One line per class the tuning program has run on: a new class's table
// file is included above and its line added here.
inline constexpr processor_class processor_classes[] = {
    // 256-bit vector operations as two 128-bit halves
    {"amd_family23_models_0_15", "AuthenticAMD", 23, 0, 15, &params_amd_family23_models_0_15},
    // 256-bit vector operations at full width
    {"amd_family25_models_0_15", "AuthenticAMD", 25, 0, 15, &params_amd_family25_models_0_15},
    // 512-bit vector operations at full width
    {"amd_family26_models_0_15", "AuthenticAMD", 26, 0, 15, &params_amd_family26_models_0_15},
};

// Any processor of no class above, with or without the optional units.
inline constexpr processor_class generic_class = {"generic", "", 0, 0, 0, &params_generic};

// Whether pred holds for every table, the lowered one included: for the
// static_asserts of the routes on their crossovers.
template <class Pred>
constexpr bool every_table(Pred pred)
{
    for (const processor_class &c : processor_classes)
        if (!pred(*c.table))
            return false;
    return pred(*generic_class.table) && pred(params_lowered_table);
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
