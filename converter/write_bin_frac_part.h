// The converter's output line: the binary fraction as 32-bit groups in hex.
#ifndef RADIX_WRITE_BIN_FRAC_PART_H
#define RADIX_WRITE_BIN_FRAC_PART_H

#include "bin_frac_part.h"

#include <cstdio>

// Writes "1 " when carry is nonzero, then every 32-bit group of bin as
// eight lowercase hex digits, groups separated by one space; no newline.
// Group g holds fraction bits 32g to 32g + 31; bits past the last limb are
// zero. A failed write leaves the stream's error indicator set and stops.
// Not reentrant: every call builds its line in one static buffer.
void write_bin_frac_part(std::FILE *stream, const bin_frac_part *bin, int carry);

#endif
