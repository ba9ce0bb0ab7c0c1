#include "dec_word_part.h"

#include "div_dec_word_base.h"

#include <cstring>

static dec_word_t load_word(const unsigned char *data, std::int32_t i)
{
    dec_word_t w;
    std::memcpy(&w, data + static_cast<std::size_t>(i) * sizeof w, sizeof w);
    return w;
}

static void store_word(unsigned char *data, std::int32_t i, dec_word_t w)
{
    std::memcpy(data + static_cast<std::size_t>(i) * sizeof w, &w, sizeof w);
}

dec_word_part pack_dec_word_part(dec_frac_part *dec, dec_word_t *spare)
{
    const std::int32_t n = dec->len / dec_word_digits + (dec->len % dec_word_digits != 0);
    // Storage too short for n words holds fewer than sizeof(dec_word_t)
    // digits (len <= cap), which is one word.
    const bool fits = static_cast<std::int64_t>(n) * std::int64_t{sizeof(dec_word_t)} <= dec->cap;
    dec_word_part words{fits ? dec->data : reinterpret_cast<unsigned char *>(spare), n, dec->len};
    // Word i takes digits p * i onward, which lie at or past the bytes it is
    // stored in, so each digit is read before a word overwrites it.
    for (std::int32_t i = 0; i < n; ++i) {
        dec_word_t w = 0;
        for (std::int64_t pos = std::int64_t{i} * dec_word_digits; pos < std::int64_t{i + 1} * dec_word_digits; ++pos)
            w = w * 10 + (pos < dec->len ? dec_word_t{dec->data[pos]} : 0);
        store_word(words.data, i, w);
    }
    return words;
}

void unpack_dec_word_part(const dec_word_part *words, dec_frac_part *dec)
{
    // From the last word down: word i's digits go to bytes p * i onward, past
    // every word still packed before it, and it is loaded before they are
    // written. Digits at or past places are zero and have no byte to go to.
    for (std::int32_t i = words->len - 1; i >= 0; --i) {
        dec_word_t w = load_word(words->data, i);
        for (std::int64_t pos = std::int64_t{i + 1} * dec_word_digits; pos-- > std::int64_t{i} * dec_word_digits;) {
            if (pos < words->places)
                dec->data[pos] = static_cast<unsigned char>(w % 10);
            w /= 10;
        }
    }
    const std::int64_t digits = std::int64_t{words->len} * dec_word_digits;
    dec->len = digits < words->places ? static_cast<std::int32_t>(digits) : words->places;
    normalize_dec_frac_part(dec);
}

// w * 2^k + carry = q * B + r for a word w < B and carry < 2^k: r < B is the
// new word and q < 2^k, as w * 2^k + carry < B * 2^k, carries on. With k = 0
// the carry is 0 and the word stays as it is.
static dec_word_t mul2p_dec_word(dec_word_t w, int k, dec_word_t *carry)
{
    const dec_dword_t v = (dec_dword_t{w} << k) | *carry;
    const dec_word_qr qr =
        div_dec_word_base(static_cast<dec_word_t>(v >> dec_word_bits), static_cast<dec_word_t>(v));
    *carry = qr.q;
    return qr.r;
}

// Both steps by 2^k1 and 2^k2 over n >= 1 words. They run as a wavefront,
// the second one word behind the first, so their carry chains are
// independent and overlap. Every pass but the last has whole steps, and
// then a constant k spares the shifts.
template <bool whole_steps>
static dec_word_pair mul2p_dec_words(unsigned char *data, std::int32_t n, int k1, int k2)
{
    if constexpr (whole_steps)
        k1 = k2 = dec_word_bits;
    dec_word_pair top{0, 0};
    // Invariant: words before i are untouched, ahead is word i after the
    // first sweep, words after i have had both.
    std::int32_t i = n - 1;
    dec_word_t ahead = mul2p_dec_word(load_word(data, i), k1, &top.first);
    for (; i > 0; --i) {
        const dec_word_t next = mul2p_dec_word(load_word(data, i - 1), k1, &top.first);
        store_word(data, i, mul2p_dec_word(ahead, k2, &top.second));
        ahead = next;
    }
    store_word(data, 0, mul2p_dec_word(ahead, k2, &top.second));
    return top;
}

dec_word_pair mul2p_dec_word_part(dec_word_part *words, int k1, int k2)
{
    if (words->len == 0)
        return {0, 0};
    const dec_word_pair top = k1 == dec_word_bits && k2 == dec_word_bits
                                  ? mul2p_dec_words<true>(words->data, words->len, k1, k2)
                                  : mul2p_dec_words<false>(words->data, words->len, k1, k2);
    while (words->len > 0 && load_word(words->data, words->len - 1) == 0)
        --words->len;
    return top;
}
