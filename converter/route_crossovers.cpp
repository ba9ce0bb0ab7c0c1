#include "route_params.h"
#include "route_tables/amd_family25_models_0_15.h"

#include "bignum/processor.h"

#include <atomic>

namespace {

// The table of each processor class, in the order of
// bignum::processor_class. Family 23 keeps family 25's until it is tuned
// there; a processor of no known class takes family 25's, as the library
// does.
constexpr const route_crossovers *class_tables[bignum::processor_classes] = {
    &route_amd_family25_models_0_15,
    &route_amd_family25_models_0_15,
    &route_amd_family25_models_0_15,
};

std::atomic<const route_crossovers *> in_force{nullptr};

}  // namespace

const route_crossovers &convert_crossovers_now()
{
    const route_crossovers *c = in_force.load(std::memory_order_relaxed);
    if (c == nullptr) {
        c = class_tables[static_cast<int>(bignum::processor_class_now())];
        in_force.store(c, std::memory_order_relaxed);
    }
    return *c;
}

void convert_crossovers_set(const route_crossovers *c)
{
    in_force.store(c, std::memory_order_relaxed);
}
