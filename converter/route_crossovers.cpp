#include "route_params.h"
#include "route_tables/amd_family25_models_0_15.h"
#include "route_tables/amd_family26_models_0_15.h"
#include "route_tables/generic.h"

#include "bignum/processor.h"

#include <atomic>
#include <cstring>

namespace {

// A table of the converter's for the library's processor class of its name.
struct class_table {
    const char *class_name;
    const route_crossovers *table;
};

// One line per class the converter is tuned for; a class of the library's
// that is not here takes the generic table. Family 23 takes family 25's
// until it is tuned there.
constexpr class_table class_tables[] = {
    {"amd_family23_models_0_15", &route_amd_family25_models_0_15},
    {"amd_family25_models_0_15", &route_amd_family25_models_0_15},
    {"amd_family26_models_0_15", &route_amd_family26_models_0_15},
};

const route_crossovers *table_of_this_class()
{
    const char *name = bignum::processor_class_name();
    for (const class_table &c : class_tables)
        if (std::strcmp(c.class_name, name) == 0)
            return c.table;
    return &route_generic;
}

std::atomic<const route_crossovers *> in_force{nullptr};

}  // namespace

const route_crossovers &convert_crossovers_now()
{
    const route_crossovers *c = in_force.load(std::memory_order_relaxed);
    if (c == nullptr) {
        c = table_of_this_class();
        in_force.store(c, std::memory_order_relaxed);
    }
    return *c;
}

void convert_crossovers_set(const route_crossovers *c)
{
    in_force.store(c, std::memory_order_relaxed);
}
