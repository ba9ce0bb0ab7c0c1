#include "convert_dec_frac_part.h"

#include "dectobin.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

std::int64_t convert_head_digits(std::int32_t nbits)
{
    assert(nbits >= 1);
    // 0.30103 > log10(2) and floor(x) + 1 > x, so K > nbits * log10(2) + g.
    return static_cast<std::int64_t>(nbits) * 30103 / 100000 + 1 + convert_decide_digits;
}

// Whether the remainder rem = 0.r1r2... (normalized, in (0, 1)) may lie
// within 10^-g of one half. With A = r1...rg as an integer and H = 5 * 10^(g-1),
// rem lies in [A, A + 1) * 10^-g: for A <= H - 2 below 1/2 - 10^-g, for
// A >= H + 1 at or above 1/2 + 10^-g. So only A = H - 1 and A = H are near.
static bool near_half(const dec_frac_part *rem)
{
    std::uint64_t a = 0;
    std::uint64_t half = 5;
    for (int i = 0; i < convert_decide_digits; ++i) {
        a = a * 10 + (i < rem->len ? rem->data[i] : 0);
        if (i > 0)
            half *= 10;
    }
    return a + 1 == half || a == half;
}

// Converts the head of dec: its first k digits and then a digit 1 (k + 1 <
// dec->len), by the sweep on a copy, so dec stays whole. Sets *near when
// the head's remainder may lie within 10^-g of one half.
//
// Why the head decides otherwise: with x = dec * 2^nbits and h the head's
// value, |x - h * 2^nbits| < 2^nbits * 10^-k <= 10^-g, as the tail past
// digit k is in (0, 10^-k) (dec is normalized and longer) and the 1 stands
// for 10^-(k+1). The head's remainder r is never exactly 1/2 (its last
// digit 1 makes h * 10^(k+1) prime to 5), so the sweep rounds it down for
// r < 1/2 and up for r > 1/2; with r at least 10^-g from 1/2, x lies on the
// same side of the same midpoint, and x has the same nearest integer. Near
// 0 or 1 nothing changes: x may fall below the head's integer part, or pass
// the next one, but stays within 10^-g of it and rounds to it as the head
// does.
static int convert_head(bin_frac_part *bin, const dec_frac_part *dec, std::int64_t k, std::int32_t nbits,
                        bool *near)
{
    assert(k + 1 < dec->len);
    const auto len = static_cast<std::int32_t>(k + 1);
    dec_frac_part head{static_cast<unsigned char *>(std::malloc(static_cast<std::size_t>(len))), len, len};
    if (head.data == nullptr)
        std::abort();
    std::memcpy(head.data, dec->data, static_cast<std::size_t>(k));
    head.data[k] = 1;
    const int carry = dectobin(bin, &head, nbits);
    *near = near_half(&head);
    std::free(head.data);
    return carry;
}

int convert_dec_frac_part(bin_frac_part *bin, dec_frac_part *dec, std::int32_t nbits)
{
    assert(nbits >= 1);
    assert(dec->len == 0 || dec->data[dec->len - 1] != 0);
    const std::int64_t k = convert_head_digits(nbits);
    if (dec->len > k + 1) {
        bool near = false;
        const int carry = convert_head(bin, dec, k, nbits, &near);
        if (!near)
            return carry;
        std::free(bin->data);
    }
    return dectobin(bin, dec, nbits);
}
