// A decimal fraction packed for the sweep: its digits in base-10^p words
// (p = bignum::radix_digits), most significant first, stored in place of the
// byte digits. The last word is padded with zeros on the right, so the
// words stand for the same fraction. Each word is kept scaled by
// 2^dec_word_shift (see dec_word.h).
#ifndef RADIX_DEC_WORD_PART_H
#define RADIX_DEC_WORD_PART_H

#include "dec_frac_part.h"
#include "dec_word.h"

#include <array>
#include <cstddef>
#include <cstdint>

struct dec_word_part {
    unsigned char *data;  // len words, sizeof(bignum::word_t) bytes each
    std::int32_t len;     // words in use, trailing zero words trimmed
    std::int32_t places;  // digits of the unpacked fraction: none at or past it is nonzero
};

// Sweeps per pass over the words: four independent carry chains cover the
// latency of a step (one division) at the rate steps can be issued, and
// their carries still fit in registers.
inline constexpr std::size_t dec_sweeps = 4;

using dec_sweep_words = std::array<bignum::word_t, dec_sweeps>;

// The bits of step j of a pass that is to make the next `bits` bits: a
// whole word's 2W, what is left of them, or none.
constexpr int dec_step_bits(std::int64_t bits, std::size_t j)
{
    const std::int64_t left = bits - static_cast<std::int64_t>(j) * bignum::word_bits;
    return left >= bignum::word_bits ? bignum::word_bits : left > 0 ? static_cast<int>(left) : 0;
}

// Packs the digits of dec into words in its own storage, or in *spare when
// that storage is shorter than one word (a record of a few digits made by
// hand; one from read_dec_frac_part always has room). dec keeps its fields
// but its digits are not valid until unpack_dec_word_part.
dec_word_part pack_dec_word_part(dec_frac_part *dec, bignum::word_t *spare);

// Writes the fraction in words back into dec as byte digits (the storage it
// was packed from) and normalizes dec.
void unpack_dec_word_part(const dec_word_part *words, dec_frac_part *dec);

// Multiplies the fraction by 2^k[0], then by 2^k[1] and so on, with
// k[j] = dec_step_bits(bits, j), in one pass; trims trailing zero words, and
// returns the integer part each multiplication produced (below 2^k[j]).
dec_sweep_words mul2p_dec_word_part(dec_word_part *words, std::int64_t bits);

#endif
