/*
 * Builds seeded random inputs for a converter of decimal fractions to binary, each a digit string
 * paired with a bit count. The count is drawn first because some digit shapes are sized from it.
 * All draws share one generator passed by reference, so adding or removing a draw shifts those
 * after it. Values at or near rounding boundaries are computed exactly as GMP integers, then
 * padded with leading zeros to their full number of places.
 */
#include "conversion_cases.h"

#include <gmpxx.h>
#include <random>

namespace {

using rng_t = std::mt19937_64;

// Uniform enough in [lo, hi] for test inputs, and the same on every library
// (the standard distributions are not).
std::int64_t pick(rng_t &rng, std::int64_t lo, std::int64_t hi)
{
    // Needs lo <= hi: with hi = lo - 1 the modulus would be 0.
    return lo + static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(hi - lo + 1));
}

std::int32_t random_nbits(rng_t &rng, std::int32_t max_nbits)
{
    // Limb, step (two limbs) and pass (four steps) edges of both widths.
    static const std::int32_t edges[] = {1,   2,   3,   15,  16,  17,  31,  32,  33,  47,
                                         48,  49,  63,  64,  65,  95,  96,  97,  127, 128,
                                         129, 191, 192, 193, 255, 256, 257, 511, 512, 513};
    std::int64_t n;
    // Half the draws take an edge, a quarter stay within 300 and a quarter span the whole range,
    // which needs max_nbits >= 1.
    switch (pick(rng, 0, 3)) {
    case 0:
    case 1:
        n = edges[pick(rng, 0, static_cast<std::int64_t>(std::size(edges)) - 1)];
        break;
    case 2:
        n = pick(rng, 1, 300);
        break;
    default:
        n = pick(rng, 1, max_nbits);
        break;
    }
    return static_cast<std::int32_t>(n < max_nbits ? n : max_nbits);
}

// t * 5^j written with j places is t / 2^j: for odd t < 2^j it has exactly j
// binary places, so j = nbits + 1 is an exact tie at the last bit.
std::string dyadic_digits(rng_t &rng, std::int64_t j, int neighbour)
{
    mpz_class t = 0;
    const std::int64_t tbits = pick(rng, 1, j);
    for (std::int64_t b = 0; b < tbits; b += 64)
        t = (t << 64) + mpz_class(std::to_string(rng()));
    // The loop adds 64 bits at a time, so the excess is cut to keep t < 2^tbits <= 2^j; setting
    // bit 0 then makes t odd.
    mpz_fdiv_r_2exp(t.get_mpz_t(), t.get_mpz_t(), static_cast<mp_bitcnt_t>(tbits));
    mpz_setbit(t.get_mpz_t(), 0);
    mpz_class five;
    mpz_ui_pow_ui(five.get_mpz_t(), 5, static_cast<unsigned long>(j));
    // Both neighbours stay in (0, 10^j): t * 5^j lies in [5^j, 10^j - 5^j].
    const mpz_class d = t * five + neighbour;
    const std::string s = d.get_str(10);
    // The zeros keep the place value: j = 4 and t = 1 give 625, padded to "0625", which is 1/16.
    return std::string(static_cast<std::size_t>(j) - s.size(), '0') + s;
}

}  // namespace

std::vector<conversion_case> random_conversion_cases(std::uint64_t seed, int count, std::int32_t max_nbits)
{
    rng_t rng(seed);
    std::vector<conversion_case> cases;
    for (int i = 0; i < count; ++i) {
        conversion_case c{"", random_nbits(rng, max_nbits)};
        switch (pick(rng, 0, 7)) {
        case 0:
        case 1:
            c.digits = random_digits(rng, static_cast<std::size_t>(pick(rng, 0, 40)));
            break;
        case 2:
            c.digits = random_digits(rng, static_cast<std::size_t>(pick(rng, 41, 3000)));
            break;
        case 3:
            c.digits = std::string(static_cast<std::size_t>(pick(rng, 1, 60)), '9');
            break;
        case 4:
            c.digits = std::string(static_cast<std::size_t>(pick(rng, 1, 60)), '0') +
                       random_digits(rng, static_cast<std::size_t>(pick(rng, 1, 20)));
            break;
        case 5:
            c.digits = dyadic_digits(rng, c.nbits + 1, static_cast<int>(pick(rng, -1, 1)));
            break;
        default:
            // Up to nbits places the fraction fits exactly; beyond that it has to be rounded.
            c.digits = dyadic_digits(rng, pick(rng, 1, c.nbits + 40), 0);
            break;
        }
        // Zeros at the end of a fraction leave its value unchanged.
        if (pick(rng, 0, 7) == 0)
            c.digits += std::string(static_cast<std::size_t>(pick(rng, 1, 10)), '0');
        cases.push_back(std::move(c));
    }
    return cases;
}

std::string random_digits(std::mt19937_64 &rng, std::size_t len)
{
    std::string s(len, '0');
    for (char &c : s)
        c = static_cast<char>('0' + rng() % 10);
    return s;
}

std::string midpoint_digits(std::mt19937_64 &rng, std::int32_t nbits, std::int64_t k, int delta)
{
    mpz_class a = 0;
    for (std::int32_t b = 0; b < nbits; b += 32)
        a = (a << 32) + static_cast<unsigned long>(rng() & 0xffffffff);
    mpz_fdiv_r_2exp(a.get_mpz_t(), a.get_mpz_t(), static_cast<mp_bitcnt_t>(nbits));
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(k));
    mpz_class v = (2 * a + 1) * scale;
    // With nbits = 2, k = 2 and a = 1 this is 3 * 100 / 8, rounded down to 37; 0.37 * 4 = 1.48,
    // just under the tie. From k = nbits + 1 on the division is exact.
    mpz_fdiv_q_2exp(v.get_mpz_t(), v.get_mpz_t(), static_cast<mp_bitcnt_t>(nbits) + 1);
    v += delta;
    // Needs k >= 1, so that 1 to 10^k - 1 is not empty; v then has at most k digits and the
    // padding length below cannot wrap.
    if (v <= 0)
        v = 1;
    if (v >= scale)
        v = scale - 1;
    const std::string s = v.get_str(10);
    return std::string(static_cast<std::size_t>(k) - s.size(), '0') + s;
}
