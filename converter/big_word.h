// The word of the binary route: 2W bits, as the decimal sweep's word, with
// products in a double word (64-bit words and 128-bit products in radixwide,
// 32-bit words and 64-bit products in radixnarrow). Big naturals are arrays
// of these words, least significant first.
#ifndef RADIX_BIG_WORD_H
#define RADIX_BIG_WORD_H

#include "dec_word.h"

using big_word_t = dec_word_t;
using big_dword_t = dec_dword_t;
inline constexpr int big_word_bits = dec_word_bits;

#endif
