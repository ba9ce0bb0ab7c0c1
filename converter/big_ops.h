// Linear-time operations on big naturals (arrays of big_word_t, least
// significant first), the layer under multiplication and division.
#ifndef RADIX_BIG_OPS_H
#define RADIX_BIG_OPS_H

#include "big_word.h"

#include <cstddef>

#endif
