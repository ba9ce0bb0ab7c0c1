// The converter's bit count, read as the "%d" conversion reads an integer.
#ifndef RADIX_READ_BIT_COUNT_H
#define RADIX_READ_BIT_COUNT_H

#include <cstdint>
#include <cstdio>

// Skips white space, then reads an optional sign and decimal digits; the
// first character after the digits is pushed back. Returns 1 with *count set
// when the value fits a signed 32-bit integer, 0 when no integer can be read
// or its magnitude is too large (then *count is unchanged). A failed read
// ends it as the end of the input does, leaving the stream's error flag set;
// nothing is read after it.
int read_bit_count(std::FILE *stream, std::int32_t *count);

#endif
