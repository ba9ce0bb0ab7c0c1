// The class of processor the library's crossovers are chosen for, by name:
// for callers that keep tables of their own per class, chosen the same way.
#ifndef BIGNUM_PROCESSOR_H
#define BIGNUM_PROCESSOR_H

#include "bignum/word.h"

namespace bignum::inline BIGNUM_WIDTH {

// This processor's class as the tuning program names its tables,
// "amd_family25_models_0_15", or "generic" for a processor of no known
// class; read once (thread-safe).
const char *processor_class_name();

}  // namespace bignum::inline BIGNUM_WIDTH

#endif
