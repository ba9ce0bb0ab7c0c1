// Times each multiplication route of the converter core at sizes around
// its crossovers, with GMP's mpn_mul on operands of the same bit length
// beside it, and prints a table of milliseconds per product (medians). The
// thresholds in big_mul.h are read off this table.
#include "bench_stats.h"
#include "bignum/mul.h"
#include "bignum/ops.h"

#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace bignum;

namespace {

using mul_fn = void (*)(bignum::word_t*, const bignum::word_t*, std::size_t, const bignum::word_t*,
                        std::size_t);

void sqr_as_mul(bignum::word_t* r, const bignum::word_t* a, std::size_t na, const bignum::word_t*,
                std::size_t)
{
    sqr_big(r, a, na);
}

struct route {
    const char* name;
    mul_fn fn;
    std::size_t max_words;  // larger sizes take too long to be worth a column entry
};

constexpr route routes[] = {
    {"schoolbook", mul_big_schoolbook, 8192},
    {"karatsuba", mul_big_karatsuba, 1 << 16},
    {"toom3", mul_big_toom3, 1 << 18},
    {"ntt", mul_big_ntt, 1 << 22},
    {"mul_big", mul_big, 1 << 22},
    {"sqr_big", sqr_as_mul, 1 << 22},
};

// Median over 7 samples of the seconds per call, each sample repeating the
// call until it has run for about 5 ms.
template <typename F>
double seconds_per_call(F call)
{
    call();
    const double t0 = now_seconds();
    call();
    const double once = now_seconds() - t0;
    const int reps = once > 0.005 ? 1 : static_cast<int>(0.005 / (once > 1e-9 ? once : 1e-9)) + 1;
    std::vector<double> samples;
    for (int s = 0; s < 7; ++s) {
        const double start = now_seconds();
        for (int i = 0; i < reps; ++i)
            call();
        samples.push_back((now_seconds() - start) / reps);
    }
    return median(samples);
}

void print_row(std::size_t n, std::mt19937_64& rng)
{
    std::vector<bignum::word_t> a(n), b(n), r(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        a[i] = static_cast<bignum::word_t>(rng());
        b[i] = static_cast<bignum::word_t>(rng());
    }
    std::printf("%8zu", n);
    double ours = 0;
    for (const route& rt : routes) {
        if (n > rt.max_words) {
            std::printf(" %11s", "-");
            continue;
        }
        const double s = seconds_per_call([&] { rt.fn(r.data(), a.data(), n, b.data(), n); });
        if (rt.fn == mul_big)
            ours = s;
        std::printf(" %11.4f", s * 1e3);
    }
    // GMP on the same number of bits, in its own limbs.
    const std::size_t bits = n * bignum::word_bits;
    const std::size_t limbs = (bits + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
    std::vector<mp_limb_t> ga(limbs), gb(limbs), gr(2 * limbs);
    for (std::size_t i = 0; i < limbs; ++i) {
        ga[i] = static_cast<mp_limb_t>(rng());
        gb[i] = static_cast<mp_limb_t>(rng());
    }
    const auto gl = static_cast<mp_size_t>(limbs);
    const double g = seconds_per_call([&] { mpn_mul(gr.data(), ga.data(), gl, gb.data(), gl); });
    std::printf(" %11.4f %8.2f\n", g * 1e3, ours / g);
}

}  // namespace

// Optional arguments: the sizes in words to time (default: a ladder around
// the crossovers up to a 10^7-bit operand).
int main(int argc, char** argv)
{
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::strtoull(argv[i], nullptr, 10));
    if (sizes.empty())
        sizes = {8,   12,  16,  20,   24,   32,   48,   64,   80,   96,    128,   160,   192,    256,
                 384, 512, 768, 1024, 1536, 2048, 3072, 4096, 8192, 16384, 32768, 65536, 156250, 312500};
    std::printf("%d-bit words, ms per balanced product (median)\n", bignum::word_bits);
    std::printf("%8s", "words");
    for (const route& rt : routes)
        std::printf(" %11s", rt.name);
    std::printf(" %11s %8s\n", "gmp mpn_mul", "mul/gmp");
    std::mt19937_64 rng(1);
    for (std::size_t n : sizes)
        print_row(n, rng);
    return 0;
}
