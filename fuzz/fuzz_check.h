// What the fuzz targets share: the entry point libFuzzer calls, and a check
// that turns a disagreement with the reference into a crash libFuzzer keeps.
#ifndef BITEXACT_FUZZ_CHECK_H
#define BITEXACT_FUZZ_CHECK_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

// Aborts with a message when ok is false: the fuzzer saves the input that
// did it, and the corpus replay fails on it.
inline void fuzz_check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

#endif
