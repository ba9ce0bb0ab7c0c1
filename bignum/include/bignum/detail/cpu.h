// The processor the library runs on, as cpuid tells it: who made it, its
// family and model (which set the crossovers), and the features the
// processor-specific routes need (which allow them).
#ifndef BIGNUM_DETAIL_CPU_H
#define BIGNUM_DETAIL_CPU_H

#include "bignum/detail/param_tables.h"

#include <cstddef>

namespace bignum::inline BIGNUM_WIDTH::detail {

struct cpu_identity {
    char vendor[13];  // "AuthenticAMD", "GenuineIntel", ...; "" where there is no cpuid
    unsigned family;  // the display family: base, plus the extended one for base 15
    unsigned model;   // the display model: base, plus the extended one for families 6 and 15
    bool avx2, fma, bmi2, adx;  // each present and, for AVX2 and FMA, enabled by the system
    // AVX-512's foundation, DQ, BW, VL and IFMA, each present and the zmm state saved by the system
    bool avx512f, avx512dq, avx512bw, avx512vl, avx512ifma;
};

// This processor's identity, read once (thread-safe).
const cpu_identity &cpu_this();

// Writes "AuthenticAMD family 26 model 2 avx2 fma bmi2 adx avx512f avx512dq
// avx512bw avx512vl avx512ifma" (the features present) into out[0, n),
// NUL-terminated and cut to fit; n >= 1.
void cpu_label(const cpu_identity &id, char *out, std::size_t n);

// The class of a processor of this identity: by vendor, family and model
// only, so that one of an unknown class is generic whatever its features.
const processor_class &processor_class_of(const cpu_identity &id);

// This processor's class, read once (thread-safe).
const processor_class &processor_class_now();

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
