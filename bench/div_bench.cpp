// Division, digits to binary and powers of five of the converter's binary
// route, timed in-process beside GMP on the same operands, and the
// crossovers of the division: each route on its own over sizes around them.
// Prints tables; takes no arguments. Times are medians of a few runs; each
// result is compared with GMP's.
#include "big_words.h"
#include "bignum/div.h"
#include "bignum/ops.h"
#include "bignum/radix.h"

#include <gmp.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace bignum;

namespace {

using words = big_words;

// Sorts the times of the runs and takes the one at index runs / 2, the median for an odd count.
// runs must be at least 1, or there is no element to return.
double seconds_of(const std::function<void()>& f, int runs)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Enough runs of a call of about `once` seconds for a stable median.
int runs_for(double once)
{
    // A call of 3 ms is under 1e-2 and gets 21 runs, about 63 ms in all. The counts are all odd,
    // so the median is a time really measured.
    return once < 1e-4 ? 201 : once < 1e-2 ? 21 : once < 0.5 ? 5 : 3;
}

// One run gauges the cost and picks the count, and its time is then dropped. f is thus called at
// least four times and must do the same work on each call, leaving its operands as they were.
double timed(const std::function<void()>& f)
{
    return seconds_of(f, runs_for(seconds_of(f, 1)));
}

// In both tables a ratio below 1 means the second route is the faster, so the crossover lies where
// the column falls through 1. The fixed seed gives the same operands on every run of the program.
void division_crossover()
{
    std::printf("division, quotient as long as the divisor: long division against the reciprocal route\n");
    std::printf("%8s %14s %14s %8s\n", "words", "schoolbook s", "reciprocal s", "ratio");
    std::mt19937_64 rng(1);
    for (std::size_t n : {32u, 64u, 128u, 192u, 256u, 288u, 320u, 352u, 384u, 416u, 448u, 512u, 768u}) {
        const words x = random_words(2 * n, rng), m = random_words(n, rng);
        // 2n words divided by n leave a quotient of up to n + 1 words.
        words q(n + 1), r(n);
        const double school =
            timed([&] { div_big_schoolbook(q.data(), r.data(), x.data(), 2 * n, m.data(), n); });
        const double recip =
            timed([&] { div_big_reciprocal(q.data(), r.data(), x.data(), 2 * n, m.data(), n); });
        std::printf("%8zu %14.3e %14.3e %8.2f\n", n, school, recip, recip / school);
    }
    std::printf("\nreciprocal of h words: one long division against a Newton step\n");
    std::printf("%8s %14s %14s %8s\n", "words", "long div s", "Newton s", "ratio");
    for (std::size_t h : {16u, 24u, 32u, 40u, 48u, 56u, 64u, 72u, 80u, 96u, 128u, 192u, 256u}) {
        words t = random_words(h, rng);
        // With the top bit set, t is at least half of B^h, where B is 2^word_bits, so B^(2h) / t
        // is at most 2 * B^h and fits in h + 1 words.
        t[h - 1] |= bignum::word_t{1} << (bignum::word_bits - 1);
        words x(2 * h + 1, 0), qq(h + 2), rr(h), v(h + 1);
        // x becomes B^(2h), a one above 2h zero words, so the long division yields the reciprocal
        // of t scaled by that power.
        x[2 * h] = 1;
        const double school =
            timed([&] { div_big_schoolbook(qq.data(), rr.data(), x.data(), 2 * h + 1, t.data(), h); });
        const double newton = timed([&] { recip_big_newton(v.data(), t.data(), h); });
        std::printf("%8zu %14.3e %14.3e %8.2f\n", h, school, newton, newton / school);
    }
}

// x of xbits random bits by m = 5^e, ours and GMP's.
void division_case(const char* name, std::size_t xbits, std::uint64_t e)
{
    std::mt19937_64 rng(2);
    // Rounds up to whole words: 1700000 bits are 26562.5 words of 64 bits, so nx is 26563.
    const std::size_t nx = (xbits + bignum::word_bits - 1) / bignum::word_bits;
    const words x = random_words(nx, rng);
    words m(big_words_for_pow5(e));
    // The buffer is sized by an estimate made from e alone; pow5_big returns the length used, and
    // m is cut to it. nm must not exceed nx, or the size of q below would wrap around.
    m.resize(pow5_big(m.data(), e));
    const std::size_t nm = m.size();
    words q(nx - nm + 1), r(nm);
    const double ours = timed([&] { div_big(q.data(), r.data(), x.data(), nx, m.data(), nm); });
    mpz_t zx, zm, zq, zr;
    mpz_inits(zx, zm, zq, zr, nullptr);
    mpz_set(zx, to_mpz(x).get_mpz_t());
    mpz_set(zm, to_mpz(m).get_mpz_t());
    // Neither operand is negative, so rounding down gives the same quotient and remainder as plain
    // truncation.
    const double gmp = timed([&] { mpz_fdiv_qr(zq, zr, zx, zm); });
    mpz_t oq, orr;
    mpz_inits(oq, orr, nullptr);
    // Our results are converted only after both timings, so the cost of the conversion is in
    // neither.
    mpz_set(oq, to_mpz(q).get_mpz_t());
    mpz_set(orr, to_mpz(r).get_mpz_t());
    const bool same = mpz_cmp(oq, zq) == 0 && mpz_cmp(orr, zr) == 0;
    std::printf("%-40s %10zu %10zu %10.4f %10.4f %8.2f %s\n", name, nx, nm, ours, gmp, ours / gmp,
                same ? "same" : "DIFFERENT");
    mpz_clears(zx, zm, zq, zr, oq, orr, nullptr);
}

void conversion_cases()
{
    std::printf("\n%-40s %10s %10s %10s %10s %8s %s\n", "division", "x words", "m words", "ours s", "GMP s",
                "ratio", "result");
    division_case("(a) 1.7e7 bits by 5^3000000", 17000000, 3000000);
    division_case("(b) 1.7e6 bits by 5^300000", 1700000, 300000);
    // Unbalanced divisions: 5^10000 has 23220 bits, so x is about 430 times as long as the
    // divisor, and about 43 times for 5^100000 below.
    division_case("(c) 1e7 bits by 5^10000", 10000000, 10000);
    division_case("(c) 1e7 bits by 5^100000", 10000000, 100000);

    std::printf("\n%-40s %10s %10s %8s %s\n", "operand", "ours s", "GMP s", "ratio", "result");
    for (std::uint64_t e : {10000u, 300000u, 3000000u}) {
        words p(big_words_for_pow5(e));
        std::size_t n = 0;
        const double ours = timed([&] { n = pow5_big(p.data(), e); });
        mpz_t z, o;
        mpz_inits(z, o, nullptr);
        const double gmp = timed([&] { mpz_ui_pow_ui(z, 5, e); });
        // p keeps its full room while the timed runs write to it and is cut to the length they
        // returned only now, before the comparison.
        p.resize(n);
        mpz_set(o, to_mpz(p).get_mpz_t());
        const bool same = mpz_cmp(o, z) == 0;
        mpz_clears(z, o, nullptr);
        char name[64];
        std::snprintf(name, sizeof name, "5^%llu", static_cast<unsigned long long>(e));
        std::printf("%-40s %10.4f %10.4f %8.2f %s\n", name, ours, gmp, ours / gmp,
                    same ? "same" : "DIFFERENT");
    }
    std::mt19937_64 rng(3);
    for (std::size_t len : {10000u, 300000u, 3000000u}) {
        std::vector<unsigned char> digits(len);
        // The same digits in two forms: values 0 to 9 for our routine, characters for GMP. The
        // extra zero element ends the string that mpz_set_str reads.
        std::vector<char> text(len + 1, 0);
        for (std::size_t i = 0; i < len; ++i) {
            digits[i] = static_cast<unsigned char>(rng() % 10);
            text[i] = static_cast<char>('0' + digits[i]);
        }
        words d(big_words_for_digits(len));
        std::size_t n = 0;
        const double ours = timed([&] { n = big_from_digits(d.data(), digits.data(), len); });
        mpz_t z, o;
        mpz_inits(z, o, nullptr);
        const double gmp = timed([&] { mpz_set_str(z, text.data(), 10); });
        d.resize(n);
        mpz_set(o, to_mpz(d).get_mpz_t());
        const bool same = mpz_cmp(o, z) == 0;
        mpz_clears(z, o, nullptr);
        char name[64];
        std::snprintf(name, sizeof name, "%zu digits to binary", len);
        std::printf("%-40s %10.4f %10.4f %8.2f %s\n", name, ours, gmp, ours / gmp,
                    same ? "same" : "DIFFERENT");
    }
}

}  // namespace

int main()
{
    // The width heads the output because the sizes in the words columns count words of that many
    // bits.
    std::printf("%d-bit words\n\n", bignum::word_bits);
    division_crossover();
    conversion_cases();
}
