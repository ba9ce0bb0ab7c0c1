// Decimal digits to a big natural, and powers of five: the inputs of the
// binary route, made by divide and conquer on fast multiplication.
#ifndef BIGNUM_RADIX_H
#define BIGNUM_RADIX_H

#include "bignum/word.h"

#include <cstddef>
#include <cstdint>

namespace bignum::inline BIGNUM_WIDTH {

// p, the most decimal digits that always fit a word (10^p < 2^word_bits):
// 19 for 64-bit words, 9 for 32-bit.
inline constexpr int radix_digits = [] {
    int p = 0;
    for (word_t x = 1; x <= static_cast<word_t>(~word_t{0}) / 10; x *= 10)
        ++p;
    return p;
}();
static_assert(radix_digits == (word_bits == 64 ? 19 : 9));

// 10^p as a word, 0 <= p <= radix_digits.
constexpr word_t pow10_word(int p)
{
    word_t x = 1;
    while (p-- > 0)
        x *= 10;
    return x;
}

// B = 10^p, the base of the words that digits are packed into.
inline constexpr word_t radix_base = pow10_word(radix_digits);

// An upper bound on the words of an integer of len decimal digits.
std::size_t big_words_for_digits(std::size_t len);

// d = the integer of the digit values digits[0, len) (each 0 to 9, most
// significant first); d holds big_words_for_digits(len) words. Returns the
// word count without top zeros (0 for zero); words above it are unspecified.
std::size_t big_from_digits(word_t *d, const unsigned char *digits, std::size_t len);

// An upper bound on the words of 5^e, with room pow5_big needs on the way.
std::size_t big_words_for_pow5(std::uint64_t e);

// p = 5^e, p holding big_words_for_pow5(e) words; returns its word count
// (words above it are unspecified).
std::size_t pow5_big(word_t *p, std::uint64_t e);

}  // namespace bignum::inline BIGNUM_WIDTH

#endif
