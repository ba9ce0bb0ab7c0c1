/*
 * Runs the exact GMP conversion once, then turns its quotient into the output line and its
 * remainder into trimmed digits.
 */
#include "oracle.h"

#include "gmp_conversion.h"

#include <gmpxx.h>

oracle_result oracle_conversion(std::string_view digits, std::int32_t nbits)
{
    const auto n = static_cast<unsigned long>(nbits);
    const std::string d(digits);
    mpz_class q, r;
    gmp_conversion(q.get_mpz_t(), r.get_mpz_t(), d.c_str(), d.size(), n);

    oracle_result out;
    out.line = conversion_line(q.get_mpz_t(), n);
    out.line.pop_back();
    if (r != 0) {
        const std::string rest = r.get_str(10);
        // r is below 10^L, so the padding count can't go negative; it restores leading zeros: "04"
        // at 1 bit leaves 8, giving "08".
        out.remainder = std::string(d.size() - rest.size(), '0') + rest;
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
