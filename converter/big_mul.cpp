/*
 * Multiplies big naturals row by row, one row for each word of b, in time proportional to na * nb;
 * mul_big passes its operands straight on to mul_big_schoolbook.
 */
#include "big_mul.h"

#include "big_ops.h"

void mul_big_schoolbook(big_word_t *r, const big_word_t *a, std::size_t na, const big_word_t *b,
                        std::size_t nb)
{
    for (std::size_t i = 0; i < na + nb; ++i)
        r[i] = 0;
    for (std::size_t j = 0; j < nb; ++j) {
        big_word_t carry = 0;
        for (std::size_t i = 0; i < na; ++i) {
            const big_dword_t t = big_dword_t{a[i]} * b[j] + r[i + j] + carry;
            r[i + j] = static_cast<big_word_t>(t);
            carry = static_cast<big_word_t>(t >> big_word_bits);
        }
        // Stored, not added: earlier rows reach only up to word na + j - 1.
        r[na + j] = carry;
    }
}

void mul_big(big_word_t *r, const big_word_t *a, std::size_t na, const big_word_t *b, std::size_t nb)
{
    mul_big_schoolbook(r, a, na, b, nb);
}
