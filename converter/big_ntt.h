#ifndef RADIX_BIG_NTT_H
#define RADIX_BIG_NTT_H

#include "big_word.h"

#endif
