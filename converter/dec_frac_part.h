// A decimal fraction 0.d1d2d3... held as its digits, one value 0 to 9 per
// byte, most significant first.
#ifndef RADIX_DEC_FRAC_PART_H
#define RADIX_DEC_FRAC_PART_H

#include <cstdint>
#include <cstdio>

struct dec_frac_part {
    unsigned char *data;  // data[0] is the tenths digit
    std::int32_t len;     // digits in use
    std::int32_t cap;     // bytes allocated at data
};

// Empties dec, skips white space, then reads a run of decimal digits into it.
// Returns -1 at the end of the input, 0 when the next character is not a
// digit (it is pushed back), 1 when digits were read (the first character
// after them is pushed back). Aborts when the digits cannot be stored: more
// than the record can count, or storage that cannot be had.
int read_dec_frac_part(std::FILE *stream, dec_frac_part *dec);

// The start that read_dec_frac_part and its kin share: empties dec, skips
// white space, and returns -1 at the end of the input, 0 before a non-digit
// (pushed back), 1 with the first digit character taken into *first.
int start_dec_frac_part(std::FILE *stream, dec_frac_part *dec, int *first);

// Drops trailing zero digits; an all-zero fraction becomes empty.
void normalize_dec_frac_part(dec_frac_part *dec);

// Writes the digits in use as characters, nothing before or after.
void write_dec_frac_part(std::FILE *stream, const dec_frac_part *dec);

// Grows dec's storage, keeping its digits, until it holds need digits: the
// capacities of grow_dec_frac_cap, but none past most; need <= most. Aborts
// when the storage cannot be had.
void reserve_dec_frac_part(dec_frac_part *dec, std::int32_t need, std::int32_t most);

// The capacity that follows cap when one more digit must fit: 16 at first,
// then doubling, and INT32_MAX where doubling would pass it. 0 when cap is
// already INT32_MAX, as no larger count fits the record.
std::int32_t grow_dec_frac_cap(std::int32_t cap);

#endif
