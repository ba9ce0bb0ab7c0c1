// basecase_bench_w64, basecase_bench_w32: the IFMA base case beside the one
// it would replace (at 64-bit words the ADX kernels, at 32-bit words the
// vector schoolbook) and GMP's mpn_mul_n / mpn_sqr on operands of the same
// bits, for each length from 1 to LIMBS 64-bit limbs' worth (default 64):
// op,word_bits,words,ifma_ns,twin_ns,gmp_ns,ifma_to_twin,ifma_to_gmp. Each
// length's three calls are timed in one batch (timing.h).
#include "bignum/detail/dispatch.h"
#include "bignum/detail/ifma_basecase.h"
#include "bignum/detail/kernels.h"
#include "bignum/detail/vec_schoolbook.h"
#include "bignum/word.h"
#include "timing.h"

#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

using bignum::word_t;
namespace detail = bignum::detail;

// The base case the IFMA one would replace: product, or square when a is b.
void twin(word_t* r, const word_t* a, std::size_t na, const word_t* b, std::size_t nb)
{
#if BIGNUM_KERNELS_ADX
    if (a == b)
        detail::sqr_basecase_adx(r, a, na);
    else
        detail::mul_basecase_adx(r, a, na, b, nb);
#else
    if (a == b)
        detail::vec_schoolbook_sqr(r, a, na);
    else
        detail::vec_schoolbook_mul(r, a, na, b, nb);
#endif
}

}  // namespace

int main(int argc, char** argv)
{
    init_timing(&argc, argv);
    const std::size_t limbs = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 64;
    if (!detail::ifma_routes() || (!BIGNUM_KERNELS_ADX && !detail::vector_unit()) ||
        (BIGNUM_KERNELS_ADX && !detail::kernels_adx())) {
        std::fprintf(stderr, "this processor lacks AVX-512 IFMA or the twin's units\n");
        return 1;
    }
    std::mt19937_64 rng(1);
    std::printf("op,word_bits,words,ifma_ns,twin_ns,gmp_ns,ifma_to_twin,ifma_to_gmp\n");
    for (std::size_t l = 1; l <= limbs; ++l) {
        const std::size_t n = l * 64 / bignum::word_bits;
        std::vector<mp_limb_t> ga(l), gb(l), gr(2 * l);
        for (mp_limb_t& x : ga)
            x = static_cast<mp_limb_t>(rng());
        for (mp_limb_t& x : gb)
            x = static_cast<mp_limb_t>(rng());
        std::vector<word_t> a(n), b(n), r(2 * n);
        std::memcpy(a.data(), ga.data(), l * sizeof(mp_limb_t));
        std::memcpy(b.data(), gb.data(), l * sizeof(mp_limb_t));
        for (const bool square : {false, true}) {
            const word_t* y = square ? a.data() : b.data();
            const mp_limb_t* gy = square ? ga.data() : gb.data();
            const auto gl = static_cast<mp_size_t>(l);
            const std::vector<double> s = median_seconds({
                {"ifma",
                 [&] {
                     if (square)
                         detail::ifma_sqr(r.data(), a.data(), n);
                     else
                         detail::ifma_mul(r.data(), a.data(), n, y, n);
                 }},
                {"twin", [&] { twin(r.data(), a.data(), n, y, n); }},
                {"gmp",
                 [&] {
                     if (square)
                         mpn_sqr(gr.data(), ga.data(), gl);
                     else
                         mpn_mul_n(gr.data(), ga.data(), gy, gl);
                 }},
            });
            std::printf("%s,%d,%zu,%.1f,%.1f,%.1f,%.3f,%.3f\n", square ? "sqr" : "mul", bignum::word_bits, n,
                        s[0] * 1e9, s[1] * 1e9, s[2] * 1e9, s[0] / s[1], s[0] / s[2]);
            std::fflush(stdout);
        }
    }
    return 0;
}
