// The conversion as GMP computes it exactly, shared by the tests' oracle and
// the benchmark's reference converter: for digits D of length L and N bits,
//   R = round-half-even(D * 2^N / 10^L),
// whose bit N is the carry into the integer part and whose low N bits are
// the fraction, printed left-aligned in 32-bit groups. Header-only and on
// GMP's C interface, so that the reference converter links nothing but the
// static libgmp.a and starts up as the converters do.
#ifndef BITEXACT_GMP_CONVERSION_H
#define BITEXACT_GMP_CONVERSION_H

#include <gmp.h>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <string>

// q = R for the L digits of D at digits (a NUL right after them; L = 0
// for D = 0), N = n; and, when rem is not null, rem = D * 2^N mod 10^L.
// q and rem are initialised and distinct.
inline void gmp_conversion(mpz_t q, mpz_t rem, const char* digits, std::size_t L, unsigned long n)
{
    mpz_set_ui(q, 0);
    if (rem != nullptr)
        mpz_set_ui(rem, 0);
    if (L == 0)
        return;
    mpz_t den;
    mpz_t r;
    mpz_inits(den, r, nullptr);
    mpz_set_str(q, digits, 10);
    // 10^L = 5^L * 2^L: the powers of two cancel against 2^N, which
    // leaves the smaller divisor 5^L whenever N >= L.
    mpz_ui_pow_ui(den, 5, L);
    if (n >= L)
        mpz_mul_2exp(q, q, n - L);
    else
        mpz_mul_2exp(den, den, L - n);
    mpz_tdiv_qr(q, r, q, den);
    // the remainder by 10^L is r times the 2^min(N, L) that cancelled
    if (rem != nullptr)
        mpz_mul_2exp(rem, r, std::min<unsigned long>(n, L));
    mpz_mul_2exp(r, r, 1);
    const int half = mpz_cmp(r, den);
    if (half > 0 || (half == 0 && mpz_odd_p(q)))
        mpz_add_ui(q, q, 1);
    mpz_clears(den, r, nullptr);
}

// The converter's line for q = R (R <= 2^N, N = n >= 1), its newline
// included: "1 " when bit N is set, then the low N bits as groups of eight
// hex digits, a space after each but the last. q is left changed.
inline std::string conversion_line(mpz_t q, unsigned long n)
{
    assert(n >= 1);
    // R <= 2^N, so bit N is set only when R = 2^N: the carry, all groups zero.
    const bool carry = mpz_tstbit(q, n) != 0;
    if (carry)
        mpz_set_ui(q, 0);

    const std::size_t groups = (n + 31) / 32;
    mpz_mul_2exp(q, q, groups * 32 - n);
    const std::size_t prefix = carry ? 2 : 0;
    std::string out(prefix + groups * 9, '0');
    if (carry)
        out.replace(0, 2, "1 ");
    // The 8*groups hex digits go to the tail end of the line, groups bytes
    // after where the first group belongs, then move forward one group at a
    // time.  Group g moves from head + groups + 8g to head + 9g: never
    // later, so each move (and the space after it) lands on bytes already
    // moved or not yet needed.
    char* head = out.data() + prefix;
    char* hex = head + groups;
    const std::size_t width = mpz_sizeinbase(q, 16);  // exact for base 16
    mpz_get_str(hex + groups * 8 - width, 16, q);     // its NUL lands on out's terminator
    for (std::size_t g = 0; g < groups; ++g) {
        std::memmove(head + 9 * g, hex + 8 * g, 8);
        head[9 * g + 8] = ' ';
    }
    out.back() = '\n';
    return out;
}

#endif
