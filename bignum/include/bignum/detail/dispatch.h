// The library's choices at run time, made in one place from the processor
// read once: the table of crossovers (params.h), whether the vector routes
// and the IFMA base case run and whether the word kernels take their ADX
// twins; and the tests' switches that force the scalar routes, the routes
// without IFMA and the portable twins.
#ifndef BIGNUM_DETAIL_DISPATCH_H
#define BIGNUM_DETAIL_DISPATCH_H

#include "bignum/word.h"

namespace bignum::inline BIGNUM_WIDTH::detail {

// Whether the processor has AVX2 and FMA (enabled by the system), which
// the vector routes need.
bool vector_unit();

// Whether the vector routes run: the transform in doubles above its
// crossovers, and at 32-bit words the vector schoolbook below Karatsuba's;
// vector_unit() holds and the scalar routes are not forced.
bool vector_routes();

// Whether the processor has AVX-512 F, BW, VL and IFMA, the zmm state saved by
// the system, which the IFMA base case needs (ifma_basecase.h).
bool ifma_unit();

// Whether the IFMA base case runs: ifma_unit() holds and neither the
// scalar routes nor the routes without IFMA are forced.
bool ifma_routes();

// Whether the base case below Karatsuba is on the vector units: the vector
// schoolbook at 32-bit words, the IFMA base case at 64-bit words. The
// crossovers of Karatsuba and Toom over it are the tables' own (mul_vec_*,
// sqr_vec_*), since its speed moves them.
bool vector_base_case();

// Set at start-up from the processor and by kernels_force_portable; false
// until then, so that anything earlier takes the portable twins. Read it
// through kernels_adx().
extern bool kernels_adx_chosen;

// Whether the ADX twins of the word kernels run (kernels.h): the build has
// them, the processor has BMI2 and ADX, and they are not forced off.
inline bool kernels_adx()
{
    return kernels_adx_chosen;
}

// Forces the portable twins of the word kernels (portable true), or lets
// the processor decide again (false, the default). For the tests: no
// operation may run on another thread meanwhile.
void kernels_force_portable(bool portable);

// Forces the scalar routes (scalar true), as on a processor without AVX2
// and FMA, or lets the processor decide again (false, the default). For the
// tests and the tuner: no operation may run on another thread meanwhile.
void force_scalar(bool scalar);

// Forces the routes without IFMA (off true), as on a processor without it,
// or lets the processor decide again (false, the default). For the tests
// and the tuner: no operation may run on another thread meanwhile.
void force_no_ifma(bool off);

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
