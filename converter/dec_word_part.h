// A decimal fraction packed for the sweep: its digits in base-10^p words
// (p = dec_word_digits), most significant first, stored in place of the
// byte digits. The last word is padded with zeros on the right, so the
// words stand for the same fraction.
#ifndef DEC_WORD_PART_H
#define DEC_WORD_PART_H

#include "dec_frac_part.h"
#include "dec_word.h"

#include <cstdint>

struct dec_word_part {
    unsigned char *data;  // len words, sizeof(dec_word_t) bytes each
    std::int32_t len;     // words in use, trailing zero words trimmed
    std::int32_t places;  // digits of the unpacked fraction: none at or past it is nonzero
};

struct dec_word_pair {
    dec_word_t first;
    dec_word_t second;
};

// Packs the digits of dec into words in its own storage, or in *spare when
// that storage is shorter than one word (a record of a few digits made by
// hand; one from read_dec_frac_part always has room). dec keeps its fields
// but its digits are not valid until unpack_dec_word_part.
dec_word_part pack_dec_word_part(dec_frac_part *dec, dec_word_t *spare);

// Writes the fraction in words back into dec as byte digits (the storage it
// was packed from) and normalizes dec.
void unpack_dec_word_part(const dec_word_part *words, dec_frac_part *dec);

// Multiplies the fraction by 2^k1 and then by 2^k2 (0 <= k <= 2W) in one
// pass, trims trailing zero words, and returns the two integer parts so
// produced (first < 2^k1, second < 2^k2).
dec_word_pair mul2p_dec_word_part(dec_word_part *words, int k1, int k2);

#endif
