#include "bignum/detail/cpu.h"

#include "bignum/processor.h"

#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace bignum::inline BIGNUM_WIDTH::detail {

namespace {

#if defined(__x86_64__) || defined(__i386__)
// The system's enabled state components (xgetbv 0); cpuid's OSXSAVE bit
// says the instruction exists.
std::uint64_t xcr0()
{
    unsigned lo = 0, hi = 0;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    return std::uint64_t{hi} << 32 | lo;
}
#endif

cpu_identity cpu_read()
{
    cpu_identity id{};
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(0, &a, &b, &c, &d) == 0)
        return id;
    const unsigned max_leaf = a;
    // the vendor string is ebx, edx, ecx in that order
    std::memcpy(id.vendor, &b, 4);
    std::memcpy(id.vendor + 4, &d, 4);
    std::memcpy(id.vendor + 8, &c, 4);
    __get_cpuid(1, &a, &b, &c, &d);
    const unsigned base_family = (a >> 8) & 0xf, base_model = (a >> 4) & 0xf;
    id.family = base_family + (base_family == 15 ? (a >> 20) & 0xff : 0);
    id.model = base_model + (base_family == 6 || base_family == 15 ? ((a >> 16) & 0xf) << 4 : 0);
    // The zmm state counts where the system saves it: XCR0's bits 1 and 2
    // (xmm, ymm) and 5 to 7 (the mask registers and both halves of zmm).
    const bool osxsave = (c >> 27) & 1;
    const bool zmm_saved = osxsave && (xcr0() & 0xe6) == 0xe6;
    if (max_leaf >= 7) {
        __get_cpuid_count(7, 0, &a, &b, &c, &d);
        id.bmi2 = (b >> 8) & 1;
        id.adx = (b >> 19) & 1;
        id.avx512f = zmm_saved && ((b >> 16) & 1);
        id.avx512dq = zmm_saved && ((b >> 17) & 1);
        id.avx512ifma = zmm_saved && ((b >> 21) & 1);
        id.avx512bw = zmm_saved && ((b >> 30) & 1);
        id.avx512vl = zmm_saved && ((b >> 31) & 1);
    }
    // The vector features count only where the system saves the ymm
    // registers; the compiler's check asks that too.
    id.avx2 = __builtin_cpu_supports("avx2");
    id.fma = __builtin_cpu_supports("fma");
#endif
    return id;
}

}  // namespace

const cpu_identity &cpu_this()
{
    static const cpu_identity id = cpu_read();
    return id;
}

void cpu_label(const cpu_identity &id, char *out, std::size_t n)
{
    assert(n >= 1);
    const int w = std::snprintf(out, n, "%s family %u model %u%s%s%s%s%s%s%s%s%s",
                                id.vendor[0] != 0 ? id.vendor : "unknown", id.family, id.model,
                                id.avx2 ? " avx2" : "", id.fma ? " fma" : "", id.bmi2 ? " bmi2" : "",
                                id.adx ? " adx" : "", id.avx512f ? " avx512f" : "", id.avx512dq ? " avx512dq" : "",
                                id.avx512bw ? " avx512bw" : "", id.avx512vl ? " avx512vl" : "",
                                id.avx512ifma ? " avx512ifma" : "");
    if (w < 0)
        out[0] = 0;
}

const processor_class &processor_class_of(const cpu_identity &id)
{
    for (const processor_class &c : processor_classes)
        if (std::strcmp(id.vendor, c.vendor) == 0 && id.family == c.family && id.model >= c.first_model &&
            id.model <= c.last_model)
            return c;
    return generic_class;
}

const processor_class &processor_class_now()
{
    static const processor_class &c = processor_class_of(cpu_this());
    return c;
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail

namespace bignum::inline BIGNUM_WIDTH {

const char *processor_class_name()
{
    return detail::processor_class_now().name;
}

}  // namespace bignum::inline BIGNUM_WIDTH
