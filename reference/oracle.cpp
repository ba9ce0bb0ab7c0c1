/*
 * Does the conversion by one exact integer division: the rounded quotient becomes the hex line,
 * the unrounded remainder the digits left over.
 */
#include "oracle.h"

#include <gmpxx.h>

oracle_result oracle_conversion(std::string_view digits, std::int32_t nbits)
{
    const auto n = static_cast<mp_bitcnt_t>(nbits);
    const auto places = static_cast<unsigned long>(digits.size());
    mpz_class d;
    if (!digits.empty())
        d.set_str(std::string(digits), 10);
    mpz_class den;
    mpz_ui_pow_ui(den.get_mpz_t(), 10, places);
    const mpz_class num = d << n;
    mpz_class q = num / den;
    const mpz_class r = num % den;
    const int half = cmp(2 * r, den);
    if (half > 0 || (half == 0 && mpz_odd_p(q.get_mpz_t())))
        ++q;

    oracle_result out;
    // Rounding can carry into bit nbits: digits 9 with nbits 1 give 18 / 10, so q = 1, r = 8,
    // rounded to 2.
    if (mpz_tstbit(q.get_mpz_t(), n))
        out.line = "1 ";
    const std::size_t groups = (static_cast<std::size_t>(nbits) + 31) / 32;
    mpz_class bits;
    mpz_fdiv_r_2exp(bits.get_mpz_t(), q.get_mpz_t(), n);
    // With nbits 40, so two groups, the shift is 24.
    bits <<= groups * 32 - n;
    const std::string hex = bits.get_str(16);
    const std::string all = std::string(groups * 8 - hex.size(), '0') + hex;
    for (std::size_t g = 0; g < groups; ++g) {
        if (g > 0)
            out.line += ' ';
        out.line.append(all, g * 8, 8);
    }

    if (r != 0) {
        const std::string rest = r.get_str(10);
        // r may print shorter than places digits; its leading zeros count, so they are put back.
        out.remainder = std::string(places - rest.size(), '0') + rest;
        out.remainder.erase(out.remainder.find_last_not_of('0') + 1);
    }
    return out;
}

std::string zero_line(std::size_t groups, char first)
{
    std::string s;
    for (std::size_t g = 0; g < groups; ++g)
        s += g == 0 ? "00000000" : " 00000000";
    // With groups 0 there is no first digit to replace.
    if (!s.empty())
        s[0] = first;
    return s;
}
