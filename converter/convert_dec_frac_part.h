#ifndef RADIX_CONVERT_DEC_FRAC_PART_H
#define RADIX_CONVERT_DEC_FRAC_PART_H

#include "big_word.h"

#endif
