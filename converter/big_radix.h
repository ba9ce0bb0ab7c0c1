#ifndef RADIX_BIG_RADIX_H
#define RADIX_BIG_RADIX_H

#include "big_word.h"

#endif
