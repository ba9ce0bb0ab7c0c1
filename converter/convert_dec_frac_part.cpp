#include "convert_dec_frac_part.h"

#include "bignum/div.h"
#include "bignum/mul.h"
#include "bignum/ops.h"
#include "bignum/radix.h"
#include "dec_word.h"
#include "dectobin.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

std::int64_t convert_head_digits(std::int32_t nbits)
{
    assert(nbits >= 1);
    // 0.30103 > log10(2) and floor(x) + 1 > x, so K > nbits * log10(2) + g.
    return static_cast<std::int64_t>(nbits) * 30103 / 100000 + 1 + convert_decide_digits();
}

// Whether the remainder rem = 0.r1r2... (normalized, in (0, 1)) may lie
// within 10^-g of one half. With A = r1...rg as an integer and H = 5 * 10^(g-1),
// rem lies in [A, A + 1) * 10^-g: for A <= H - 2 below 1/2 - 10^-g, for
// A >= H + 1 at or above 1/2 + 10^-g. So only A = H - 1 and A = H are near.
static bool near_half(const dec_frac_part *rem)
{
    std::uint64_t a = 0;
    std::uint64_t half = 5;
    for (int i = 0; i < convert_decide_digits(); ++i) {
        a = a * 10 + (i < rem->len ? rem->data[i] : 0);
        if (i > 0)
            half *= 10;
    }
    return a + 1 == half || a == half;
}

// a[0, n) *= 10^g / 2 = 5 * 10^(g-1); the top words of a are zero and hold
// the product.
static void mul_half_pow10_big(bignum::word_t *a, std::size_t n)
{
    bignum::word_t high = bignum::mul_word_big(a, a, n, 5);
    // 10^(g-1) in factors of at most p digits, each one word.
    for (int left = convert_decide_digits() - 1; left > 0; left -= bignum::radix_digits)
        high |= bignum::mul_word_big(
            a, a, n, bignum::pow10_word(left < bignum::radix_digits ? left : bignum::radix_digits));
    bignum::assert_no_carry(high);
}

// The W bits of r[0, n) from bit b up, b > -W; for b < 0 the bits from 0
// up, moved to the top of the limb.
static limb_t limb_at(const bignum::word_t *r, std::size_t n, std::int64_t b)
{
    assert(b > -limb_bits);
    return static_cast<limb_t>(bignum::bits_at_big(r, n, b));
}

// With D the integer of the places digits (len digits, then a digit 1 when
// sticky) and L = places: x = D * 2^(nbits-L) whole for nbits >= L; else,
// with s = L - nbits cut and D = x * 2^s + low (low < 2^s), x = floor(D / 2^s)
// and the two facts of low the rounding may need.
struct binary_dividend {
    bignum::word_t *x;  // nx words and a spare one from alloc_big, the caller's to free
    std::size_t nx;     // no top zero word; 0 when x is zero
    bool cut;           // nbits < L
    bool low_half;      // low >= 2^(s-1), low's top bit; false when not cut
    bool low_below;     // low mod 2^(s-1) != 0; false when not cut
};

// d[0, nd) = D: the digits as an integer, then times 10 plus 1 when sticky;
// nd = big_words_for_digits(places) + 1 words.
static void digits_to_big(bignum::word_t *d, std::size_t nd, const unsigned char *digits, std::int32_t len,
                          bool sticky)
{
    const std::size_t used = bignum::big_from_digits(d, digits, static_cast<std::size_t>(len));
    std::memset(d + used, 0, (nd - used) * sizeof(bignum::word_t));
    if (sticky) {
        // D * 10 + 1 fits: it is below 10^places.
        bignum::word_t high = bignum::mul_word_big(d, d, nd, 10);
        high |= bignum::add_word_big(d, d, nd, 1);
        bignum::assert_no_carry(high);
    }
}

// dv->x[0, nd) = D (no zero bits below it when cut) becomes floor(D / 2^s),
// s >= 1, its top words zero; sets the facts of the s bits cut.
static void cut_low_bits(binary_dividend *dv, std::size_t nd, std::uint64_t s)
{
    bignum::word_t *d = dv->x;
    dv->cut = true;
    dv->low_half = bignum::bit_big(d, nd, s - 1);
    dv->low_below = bignum::any_bit_below_big(d, nd, s - 1);
    bignum::cut_low_bits_big(d, d, nd, s);
}

// The dividend x of the places digits at n = nbits bits: D above n - L zero
// bits, or D with its s low bits cut.
static binary_dividend make_dividend(const unsigned char *digits, std::int32_t len, bool sticky,
                                     std::uint64_t places, std::uint64_t n)
{
    const std::uint64_t lift = n >= places ? n - places : 0;
    const std::size_t lift_words = lift / bignum::word_bits;
    const std::size_t nd = bignum::big_words_for_digits(places) + 1;
    // the spare word lets the division work in x itself
    binary_dividend dv{bignum::alloc_big(lift_words + nd + 1), lift_words + nd, false, false, false};
    std::memset(dv.x, 0, lift_words * sizeof(bignum::word_t));
    bignum::word_t *d = dv.x + lift_words;
    digits_to_big(d, nd, digits, len, sticky);
    if (n >= places) {
        bignum::assert_no_carry(bignum::shl_big(d, d, nd, static_cast<int>(lift % bignum::word_bits)));
    } else {
        cut_low_bits(&dv, nd, places - n);
    }
    dv.nx = bignum::len_big(dv.x, dv.nx);
    return dv;
}

// m = 5^places in fresh words from alloc_big; sets *nm to its length.
static bignum::word_t *pow5_alloc(std::uint64_t places, std::size_t *nm)
{
    bignum::word_t *m = bignum::alloc_big(bignum::big_words_for_pow5(places));
    *nm = bignum::pow5_big(m, places);
    return m;
}

// The quotient and remainder of x by m, in fresh zeroed words from
// alloc_big, the caller's to free.
struct binary_division {
    bignum::word_t *q;  // floor(x / m); nq words hold it and bit nbits, where the rounding may carry
    std::size_t nq;
    bignum::word_t *r;  // x mod m in nr = nm + 3 words: a word more for 2r, two more for 2r * 10^g / 2
    std::size_t nr;
};

// x[0, nx) divided by m[0, nm) = 5^L (top word nonzero), q sized for
// n = nbits bits; x is left unspecified.
static binary_division divide_by_pow5(const binary_dividend &dv, const bignum::word_t *m, std::size_t nm,
                                      std::uint64_t n)
{
    const std::size_t nq = static_cast<std::size_t>(n / bignum::word_bits) + 1;
    const binary_division qr{bignum::alloc_zero_big(std::max(nq, dv.nx >= nm ? dv.nx - nm + 1 : 0)), nq,
                             bignum::alloc_zero_big(nm + 3), nm + 3};
    if (dv.nx >= nm)
        bignum::div_big_in_place(qr.q, qr.r, dv.x, dv.nx, m, nm);
    else
        std::memcpy(qr.r, dv.x, dv.nx * sizeof(bignum::word_t));
    return qr;
}

// r[0, nm + 1), r < m, becomes e = |2r - m|; returns the sign of c = 2r - m,
// never 0 as m is odd.
static int fold_remainder(bignum::word_t *r, const bignum::word_t *m, std::size_t nm)
{
    r[nm] = bignum::shl_big(r, r, nm, 1);
    const int c = bignum::cmp_any_big(r, nm + 1, m, nm);
    assert(c != 0);
    if (c > 0)
        bignum::sub_big(r, r, nm + 1, m, nm);
    else
        bignum::sub_big(r, m, nm, r, nm);  // 2r < m: the top word of 2r is 0
    return c;
}

// Whether q = floor(x / m) rounds up to the result, from the sign of c and
// e = |c| in e[0, ne). Not cut, x / m = q + r / m, and 2r != m as m is odd:
// up when 2r > m, never a tie. Cut, the remainder of D / (m * 2^s) is
// r * 2^s + low, and twice it less m * 2^s is c * 2^s + 2 low, which lies in
// [c, c + 2) * 2^s (c odd). So c >= 1 rounds up, c <= -3 down, and c = -1 as
// low against 2^(s-1): above up, equal a tie (to even q), below down.
static bool rounds_up(int c, const bignum::word_t *e, std::size_t ne, const binary_dividend &dv, bool q_odd)
{
    const bool e_is_one = bignum::len_big(e, ne) == 1 && e[0] == 1;
    return c > 0 || (dv.cut && e_is_one && dv.low_half && (dv.low_below || q_odd));
}

// Whether the remainder below the last bit may lie within 10^-g of one half,
// from e[0, ne), ne = nm + 3, which it overwrites. The remainder's distance
// from one half is |2 rem - M| / 2M, with M = m * 2^s; it is below 10^-g when
// 10^g |2 rem - M| < 2M. Not cut, that is exactly 10^g e < 2m. Cut, with
// |2 rem - M| >= (e - 2) * 2^s from the bounds of rounds_up, 10^g (e - 2) <
// 2m covers every such remainder.
static bool near_half_big(bignum::word_t *e, std::size_t ne, const bignum::word_t *m, std::size_t nm,
                          bool cut)
{
    if (cut && bignum::sub_word_big(e, e, ne, 2) != 0)
        return true;
    mul_half_pow10_big(e, ne);
    return bignum::cmp_any_big(e, ne, m, nm) < 0;
}

// Fills bin with the low nbits bits of q[0, nq) + up and returns bit nbits
// of the sum, the carry; q has room for it.
static int limbs_from_quotient(bin_frac_part *bin, bignum::word_t *q, std::size_t nq, bool up,
                               std::int32_t nbits)
{
    bignum::assert_no_carry(bignum::add_word_big(q, q, nq, up ? 1 : 0));
    init_bin_frac_part(bin, nbits);
    // Limb i holds the bits nbits - (i+1) W to nbits - i W - 1 of q.
    for (std::int32_t i = 0; i < bin->len; ++i)
        bin->data[i] = limb_at(q, nq, std::int64_t{nbits} - (std::int64_t{i} + 1) * limb_bits);
    return bignum::bit_big(q, nq, static_cast<std::uint64_t>(nbits)) ? 1 : 0;
}

// The offset of the number the dividend was made from (head_offset), from
// the sign of c and e = |c| in e[0, ne), at n = nbits bits and P = places
// <= n + 1. Not cut, h * 2^n - (q + 1/2) = c / 2m (see rounds_up), so
// rho = c * 10^P / (2 * 5^P * 2^n) = c / 2^(n - P + 1). Cut, P = n + 1 and
// one bit low was cut: the offset is (2c + 2 low) / 4m, and rho = c + low.
static head_offset offset_of_remainder(int c, const bignum::word_t *e, std::size_t ne,
                                       const binary_dividend &dv, std::uint64_t places, std::uint64_t n)
{
    assert(places <= n + 1);
    std::size_t len = bignum::len_big(e, ne);
    head_offset off{c > 0 ? 1 : -1, bignum::alloc_big(len + 1), len, dv.cut ? 0 : n - places + 1};
    std::memcpy(off.mag, e, len * sizeof(bignum::word_t));
    if (dv.cut && dv.low_half) {
        // c + 1 is e + 1 above and e - 1 below; c = -1 would leave 0.
        if (c > 0) {
            off.mag[len] = bignum::add_word_big(off.mag, off.mag, len, 1);
            len += off.mag[len] != 0 ? 1 : 0;
        } else {
            bignum::sub_word_big(off.mag, off.mag, len, 1);
            len = bignum::len_big(off.mag, len);
        }
    }
    assert(len > 0);
    off.len = len;
    return off;
}

// With D the integer of the digits and L their count, the result is
// D * 2^nbits / 10^L = D * 2^(nbits-L) / m rounded, m = 5^L: the digits to
// the dividend x, the power of five, the division, the rounding from the
// remainder, the limbs out of the quotient.
int convert_binary(bin_frac_part *bin, const unsigned char *digits, std::int32_t len, bool sticky,
                   std::int32_t nbits, bool *near, head_offset *offset)
{
    assert(nbits >= 1 && len >= 0);
    const auto places = static_cast<std::uint64_t>(len) + (sticky ? 1 : 0);
    assert(places >= 1);
    assert(sticky || digits[len - 1] != 0);
    const auto n = static_cast<std::uint64_t>(nbits);

    const binary_dividend dv = make_dividend(digits, len, sticky, places, n);
    std::size_t nm = 0;
    bignum::word_t *m = pow5_alloc(places, &nm);
    const binary_division qr = divide_by_pow5(dv, m, nm, n);
    bignum::free_big(dv.x);
    const int c = fold_remainder(qr.r, m, nm);
    const bool up = rounds_up(c, qr.r, qr.nr, dv, (qr.q[0] & 1) != 0);
    // The offset is taken before near_half_big overwrites e, and kept when
    // near.
    head_offset off{};
    assert(offset == nullptr || (near != nullptr && sticky));
    if (offset != nullptr)
        off = offset_of_remainder(c, qr.r, qr.nr, dv, places, n);
    if (near != nullptr)
        *near = near_half_big(qr.r, qr.nr, m, nm, dv.cut);
    if (offset != nullptr && *near)
        *offset = off;
    else
        bignum::free_big(off.mag);
    bignum::free_big(qr.r);
    bignum::free_big(m);
    const int carry = limbs_from_quotient(bin, qr.q, qr.nq, up, nbits);
    bignum::free_big(qr.q);
    return carry;
}

// The offset of the head whose remainder below the last bit, 0.r1r2...,
// the sweep left in rem, the head having p places: (rem - 1/2) * 10^p / 2^nbits,
// with R = r1...rp as an integer, is (R - 5^p * 2^(p-1)) / 2^nbits.
static head_offset sweep_offset(const dec_frac_part *rem, std::int64_t p, std::int32_t nbits)
{
    const auto places = static_cast<std::size_t>(p);
    assert(rem->len > 0 && static_cast<std::size_t>(rem->len) <= places);
    unsigned char *digits = static_cast<unsigned char *>(std::calloc(places, 1));
    if (digits == nullptr)
        std::abort();
    std::memcpy(digits, rem->data, static_cast<std::size_t>(rem->len));
    const std::size_t nr = bignum::big_words_for_digits(places);
    bignum::word_t *r = bignum::alloc_big(nr);
    const std::size_t lr = bignum::big_from_digits(r, digits, places);
    std::free(digits);
    std::size_t nf = 0;
    bignum::word_t *five = pow5_alloc(places, &nf);
    std::size_t nh = 0;
    bignum::word_t *half = bignum::alloc_shl_big(five, nf, places - 1, &nh);
    bignum::free_big(five);
    nh = bignum::len_big(half, nh);
    // The remainder is never one half: the head's last digit is 1.
    const int sign = bignum::cmp_any_big(r, lr, half, nh);
    assert(sign != 0);
    head_offset off{sign, nullptr, 0, static_cast<std::uint64_t>(nbits)};
    if (sign > 0) {
        bignum::sub_big(r, r, lr, half, nh);
        off.mag = r;
        off.len = bignum::len_big(r, lr);
        bignum::free_big(half);
    } else {
        bignum::sub_big(half, half, nh, r, lr);
        off.mag = half;
        off.len = bignum::len_big(half, nh);
        bignum::free_big(r);
    }
    return off;
}

// Converts the head of dec (its first k digits and a digit 1) by the sweep,
// on a copy, so dec stays whole. Sets *near when the head's remainder may
// lie within 10^-g of one half, and then *offset from that remainder.
static int sweep_head(bin_frac_part *bin, const dec_frac_part *dec, std::int64_t k, std::int32_t nbits,
                      bool *near, head_offset *offset)
{
    const auto len = static_cast<std::int32_t>(k + 1);
    dec_frac_part head{static_cast<unsigned char *>(std::malloc(static_cast<std::size_t>(len))), len, len};
    if (head.data == nullptr)
        std::abort();
    std::memcpy(head.data, dec->data, static_cast<std::size_t>(k));
    head.data[k] = 1;
    const int carry = dectobin(bin, &head, nbits);
    *near = near_half(&head);
    if (*near)
        *offset = sweep_offset(&head, k + 1, nbits);
    std::free(head.data);
    return carry;
}

// Why the digits past the head decide with its offset: with x = dec, h the
// head (its first k digits, then a digit 1), t = 0.d(k+1)...dL its tail and
// T = d(k+1)...dL (u = L - k digits), x - h = (t - 1/10) * 10^-k. So
// x * 2^n - (q + 1/2) = delta + (t - 1/10) * 2^n * 10^-k, delta the head's
// offset, and times 10^(k+1+u) / 2^n (positive) it is rho * 10^u +
// 10 T - 10^u. With rho = sign * mag / 2^e, 10^u = 5^u * 2^u and
// mu = min(u, e), times 2^(e - mu) that is 10 T * 2^(e - mu) -
// 5^u * G * 2^(u - mu), G = 2^e - sign * mag: at once positive when G <= 0
// (T >= 1), else one product and one comparison. Returns the sign of
// x * 2^n - (q + 1/2); tail[0, u), u >= 1, ends in a nonzero digit.
static int sign_past_head(const head_offset &rho, const unsigned char *tail, std::size_t u)
{
    assert(u >= 1 && tail[u - 1] != 0);
    const std::uint64_t e = rho.shift;
    std::size_t ng = std::max<std::size_t>(rho.len, static_cast<std::size_t>(e / bignum::word_bits) + 1) + 1;
    bignum::word_t *g = bignum::alloc_zero_big(ng);
    g[e / bignum::word_bits] = bignum::word_t{1} << (e % bignum::word_bits);
    if (rho.sign < 0) {
        bignum::add_big(g, g, ng, rho.mag, rho.len);
    } else if (bignum::cmp_any_big(rho.mag, rho.len, g, ng) >= 0) {
        bignum::free_big(g);
        return 1;
    } else {
        bignum::sub_big(g, g, ng, rho.mag, rho.len);
    }
    ng = bignum::len_big(g, ng);
    std::size_t nf = 0;
    bignum::word_t *five = pow5_alloc(u, &nf);
    nf = bignum::len_big(five, nf);
    const std::size_t np = nf + ng;
    bignum::word_t *prod = bignum::alloc_big(np);
    bignum::mul_big(prod, five, nf, g, ng);
    bignum::free_big(five);
    bignum::free_big(g);

    const std::size_t nt = bignum::big_words_for_digits(u) + 1;
    bignum::word_t *ten_t = bignum::alloc_big(nt);
    const std::size_t used = bignum::big_from_digits(ten_t, tail, u);
    std::memset(ten_t + used, 0, (nt - used) * sizeof(bignum::word_t));
    bignum::assert_no_carry(bignum::mul_word_big(ten_t, ten_t, nt, 10));

    const std::uint64_t mu = std::min<std::uint64_t>(u, e);
    std::size_t na = 0;
    std::size_t nb = 0;
    bignum::word_t *a = bignum::alloc_shl_big(ten_t, bignum::len_big(ten_t, nt), e - mu, &na);
    bignum::word_t *b = bignum::alloc_shl_big(prod, bignum::len_big(prod, np), u - mu, &nb);
    const int sign = bignum::cmp_any_big(a, na, b, nb);
    bignum::free_big(a);
    bignum::free_big(b);
    bignum::free_big(ten_t);
    bignum::free_big(prod);
    return sign;
}

// Takes one unit of bit nbits - 1 from bin and its carry, whose value is at
// least that unit; returns the new carry.
static int sub_last_bit(bin_frac_part *bin, int carry)
{
    auto unit = static_cast<limb_t>(limb_t{1} << (limb_bits - 1 - (bin->nbits - 1) % limb_bits));
    for (std::int32_t i = bin->len - 1; i >= 0; --i) {
        const limb_t old = bin->data[i];
        bin->data[i] = static_cast<limb_t>(old - unit);
        if (old >= unit)
            return carry;
        unit = 1;
    }
    return carry - 1;  // the borrow leaves limb 0: it takes the carry's 1
}

// Settles the head's result bin and carry, q rounded up when head_up (the
// sign of its offset), for x from the sign of x * 2^n - (q + 1/2): up when
// positive, and at 0, the tie, to even q. Returns the carry.
static int settle_head(bin_frac_part *bin, int carry, bool head_up, int sign)
{
    const auto last = static_cast<std::uint32_t>(bin->nbits - 1);
    const bool q_odd = (get_bit(bin, last) != 0) != head_up;
    const bool up = sign > 0 || (sign == 0 && q_odd);
    if (up == head_up)
        return carry;
    return up ? add_bit(bin, last, 1) : sub_last_bit(bin, carry);
}

bool takes_binary_route(std::int32_t nbits, std::int64_t len, const route_crossovers &c)
{
    return len >= c.digits && static_cast<std::int64_t>(nbits) * len >= c.work &&
           (3 * len <= nbits || nbits >= c.bits);
}

// Why the head decides: with x = dec * 2^nbits and h the head's value (the
// first k = K digits of dec, then a digit 1, when k + 1 < dec->len),
// |x - h * 2^nbits| < 2^nbits * 10^-k < 10^-g, as the tail past digit k is
// in (0, 10^-k) (dec is normalized and longer) and the 1 stands for
// 10^-(k+1). The head's remainder r is never exactly 1/2 (its last digit 1
// makes h * 10^(k+1) prime to 5), so it rounds down for r < 1/2 and up for
// r > 1/2; with r at least 10^-g from 1/2, x lies on the same side of the
// same midpoint, and rounds to the same integer. Near 0 and 1 nothing
// changes: x may fall below the head's integer part or pass the next, but
// stays within 10^-g of the integer the head rounds to. Otherwise x still
// lies in (q - 10^-g, q + 1 + 10^-g), q = floor(h * 2^nbits), as h * 2^nbits
// lies in [q, q + 1): it rounds to q or q + 1, and sign_past_head tells
// which. Past digit nbits + 1 only whether a digit is not 0 counts
// (read_rounding_digits.cpp proves it), and dec's last digit is not 0: a
// longer dec is cut there to a digit 1, so that k <= nbits and the head is
// cut by at most one bit.
int convert_dec_frac_part(bin_frac_part *bin, dec_frac_part *dec, std::int32_t nbits)
{
    assert(nbits >= 1);
    assert(dec->len == 0 || dec->data[dec->len - 1] != 0);
    if (dec->len > nbits + 2) {
        dec->data[nbits + 1] = 1;
        dec->len = nbits + 2;
    }
    const std::int64_t k = convert_head_digits(nbits);
    if (dec->len > k + 1) {
        bool near = false;
        head_offset offset{};
        const int carry =
            takes_binary_route(nbits, k + 1, convert_crossovers_now())
                ? convert_binary(bin, dec->data, static_cast<std::int32_t>(k), true, nbits, &near, &offset)
                : sweep_head(bin, dec, k, nbits, &near, &offset);
        if (!near)
            return carry;
        const int sign = sign_past_head(offset, dec->data + k, static_cast<std::size_t>(dec->len - k));
        bignum::free_big(offset.mag);
        return settle_head(bin, carry, offset.sign > 0, sign);
    }
    if (takes_binary_route(nbits, dec->len, convert_crossovers_now()))
        return convert_binary(bin, dec->data, dec->len, false, nbits, nullptr, nullptr);
    return dectobin(bin, dec, nbits);
}
