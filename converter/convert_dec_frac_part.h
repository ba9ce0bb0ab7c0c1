// The conversion as the programs run it: the same bits and carry as
// dectobin, by the cheapest route for the size of the input.
//
// The road of one run (main.cpp): read_bit_count reads N and main checks
// 1 <= N <= 10^7 (else abort); read_rounding_digits reads the digits into a
// dec_frac_part, keeping the first N + 1 and one digit 1 for any nonzero
// digit after them (read_rounding_digits.cpp tells why they decide);
// normalize_dec_frac_part drops trailing zeros; then convert_dec_frac_part:
// - past K = convert_head_digits(N) digits the tail moves dec * 2^N by
//   less than 10^-g (g = convert_decide_digits), so only the first K digits
//   and one digit standing for the rest are converted, unless the remainder
//   comes out within 10^-g of one half; only then do the digits past the
//   head decide, against the head's offset from the rounding point next to
//   it (head_offset), by one product;
// - small sizes take the decimal sweep, dectobin (dec_word_part.h: the
//   digits packed in place into base-10^p words, 2W bits per step and four
//   sweeps per pass), which fills the W-bit limbs of a bin_frac_part and
//   rounds from the remainder left in the digits;
// - large ones the binary route, convert_binary: the digits as one binary
//   integer (bignum/radix.h), divided by 5^L (bignum/div.h) on products
//   from bignum/mul.h, rounded from the remainder, its quotient's bits
//   copied into the limbs.
// write_bin_frac_part prints "1 " when the rounding carried out, then the
// limbs as 32-bit hex groups; main adds the newline and checks the write.
#ifndef RADIX_CONVERT_DEC_FRAC_PART_H
#define RADIX_CONVERT_DEC_FRAC_PART_H

#include "bignum/word.h"
#include "bin_frac_part.h"
#include "dec_frac_part.h"
#include "limb.h"
#include "route_params.h"

#include <cstddef>
#include <cstdint>

// g, the digits of the remainder that decide the rounding. An input whose
// head leaves the remainder within 10^-g of one half is decided by the
// digits past the head as well; random digits do that with odds of about
// 2 * 10^-g, and the head grows by only g digits. 19 digits fit one 64-bit
// integer; the lowered table takes 2 (route_params.h).
inline int convert_decide_digits()
{
    return convert_crossovers_now().decide_digits;
}

// A head's offset from the rounding point next to it: for the number h of
// P places that a conversion to nbits bits takes, q = floor(h * 2^nbits)
// and rho = (h * 2^nbits - (q + 1/2)) * 10^P / 2^nbits = sign * mag / 2^shift.
// rho is never 0 when h's last digit is 1 (h * 10^P is then prime to 5).
struct head_offset {
    int sign;             // -1 or 1
    bignum::word_t *mag;  // len words from alloc_big, no top zero word; the receiver frees them
    std::size_t len;
    std::uint64_t shift;
};

// Fills bin with the number 0.d1...dlen, followed by one more digit 1 when
// sticky, times 2^nbits, rounded half to even, as dectobin would for that
// record, and returns the carry, by binary arithmetic: the digits as an
// integer D, and D * 2^nbits / 10^L (L the digit count) by one division by
// 5^L. nbits >= 1, len >= 0, at least one digit in all, the last nonzero.
// When near is not null, *near is set when the remainder below the last bit
// may lie within 10^-g of one half (it is set for every such remainder).
// When offset is not null (near then is not either, sticky is set and
// L <= nbits + 1), it receives that number's offset whenever *near is set.
int convert_binary(bin_frac_part *bin, const unsigned char *digits, std::int32_t len, bool sticky,
                   std::int32_t nbits, bool *near, head_offset *offset);

// Whether len digits to nbits bits take the binary route under c.
bool takes_binary_route(std::int32_t nbits, std::int64_t len, const route_crossovers &c);

// K for nbits >= 1: nbits * log10(2) + g, rounded up or one more, so that
// 2^nbits * 10^-K < 10^-g.
std::int64_t convert_head_digits(std::int32_t nbits);

// Fills bin with dec * 2^nbits rounded half to even as dectobin does and
// returns the same carry, by the fastest route for the size; nbits >= 1,
// dec normalized; dec's digits are consumed (its contents are unspecified
// afterwards).
int convert_dec_frac_part(bin_frac_part *bin, dec_frac_part *dec, std::int32_t nbits);

#endif
