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
//   integer (big_radix.h), divided by 5^L (big_div.h) on products from
//   big_mul.h, rounded from the remainder, its quotient's bits copied into
//   the limbs.
// write_bin_frac_part prints "1 " when the rounding carried out, then the
// limbs as 32-bit hex groups; main adds the newline and checks the write.
#ifndef RADIX_CONVERT_DEC_FRAC_PART_H
#define RADIX_CONVERT_DEC_FRAC_PART_H

#include "bignum/word.h"
#include "bin_frac_part.h"
#include "dec_frac_part.h"
#include "limb.h"

#include <cstddef>
#include <cstdint>

// g, the digits of the remainder that decide the rounding. An input whose
// head leaves the remainder within 10^-g of one half is decided by the
// digits past the head as well; random digits do that with odds of about
// 2 * 10^-g, and the head grows by only g digits. 19 digits fit one 64-bit
// integer. Lowered, about one head in 50 takes that path.
#ifdef RADIX_LOWERED_THRESHOLDS
inline constexpr int convert_decide_digits = 2;
#else
inline constexpr int convert_decide_digits = 19;
#endif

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

// A conversion of L digits to nbits bits takes the binary route when L and
// nbits * L are both at least convert_binary_digits and convert_binary_work,
// and, for L > nbits / 3, nbits at least convert_binary_bits; below, the
// sweep is as fast or faster. Measured by timing dectobin against
// convert_binary on random digits, the best of 3 to 50 runs each, as time
// ratios binary/sweep.
// - L up to the head's K + 1 (about nbits * 0.3), over nbits = 10^3,
//   3 * 10^3, ..., 10^7 and L = 10, 30, 100, ...: in radixwide the binary
//   route wins from L = 1000 on at nbits >= 10^5 (0.9 at L = 1000, 0.5 at
//   L = 10^4) and loses below L = 1000 (1.5 to 4 at L <= 300) and at
//   nbits = 10^4, L = 3000 (1.6); in radixnarrow, whose sweep is four times
//   slower, it wins from L = 100 on at nbits >= 3000 (0.7 to 0.8) and loses
//   at L <= 30 (1.1 to 2) and at nbits = 1000 (1.1).
// - Longer L, which only all digits after an undecided head bring: the
//   binary route's time grows with L alone, the sweep's with nbits * L. At
//   L = 10^6 and 3 * 10^6, nbits = 2 * 10^4 to 2 * 10^5: radixwide wins
//   from nbits = 10^5 (0.8 and 1.1) to 2 * 10^5 (0.4, 0.55), radixnarrow
//   from 5 * 10^4 (0.65, 0.85; 1.1 and 1.3 at 3 * 10^4). Beyond 3 * 10^6
//   digits the binary route slows as L log L, so the cut sits above both.
// Lowered, a few digits at a few bits take it, one digit never.
#ifdef RADIX_LOWERED_THRESHOLDS
inline constexpr std::int64_t convert_binary_digits = 2;
inline constexpr std::int64_t convert_binary_work = 16;
inline constexpr std::int64_t convert_binary_bits = 4;
#else
inline constexpr std::int64_t convert_binary_digits = limb_bits == 32 ? 1000 : 100;
inline constexpr std::int64_t convert_binary_work = limb_bits == 32 ? 100000000 : 300000;
inline constexpr std::int64_t convert_binary_bits = limb_bits == 32 ? 150000 : 60000;
#endif

// K for nbits >= 1: nbits * log10(2) + g, rounded up or one more, so that
// 2^nbits * 10^-K < 10^-g.
std::int64_t convert_head_digits(std::int32_t nbits);

// Fills bin with dec * 2^nbits rounded half to even as dectobin does and
// returns the same carry, by the fastest route for the size; nbits >= 1,
// dec normalized; dec's digits are consumed (its contents are unspecified
// afterwards).
int convert_dec_frac_part(bin_frac_part *bin, dec_frac_part *dec, std::int32_t nbits);

#endif
