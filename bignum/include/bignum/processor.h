// The classes of processor the library's crossovers are tuned for, and the
// class of the processor it runs on: for callers that keep crossovers of
// their own, chosen the same way.
#ifndef BIGNUM_PROCESSOR_H
#define BIGNUM_PROCESSOR_H

#include "bignum/word.h"

namespace bignum::inline BIGNUM_WIDTH {

// By vendor, family and model: the classes differ in what no feature flag
// tells, such as 256-bit vector operations run at full width or as halves.
enum class processor_class : unsigned char {
    generic,                  // any processor not named below
    amd_family23_models_0_15, // 256-bit vector operations as two 128-bit halves
    amd_family25_models_0_15, // 256-bit vector operations at full width
};

inline constexpr int processor_classes = 3;

// This processor's class, read once (thread-safe).
processor_class processor_class_now();

// The class's name as above, "amd_family25_models_0_15".
const char *processor_class_name(processor_class c);

}  // namespace bignum::inline BIGNUM_WIDTH

#endif
