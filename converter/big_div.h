#ifndef RADIX_BIG_DIV_H
#define RADIX_BIG_DIV_H

#include "big_word.h"

#endif
