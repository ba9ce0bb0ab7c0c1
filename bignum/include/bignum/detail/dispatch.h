// The library's choices at run time, made in one place from the processor
// read once: the table of crossovers (params.h) and whether the vector
// routes run; and the tests' switch that forces the scalar routes.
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

// Forces the scalar routes (scalar true), as on a processor without AVX2
// and FMA, or lets the processor decide again (false, the default). For the
// tests and the tuner: no operation may run on another thread meanwhile.
void force_scalar(bool scalar);

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
