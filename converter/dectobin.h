// Conversion of a decimal fraction into its first nbits binary digits,
// rounded to nearest with ties to even.
#ifndef RADIX_DECTOBIN_H
#define RADIX_DECTOBIN_H

#include "bin_frac_part.h"
#include "dec_frac_part.h"
#include "limb.h"

#include <cstdint>

// Multiplies dec in place by 2^k, k = min(a, W), a >= 1, trims its trailing
// zeros, and returns the integer part so produced in the top k bits of a limb.
limb_t mul2p32_dec_frac_part(dec_frac_part *dec, std::int32_t a);

// Fills bin with the first nbits bits of dec (normalized), nbits >= 1, and
// leaves the unused remainder in dec. Returns the carry into the integer
// part: the result is dec * 2^nbits rounded half to even, whose low nbits
// bits are in bin and whose bit nbits is the returned 0 or 1.
int dectobin(bin_frac_part *bin, dec_frac_part *dec, std::int32_t nbits);

#endif
