// The differential check the converter's tests share: a line against the
// exact model's, the input shown when they differ.
#ifndef BITEXACT_EXPECT_ORACLE_LINE_H
#define BITEXACT_EXPECT_ORACLE_LINE_H

#include "oracle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Expects got to be the model's line for digits at nbits; returns whether
// it is, so that a loop over many inputs can stop at the first failure.
inline bool expect_oracle_line(const std::string &got, const std::string &digits, std::int32_t nbits)
{
    const std::string want = oracle_conversion(digits, nbits).line;
    EXPECT_EQ(got, want) << "nbits " << nbits << ", " << digits.size() << " digits "
                         << (digits.size() <= 300 ? digits : digits.substr(0, 300) + "...");
    return got == want;
}

#endif
