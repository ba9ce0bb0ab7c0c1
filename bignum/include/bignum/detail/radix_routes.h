// The route of big_from_digits with its crossover given, for the tests and
// the tuner.
#ifndef BIGNUM_DETAIL_RADIX_ROUTES_H
#define BIGNUM_DETAIL_RADIX_ROUTES_H

#include "bignum/word.h"

#include <cstddef>

namespace bignum::inline BIGNUM_WIDTH::detail {

// big_from_digits with runs of at most base_words >= 1 base-10^p words
// converted a word at a time (big_from_digits takes radix_base_words),
// whatever the size.
std::size_t big_from_digits_cut(word_t *d, const unsigned char *digits, std::size_t len,
                                std::size_t base_words);

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
