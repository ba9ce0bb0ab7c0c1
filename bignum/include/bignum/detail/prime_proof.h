// Arithmetic modulo a 64-bit number for constant expressions, and the
// proofs the transforms' primes rest on: that a modulus is prime, and that
// a number generates its multiplicative group. The power's loop serves any
// modular product (the transforms' Montgomery form too).
#ifndef BIGNUM_DETAIL_PRIME_PROOF_H
#define BIGNUM_DETAIL_PRIME_PROOF_H

#include "bignum/word.h"

#include <cstdint>

namespace bignum::inline BIGNUM_WIDTH::detail {

// a * b mod p.
constexpr std::uint64_t mul_mod(std::uint64_t a, std::uint64_t b, std::uint64_t p)
{
    return static_cast<std::uint64_t>(uint128_t{a} * b % p);
}

// b^e for mul an associative product with identity one: r * b^e is the
// wanted power throughout, while e loses its low bit each step.
template <class T, class Mul>
constexpr T pow_by(T b, std::uint64_t e, T one, Mul mul)
{
    T r = one;
    for (; e != 0; e >>= 1) {
        if (e & 1)
            r = mul(r, b);
        b = mul(b, b);
    }
    return r;
}

// b^e mod p.
constexpr std::uint64_t pow_mod(std::uint64_t b, std::uint64_t e, std::uint64_t p)
{
    return pow_by(b % p, e, 1 % p, [p](std::uint64_t x, std::uint64_t y) { return mul_mod(x, y, p); });
}

// Whether p is prime: Miller-Rabin to the twelve prime bases up to 37,
// which no composite below 3.3 * 10^24 passes, so a proof for any 64-bit p.
constexpr bool is_prime(std::uint64_t p)
{
    constexpr std::uint64_t bases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    if (p < 2)
        return false;
    for (const std::uint64_t a : bases)
        if (p % a == 0)
            return p == a;
    int s = 0;  // p - 1 = d * 2^s, d odd
    std::uint64_t d = p - 1;
    for (; d % 2 == 0; d /= 2)
        ++s;
    for (const std::uint64_t a : bases) {
        std::uint64_t x = pow_mod(a, d, p);
        // x = a^(d * 2^i) for i = 0, ..., s - 1; a prime p meets 1 first or -1
        bool passes = x == 1 || x == p - 1;
        for (int i = 1; i < s && !passes; ++i) {
            x = mul_mod(x, x, p);
            passes = x == p - 1;
        }
        if (!passes)
            return false;
    }
    return true;
}

// Whether g generates the multiplicative group modulo the prime p: g^((p -
// 1) / q) != 1 for each prime q dividing p - 1, the q by trial division
// (quick for p = c * 2^k + 1 with c small: the twos go first).
constexpr bool is_primitive_root(std::uint64_t g, std::uint64_t p)
{
    std::uint64_t rest = p - 1;
    for (std::uint64_t q = 2; q <= rest / q; ++q) {
        if (rest % q != 0)
            continue;
        if (pow_mod(g, (p - 1) / q, p) == 1)
            return false;
        while (rest % q == 0)
            rest /= q;
    }
    return rest == 1 || pow_mod(g, (p - 1) / rest, p) != 1;
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
