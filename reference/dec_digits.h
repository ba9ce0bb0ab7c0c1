// The digits a converter record holds, read straight from its bytes.
#ifndef BITEXACT_DEC_DIGITS_H
#define BITEXACT_DEC_DIGITS_H

#include "dec_frac_part.h"

#include <cstdint>
#include <string>

// The digits in use as characters '0' to '9' (each byte must hold 0 to 9).
inline std::string digits_of(const dec_frac_part &dec)
{
    std::string s;
    for (std::int32_t i = 0; i < dec.len; ++i)
        s += static_cast<char>('0' + dec.data[i]);
    return s;
}

#endif
