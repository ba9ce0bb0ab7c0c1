#include "bignum/radix.h"

#include "bignum/detail/params.h"
#include "bignum/detail/radix_routes.h"
#include "bignum/detail/route_log.h"
#include "bignum/mul.h"
#include "bignum/ops.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace bignum::inline BIGNUM_WIDTH {

namespace {

// The digits are first packed p = radix_digits to a word, in base B = radix_base.
constexpr auto radix_digits_size = static_cast<std::size_t>(radix_digits);

// Upper bound on the bits of an integer below 2^(n * num / 10^9) plus room
// for one spare word: num / 10^9 is log2(10) or log2(5) rounded up.
std::size_t words_for_bits_ratio(std::uint64_t n, std::uint64_t num)
{
    const uint128_t bits = uint128_t{n} * num / 1000000000u + 2;
    return static_cast<std::size_t>(bits / word_bits) + 2;
}

// The powers B^(2^j), j = 0, 1, ..., as many as the conversion splits need.
struct radix_powers {
    word_t *pow[64];
    std::size_t len[64];
    int count;
};

// The value of the base-B words b[0, n) (least significant first) into out,
// which holds big_words_for_digits(n * p) words; returns its length.
// Splits at the largest power of two 2^j below n: hi * B^(2^j) + lo, down
// to runs of at most base_words words.
std::size_t from_base_words(word_t *out, const word_t *b, std::size_t n, std::size_t base_words,
                            const radix_powers &pw)
{
    if (n <= base_words) {
        std::size_t len = 0;
        // out[0, len) is the value of b[i + 1, n)
        for (std::size_t i = n; i-- > 0;) {
            if (len == 0) {
                if (b[i] != 0)
                    out[len++] = b[i];
                continue;
            }
            word_t carry = mul_word_big(out, out, len, radix_base);
            if (carry != 0)
                out[len++] = carry;
            carry = add_word_big(out, out, len, b[i]);
            if (carry != 0)
                out[len++] = carry;
        }
        return len;
    }
    const int j = static_cast<int>(std::bit_width(n - 1)) - 1;
    const std::size_t nlo = std::size_t{1} << j;
    assert(j < pw.count);
    const std::size_t lo_len = from_base_words(out, b, nlo, base_words, pw);
    word_t *hi = alloc_big(big_words_for_digits((n - nlo) * radix_digits_size));
    const std::size_t hi_len = from_base_words(hi, b + nlo, n - nlo, base_words, pw);
    if (hi_len == 0) {
        free_big(hi);
        return lo_len;
    }
    const std::size_t plen = hi_len + pw.len[j];
    word_t *prod = alloc_big(plen);
    mul_big(prod, hi, hi_len, pw.pow[j], pw.len[j]);
    free_big(hi);
    // lo < B^(2^j), so adding it cannot carry out of the product's words
    assert_no_carry(add_big(prod, prod, plen, out, lo_len));
    const std::size_t len = len_big(prod, plen);
    std::copy(prod, prod + len, out);
    free_big(prod);
    return len;
}

}  // namespace

std::size_t big_words_for_digits(std::size_t len)
{
    return words_for_bits_ratio(len, 3321928095u);
}

std::size_t big_from_digits(word_t *d, const unsigned char *digits, std::size_t len)
{
    return detail::big_from_digits_cut(d, digits, len, detail::params_now().radix_base_words);
}

}  // namespace bignum::inline BIGNUM_WIDTH

namespace bignum::inline BIGNUM_WIDTH::detail {

std::size_t big_from_digits_cut(word_t *d, const unsigned char *digits, std::size_t len,
                                std::size_t base_words)
{
    assert(base_words >= 1);
    const std::size_t n = (len + radix_digits_size - 1) / radix_digits_size;
    if (n == 0)
        return 0;
    word_t *b = alloc_big(n);
    // word i holds the digits [len - (i + 1) p, len - i p), the top word fewer
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t end = len - i * radix_digits_size;
        const std::size_t begin = end > radix_digits_size ? end - radix_digits_size : 0;
        word_t w = 0;
        for (std::size_t c = begin; c < end; ++c) {
            assert(digits[c] <= 9);
            w = static_cast<word_t>(w * 10 + digits[c]);
        }
        b[i] = w;
    }

    route_taken(n > base_words ? route::digits_split : route::digits_words);
    radix_powers pw{};
    // the splits of n words use B^(2^j) for 2^j < n
    const int count = n > base_words ? static_cast<int>(std::bit_width(n - 1)) : 0;
    for (int j = 0; j < count; ++j) {
        if (j == 0) {
            pw.pow[0] = alloc_big(1);
            pw.pow[0][0] = radix_base;
            pw.len[0] = 1;
        } else {
            const std::size_t prev = pw.len[j - 1];
            pw.pow[j] = alloc_big(2 * prev);
            sqr_big(pw.pow[j], pw.pow[j - 1], prev);
            pw.len[j] = len_big(pw.pow[j], 2 * prev);
        }
        pw.count = j + 1;
    }
    const std::size_t dlen = from_base_words(d, b, n, base_words, pw);
    for (int j = 0; j < pw.count; ++j)
        free_big(pw.pow[j]);
    free_big(b);
    return dlen;
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail

namespace bignum::inline BIGNUM_WIDTH {

std::size_t big_words_for_pow5(std::uint64_t e)
{
    return words_for_bits_ratio(e, 2321928095u);
}

std::size_t pow5_big(word_t *p, std::uint64_t e)
{
    p[0] = 1;
    if (e == 0)
        return 1;
    // Left to right over e's bits from 5^1: square, then times 5 where the
    // bit is set. The squares alternate between p and scratch, started so
    // that the last lands in p. Each square of 5^a takes 2 * words(5^a)
    // words, at most words(5^(2a)) + 1, within big_words_for_pow5(e).
    const int squares = static_cast<int>(std::bit_width(e)) - 1;
    word_t *scratch = alloc_big(big_words_for_pow5(e));
    word_t *cur = squares % 2 != 0 ? scratch : p;
    word_t *other = squares % 2 != 0 ? p : scratch;
    cur[0] = 5;
    std::size_t n = 1;
    for (int i = squares; i-- > 0;) {
        sqr_big(other, cur, n);
        n = len_big(other, 2 * n);
        std::swap(cur, other);
        if ((e >> i) & 1) {
            const word_t carry = mul_word_big(cur, cur, n, 5);
            if (carry != 0)
                cur[n++] = carry;
        }
    }
    assert(cur == p);
    free_big(scratch);
    return n;
}

}  // namespace bignum::inline BIGNUM_WIDTH
