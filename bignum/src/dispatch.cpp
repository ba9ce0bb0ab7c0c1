/*
 * Answers which kernels, vector routes and crossover table to use. Processor features are read
 * once and kept, while the force switches are consulted at each call, so a switch can rule out a
 * route but never enable one the processor lacks. The table pointer stays null until params_choose
 * or params_set stores one.
 */
#include "bignum/detail/dispatch.h"

#include "bignum/detail/cpu.h"
#include "bignum/detail/ifma_basecase.h"
#include "bignum/detail/kernels.h"
#include "bignum/detail/param_tables.h"
#include "bignum/detail/params.h"
#include "bignum/detail/vec_schoolbook.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

namespace {

// Plain bools, so set them only while no other thread asks for a route; scalar_forced rules out
// the IFMA routes too.
bool scalar_forced = false, ifma_forced_off = false;

bool adx_present()
{
    return BIGNUM_KERNELS_ADX && cpu_this().bmi2 && cpu_this().adx;
}

}  // namespace

bool kernels_adx_chosen = adx_present();

void kernels_force_portable(bool portable)
{
    kernels_adx_chosen = !portable && adx_present();
}

std::atomic<const params *> params_in_force{nullptr};

const params *params_choose()
{
    const params *p = processor_class_now().table;
    // Relaxed is enough between racing callers here: each stores the same class's table.
    params_in_force.store(p, std::memory_order_relaxed);
    return p;
}

void params_set(const params *p)
{
    params_in_force.store(p, std::memory_order_relaxed);
}

const params &params_lowered()
{
    return params_lowered_table;
}

bool vector_unit()
{
    static const bool present = cpu_this().avx2 && cpu_this().fma;
    return present;
}

bool vector_routes()
{
    return !scalar_forced && vector_unit();
}

void force_scalar(bool scalar)
{
    scalar_forced = scalar;
}

bool ifma_unit()
{
    static const bool present = cpu_this().avx512f && cpu_this().avx512bw && cpu_this().avx512vl && cpu_this().avx512ifma;
    return present;
}

bool ifma_routes()
{
    return !scalar_forced && !ifma_forced_off && ifma_unit();
}

bool vector_base_case()
{
    // IFMA counts only where the vector schoolbook isn't built in.
    return vec_schoolbook_exists ? vector_routes() : ifma_basecase_exists && ifma_routes();
}

void force_no_ifma(bool off)
{
    ifma_forced_off = off;
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail
