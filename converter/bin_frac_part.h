// A binary fraction held in W-bit limbs. Fraction bit p (weight 2^-(p+1)) is
// bit W-1 - p%W of limb p/W: bit 0 is the top bit of limb 0, so the limbs in
// index order, each read from its top bit down, give the bits after the point.
#ifndef RADIX_BIN_FRAC_PART_H
#define RADIX_BIN_FRAC_PART_H

#include "limb.h"

#include <cstdint>

struct bin_frac_part {
    limb_t *data;
    std::int32_t len;    // limbs: ceil(nbits / W)
    std::int32_t nbits;  // fraction bits asked for
};

// Sets up len = ceil(nbits / W) zero limbs for nbits >= 0; storage held
// before is not released. Aborts when nbits is negative or the limbs cannot
// be had.
void init_bin_frac_part(bin_frac_part *bin, std::int32_t nbits);

// Bit positions below are < len * W, asserted in debug builds only.

// ORs the lowest bit of val into bit pos; never clears a bit.
void set_bit(bin_frac_part *bin, std::uint32_t pos, std::int32_t val);

// Bit pos as 0 or 1.
int get_bit(const bin_frac_part *bin, std::uint32_t pos);

// Adds the lowest bit of val at bit pos, carrying into the bits before it.
// Returns 1 when the carry leaves limb 0 (every bit wrapped to 0), else 0.
int add_bit(bin_frac_part *bin, std::uint32_t pos, std::int32_t val);

#endif
