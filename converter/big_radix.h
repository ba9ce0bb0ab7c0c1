// Decimal digits to a big natural, and powers of five: the inputs of the
// binary route, made by divide and conquer on fast multiplication.
#ifndef RADIX_BIG_RADIX_H
#define RADIX_BIG_RADIX_H

#include "big_word.h"

#include <cstddef>
#include <cstdint>

#ifdef RADIX_LOWERED_THRESHOLDS
// One word, so that the smallest inputs already split.
inline constexpr std::size_t radix_base_words = 1;
#else
// Runs of at most this many base-10^p words are accumulated a word at a time
// (quadratic), longer ones split in two. Measured by rebuilding with 4 to 128
// and timing big_from_digits on 10^3 to 10^6 random digits (medians): with
// 64-bit words 1000 digits take 3.6 us at 32, 2.2 at 64 and 2.1 at 128, the
// longer inputs within noise (10^5 digits: 5.6 ms at 16 to 128); with 32-bit
// words 10.9, 9.2 and 7.6 us, but 10^4 digits 0.39, 0.38 and 0.56 ms.
inline constexpr std::size_t radix_base_words = 64;
#endif

// An upper bound on the words of an integer of len decimal digits.
std::size_t big_words_for_digits(std::size_t len);

// d = the integer of the digit values digits[0, len) (each 0 to 9, most
// significant first); d holds big_words_for_digits(len) words. Returns the
// word count without top zeros (0 for zero); words above it are unspecified.
std::size_t big_from_digits(big_word_t *d, const unsigned char *digits, std::size_t len);

// An upper bound on the words of 5^e, with room pow5_big needs on the way.
std::size_t big_words_for_pow5(std::uint64_t e);

// p = 5^e, p holding big_words_for_pow5(e) words; returns its word count
// (words above it are unspecified).
std::size_t pow5_big(big_word_t *p, std::uint64_t e);

#endif
