#include "dectobin.h"

limb_t mul2p32_dec_frac_part(dec_frac_part *dec, std::int32_t a)
{
    if (dec->len == 0)
        return 0;
    const int k = a < limb_bits ? static_cast<int>(a) : limb_bits;
    // From the last digit up: v = d * 2^k + carry with carry < 2^k stays
    // below 10 * 2^k, so it fits wide_t and v / 10 < 2^k carries on. What
    // carries out of the first digit is the integer part, < 2^k.
    wide_t carry = 0;
    for (std::int32_t i = dec->len - 1; i >= 0; --i) {
        const wide_t v = static_cast<wide_t>((wide_t{dec->data[i]} << k) + carry);
        dec->data[i] = static_cast<unsigned char>(v % 10);
        carry = v / 10;
    }
    normalize_dec_frac_part(dec);
    return static_cast<limb_t>(carry << (limb_bits - k));
}

int dectobin(bin_frac_part *bin, dec_frac_part *dec, std::int32_t nbits)
{
    init_bin_frac_part(bin, nbits);
    // One sweep per limb; i * W < nbits, so nbits - i * W never overflows.
    for (std::int32_t i = 0; i < bin->len; ++i) {
        bin->data[i] |= mul2p32_dec_frac_part(dec, nbits - i * limb_bits);
        if (dec->len == 0)
            return 0;  // the expansion terminated: the rest is exact zeros
    }
    // The remainder r = 0.d1...dlen lies in (0, 1) and its last digit is not
    // 0, so d1 and len alone place it against one half.
    const std::uint32_t last = static_cast<std::uint32_t>(nbits - 1);
    if (dec->data[0] == 5 && dec->len == 1)
        return get_bit(bin, last) ? add_bit(bin, last, 1) : 0;  // tie: to even
    if (dec->data[0] <= 4)
        return 0;
    return add_bit(bin, last, 1);
}
