#include "dectobin.h"

#include "dec_word_part.h"

#include <cassert>

limb_t mul2p32_dec_frac_part(dec_frac_part *dec, std::int32_t a)
{
    assert(a >= 1);
    if (dec->len == 0)
        return 0;
    const int k = a < limb_bits ? static_cast<int>(a) : limb_bits;
    bignum::word_t spare;
    dec_word_part words = pack_dec_word_part(dec, &spare);
    // One step of k bits; the pass's other steps have 0 bits and leave the
    // words as they are.
    const bignum::word_t whole = mul2p_dec_word_part(&words, k)[0];
    unpack_dec_word_part(&words, dec);
    return static_cast<limb_t>(whole << (limb_bits - k));
}

// ORs the k-bit integer part whole into fraction bits pos to pos + k - 1;
// pos is a multiple of 2W, so it covers the top of limb pos / W and, when
// k > W, the next limb.
static void or_step_bits(bin_frac_part *bin, std::int64_t pos, bignum::word_t whole, int k)
{
    if (k == 0)
        return;
    const bignum::word_t bits = static_cast<bignum::word_t>(whole << (bignum::word_bits - k));
    const auto i = static_cast<std::int32_t>(pos / limb_bits);
    bin->data[i] |= static_cast<limb_t>(bits >> limb_bits);
    if (i + 1 < bin->len)
        bin->data[i + 1] |= static_cast<limb_t>(bits);
}

int dectobin(bin_frac_part *bin, dec_frac_part *dec, std::int32_t nbits)
{
    assert(nbits >= 1);
    assert(dec->len == 0 || dec->data[dec->len - 1] != 0);  // normalized
    init_bin_frac_part(bin, nbits);
    bignum::word_t spare;
    dec_word_part words = pack_dec_word_part(dec, &spare);
    // Each pass makes dec_sweeps steps of 2W bits; at the end a step takes
    // what is left, maybe 0 bits. A fraction that runs out ends the loop:
    // the remaining limbs stay zero.
    constexpr std::int64_t pass_bits = static_cast<std::int64_t>(dec_sweeps) * bignum::word_bits;
    for (std::int64_t off = 0; off < nbits && words.len > 0; off += pass_bits) {
        const dec_sweep_words whole = mul2p_dec_word_part(&words, nbits - off);
        for (std::size_t j = 0; j < dec_sweeps; ++j)
            or_step_bits(bin, off + static_cast<std::int64_t>(j) * bignum::word_bits, whole[j],
                         dec_step_bits(nbits - off, j));
    }
    unpack_dec_word_part(&words, dec);
    if (dec->len == 0)
        return 0;  // the expansion terminated: the rest is exact zeros
    // The remainder r = 0.d1...dlen lies in (0, 1) and its last digit is not
    // 0, so d1 and len alone place it against one half.
    const std::uint32_t last = static_cast<std::uint32_t>(nbits - 1);
    if (dec->data[0] == 5 && dec->len == 1)
        return get_bit(bin, last) ? add_bit(bin, last, 1) : 0;  // tie: to even
    if (dec->data[0] <= 4)
        return 0;
    return add_bit(bin, last, 1);
}
