// An exact model of the conversion on GMP integers (gmp_conversion.h), the
// reference the differential tests compare the converter against.
#ifndef BITEXACT_ORACLE_H
#define BITEXACT_ORACLE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct oracle_result {
    std::string line;       // the output line without its newline
    std::string remainder;  // digits of the part below the last bit, trimmed
};

// With D the digits as an integer and L their count: R = D * 2^nbits / 10^L
// rounded half to even, printed as the converter prints it ("1 " when R has
// bit nbits set, then the low nbits bits left-aligned in 32-bit groups);
// the remainder is D * 2^nbits mod 10^L as L digits, trailing zeros dropped.
// nbits >= 1.
oracle_result oracle_conversion(std::string_view digits, std::int32_t nbits);

// A line of groups hex digits 0, except that the first digit is first.
std::string zero_line(std::size_t groups, char first = '0');

#endif
