// The digits a conversion to N bits needs: of a decimal fraction of any
// length, its first N + 1 digits and whether any digit after them is not 0.
#ifndef RADIX_READ_ROUNDING_DIGITS_H
#define RADIX_READ_ROUNDING_DIGITS_H

#include "dec_frac_part.h"

#include <cstdint>
#include <cstdio>

// Empties dec, skips white space, then reads a run of decimal digits of any
// length, with read_dec_frac_part's results (-1, 0, 1) and its push-back:
// the first character after the digits is left unread, and nothing after it
// is read. dec keeps the first nbits + 1 digits, and when a later digit is
// not 0, one digit 1 after them (place nbits + 2): dec * 2^nbits rounds half
// to even as the whole run does. 1 <= nbits <= INT32_MAX - 2. The stream's
// buffer is scanned a block at a time, each read taking what is available.
// A failed read ends the run as the end of the input does, leaving the
// stream's error flag set; nothing is read after it. Aborts when the
// nbits + 2 digits cannot be stored.
int read_rounding_digits(std::FILE *stream, dec_frac_part *dec, std::int32_t nbits);

#endif
