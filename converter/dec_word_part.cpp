#include "dec_word_part.h"

#include "dec_word.h"

#include <cstring>
#include <utility>

static bignum::word_t load_word(const unsigned char *data, std::int32_t i)
{
    bignum::word_t w;
    std::memcpy(&w, data + static_cast<std::size_t>(i) * sizeof w, sizeof w);
    return w;
}

static void store_word(unsigned char *data, std::int32_t i, bignum::word_t w)
{
    std::memcpy(data + static_cast<std::size_t>(i) * sizeof w, &w, sizeof w);
}

dec_word_part pack_dec_word_part(dec_frac_part *dec, bignum::word_t *spare)
{
    const std::int32_t n = dec->len / bignum::radix_digits + (dec->len % bignum::radix_digits != 0);
    // Storage too short for n words holds fewer than sizeof(bignum::word_t)
    // digits (len <= cap), which is one word.
    const bool fits = static_cast<std::int64_t>(n) * std::int64_t{sizeof(bignum::word_t)} <= dec->cap;
    dec_word_part words{fits ? dec->data : reinterpret_cast<unsigned char *>(spare), n, dec->len};
    // Word i takes digits p * i onward, which lie at or past the bytes it is
    // stored in, so each digit is read before a word overwrites it.
    for (std::int32_t i = 0; i < n; ++i) {
        bignum::word_t w = 0;
        for (std::int64_t pos = std::int64_t{i} * bignum::radix_digits;
             pos < std::int64_t{i + 1} * bignum::radix_digits; ++pos)
            w = w * 10 + (pos < dec->len ? bignum::word_t{dec->data[pos]} : 0);
        store_word(words.data, i, static_cast<bignum::word_t>(w << dec_word_shift));
    }
    return words;
}

void unpack_dec_word_part(const dec_word_part *words, dec_frac_part *dec)
{
    // From the last word down: word i's digits go to bytes p * i onward, past
    // every word still packed before it, and it is loaded before they are
    // written. Digits at or past places are zero and have no byte to go to.
    for (std::int32_t i = words->len - 1; i >= 0; --i) {
        bignum::word_t w = load_word(words->data, i) >> dec_word_shift;
        for (std::int64_t pos = std::int64_t{i + 1} * bignum::radix_digits;
             pos-- > std::int64_t{i} * bignum::radix_digits;) {
            if (pos < words->places)
                dec->data[pos] = static_cast<unsigned char>(w % 10);
            w /= 10;
        }
    }
    const std::int64_t digits = std::int64_t{words->len} * bignum::radix_digits;
    dec->len = digits < words->places ? static_cast<std::int32_t>(digits) : words->places;
    normalize_dec_frac_part(dec);
}

// w * 2^k + carry = q * B + r for digits w < B and carry < 2^k: r < B is
// the new word and q < 2^k, as w * 2^k + carry < B * 2^k, carries on. On
// the words as kept, scaled by 2^s, that is (w * 2^s) * 2^k + carry * 2^s
// = q * d + r * 2^s. With k = 0 the carry is 0 and the word stays as it is.
static bignum::word_t mul2p_dec_word(bignum::word_t w, int k, bignum::word_t *carry)
{
    bignum::dword_t v = bignum::dword_t{w} << k;
    if constexpr (dec_word_shift == 0)
        v |= *carry;  // fills the k zero bits at the bottom
    else
        v += bignum::dword_t{*carry} << dec_word_shift;
    const bignum::word_qr qr =
        bignum::div_2by1(static_cast<bignum::word_t>(v >> bignum::word_bits), static_cast<bignum::word_t>(v),
                         dec_word_divisor, dec_word_recip);
    *carry = qr.q;
    return qr.r;
}

// One pass: each sweep j steps every word by 2^k[j]. The sweeps run as a
// wavefront from the last word up, sweep j a word behind sweep j - 1 and
// taking the word that one has just produced, so their carry chains are
// independent and overlap.
template <bool whole_steps>
struct wavefront {
    std::array<int, dec_sweeps> k;
    dec_sweep_words carry{};
    // held[j]: the word sweep j produced last, which sweep j + 1 takes next;
    // zero before sweep j has produced one, as the word past the end that
    // sweep j + 1 would take (a zero word with carry 0 steps to zero).
    std::array<bignum::word_t, dec_sweeps - 1> held{};

    // Sweeps first to last take one word each, sweep 0 the word x; returns
    // the word the last sweep produced.
    template <std::size_t first, std::size_t last>
    bignum::word_t advance(bignum::word_t x)
    {
        if constexpr (first > 0)
            x = held[first - 1];
        for (std::size_t j = first; j <= last; ++j) {
            x = mul2p_dec_word(x, whole_steps ? bignum::word_bits : k[j], &carry[j]);
            if (j < dec_sweeps - 1)
                std::swap(x, held[j]);
        }
        return x;
    }
};

// Word i goes into sweep 0 as word i + lag leaves the last sweep.
constexpr std::size_t lag = dec_sweeps - 1;
constexpr auto lag_words = static_cast<std::int32_t>(lag);

// The start of a pass, word n - 1 - j into sweep 0: the sweeps after j have
// no word yet.
template <std::size_t j, bool whole_steps>
static void start_pass(wavefront<whole_steps> *f, const unsigned char *data, std::int32_t n)
{
    const auto i = n - 1 - static_cast<std::int32_t>(j);
    if (i >= 0)
        f->template advance<0, j>(load_word(data, i));
}

// The middle of a pass, all sweeps at work: words n - 1 - lag down to 0 go
// in. Kept out of line: inlined between the start and the end, the loop
// had its carries spilled to memory. Aligned, so that the loop falls
// against 64-byte lines of code alike in every build.
template <bool whole_steps>
[[gnu::noinline, gnu::aligned(64)]] static void sweep_pass(wavefront<whole_steps> *fp, unsigned char *data,
                                                           std::int32_t n)
{
    wavefront<whole_steps> f = *fp;
    for (std::int32_t i = n - 1 - lag_words; i >= 0; --i)
        store_word(data, i + lag_words, f.template advance<0, lag>(load_word(data, i)));
    *fp = f;
}

// The end of a pass: sweeps before j are through word 0, and word lag - j
// leaves the last sweep (or lies past the end of a short fraction, where
// the sweeps have taken zeros).
template <std::size_t j, bool whole_steps>
static void finish_pass(wavefront<whole_steps> *f, unsigned char *data, std::int32_t n)
{
    const bignum::word_t x = f->template advance<j, lag>(0);
    constexpr auto i = static_cast<std::int32_t>(lag - j);
    if (i < n)
        store_word(data, i, x);
}

// Every pass but the last has whole steps, whose constant k spares the
// shifts.
template <bool whole_steps>
static dec_sweep_words mul2p_dec_words(unsigned char *data, std::int32_t n, std::int64_t bits)
{
    wavefront<whole_steps> f{};
    for (std::size_t j = 0; j < dec_sweeps; ++j)
        f.k[j] = dec_step_bits(bits, j);
    [&]<std::size_t... j>(std::index_sequence<j...>)
    {
        (start_pass<j>(&f, data, n), ...);
    }
    (std::make_index_sequence<lag>{});
    if (n > lag_words)
        sweep_pass(&f, data, n);
    [&]<std::size_t... j>(std::index_sequence<j...>)
    {
        (finish_pass<j + 1>(&f, data, n), ...);
    }
    (std::make_index_sequence<lag>{});
    return f.carry;
}

dec_sweep_words mul2p_dec_word_part(dec_word_part *words, std::int64_t bits)
{
    if (words->len == 0)
        return {};
    const dec_sweep_words top = bits >= static_cast<std::int64_t>(dec_sweeps) * bignum::word_bits
                                    ? mul2p_dec_words<true>(words->data, words->len, bits)
                                    : mul2p_dec_words<false>(words->data, words->len, bits);
    while (words->len > 0 && load_word(words->data, words->len - 1) == 0)
        --words->len;
    return top;
}
