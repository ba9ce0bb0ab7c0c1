// Each routine of the library run on given operands, its results written
// into guarded regions (big_words.h) and compared with GMP's exact values:
// true when every result is right and every guard intact. The tests, the
// fuzz target and the benchmarks share them; header-only, as big_words.h.
#ifndef BITEXACT_BIG_CHECKS_H
#define BITEXACT_BIG_CHECKS_H

#include "big_words.h"
#include "bignum/detail/dispatch.h"
#include "bignum/detail/div_routes.h"
#include "bignum/detail/fp_ntt.h"
#include "bignum/detail/mul_routes.h"
#include "bignum/detail/ntt.h"
#include "bignum/detail/params.h"
#include "bignum/detail/radix_routes.h"
#include "bignum/detail/route_log.h"
#include "bignum/detail/vec_schoolbook.h"
#include "bignum/div.h"
#include "bignum/mul.h"
#include "bignum/ops.h"
#include "bignum/radix.h"

#include <gmpxx.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using div_fn = void (*)(bignum::word_t *, bignum::word_t *, const bignum::word_t *, std::size_t,
                        const bignum::word_t *, std::size_t);
using mul_fn = void (*)(bignum::word_t *, const bignum::word_t *, std::size_t, const bignum::word_t *,
                        std::size_t);
using recip_fn = void (*)(bignum::word_t *, const bignum::word_t *, std::size_t);

// add_big of a and b (a.size() >= b.size()), out of place and in place on
// either operand: the sum mod beta^na and its carry.
inline bool add_agrees(const big_words &a, const big_words &b)
{
    const std::size_t na = a.size(), nb = b.size();
    const mpz_class want = to_mpz(a) + to_mpz(b), top = beta_power(na);
    guarded_words r = make_guarded(na), ra = make_guarded(na, a), rb = make_guarded(na, b);
    const bignum::word_t c = bignum::add_big(region(r), a.data(), na, b.data(), nb);
    const bignum::word_t ca = bignum::add_big(region(ra), region(ra), na, b.data(), nb);
    const bignum::word_t cb = bignum::add_big(region(rb), a.data(), na, region(rb), nb);
    return to_mpz(r) + c * top == want && ca == c && cb == c && to_mpz(ra) == to_mpz(r) &&
           to_mpz(rb) == to_mpz(r) && guards_intact(r) && guards_intact(ra) && guards_intact(rb);
}

// sub_big of a and b (a.size() >= b.size()), out of place, in place on a,
// and in place on b when both have one length: the difference mod beta^na
// and its borrow.
inline bool sub_agrees(const big_words &a, const big_words &b)
{
    const std::size_t na = a.size(), nb = b.size();
    const mpz_class want = to_mpz(a) - to_mpz(b), top = beta_power(na);
    guarded_words r = make_guarded(na), ra = make_guarded(na, a), rb = make_guarded(na, b);
    const bignum::word_t c = bignum::sub_big(region(r), a.data(), na, b.data(), nb);
    const bignum::word_t ca = bignum::sub_big(region(ra), region(ra), na, b.data(), nb);
    bool right = to_mpz(r) - c * top == want && ca == c && to_mpz(ra) == to_mpz(r);
    if (na == nb) {
        const bignum::word_t cb = bignum::sub_big(region(rb), a.data(), na, region(rb), nb);
        right = right && cb == c && to_mpz(rb) == to_mpz(r);
    }
    return right && guards_intact(r) && guards_intact(ra) && guards_intact(rb);
}

// The operations of a and one word w, out of place and in place:
// add_word_big, sub_word_big and mul_word_big with their carries, and
// addmul_word_big onto acc (as long as a).
inline bool word_ops_agree(const big_words &a, bignum::word_t w, const big_words &acc)
{
    const std::size_t n = a.size();
    const mpz_class za = to_mpz(a), top = beta_power(n);
    bool right = true;
    const struct {
        bignum::word_t (*fn)(bignum::word_t *, const bignum::word_t *, std::size_t, bignum::word_t);
        int sign;  // the carry's weight: +1 for a carry, -1 for a borrow
        mpz_class want;
    } ops[] = {{bignum::add_word_big, 1, za + w},
               {bignum::sub_word_big, -1, za - w},
               {bignum::mul_word_big, 1, za * w}};
    for (const auto &op : ops) {
        guarded_words r = make_guarded(n), ri = make_guarded(n, a);
        const bignum::word_t c = op.fn(region(r), a.data(), n, w);
        const bignum::word_t ci = op.fn(region(ri), region(ri), n, w);
        right = right && to_mpz(r) + op.sign * mpz_class(c) * top == op.want && ci == c &&
                to_mpz(ri) == to_mpz(r) && guards_intact(r) && guards_intact(ri);
    }
    guarded_words r = make_guarded(n, acc);
    const bignum::word_t c = bignum::addmul_word_big(region(r), a.data(), n, w);
    return right && to_mpz(r) + c * top == to_mpz(acc) + za * w && guards_intact(r);
}

// shl_big and shr_big of a by s (0 <= s < word_bits), out of place and in
// place, with the bits each shifts out.
inline bool shifts_agree(const big_words &a, int s)
{
    const std::size_t n = a.size();
    const auto bits = static_cast<mp_bitcnt_t>(s);
    const mpz_class za = to_mpz(a), top = beta_power(n);
    guarded_words l = make_guarded(n), li = make_guarded(n, a), r = make_guarded(n), ri = make_guarded(n, a);
    const bignum::word_t hi = bignum::shl_big(region(l), a.data(), n, s);
    const bignum::word_t hii = bignum::shl_big(region(li), region(li), n, s);
    const bignum::word_t lo = bignum::shr_big(region(r), a.data(), n, s);
    const bignum::word_t loi = bignum::shr_big(region(ri), region(ri), n, s);
    const mpz_class low_bits = za - ((za >> bits) << bits);
    const mpz_class want_lo = s == 0 ? mpz_class(0) : mpz_class(low_bits << (bignum::word_bits - bits));
    return to_mpz(l) + hi * top == za << bits && hii == hi && to_mpz(li) == to_mpz(l) &&
           to_mpz(r) == za >> bits && lo == want_lo && loi == lo && to_mpz(ri) == to_mpz(r) &&
           guards_intact(l) && guards_intact(li) && guards_intact(r) && guards_intact(ri);
}

// cmp_big of a and b (one length) and len_big of each.
inline bool compare_agrees(const big_words &a, const big_words &b)
{
    const mpz_class za = to_mpz(a), zb = to_mpz(b);
    return bignum::cmp_big(a.data(), b.data(), a.size()) == sgn(za - zb) &&
           bignum::len_big(a.data(), a.size()) == word_count(za) &&
           bignum::len_big(b.data(), b.size()) == word_count(zb);
}

// The integer transform as a product route: r = a * b, for
// ntt_fits(na, nb).
inline void ntt_product(bignum::word_t *r, const bignum::word_t *a, std::size_t na, const bignum::word_t *b,
                        std::size_t nb)
{
    bignum::detail::ntt_mul(r, a, na, b, nb);
}

// The transform in doubles as a product route, its scratch from here:
// r = a * b, for vector_unit() and fp_ntt_length(na, nb) != 0.
inline void fp_ntt_product(bignum::word_t *r, const bignum::word_t *a, std::size_t na, const bignum::word_t *b,
                           std::size_t nb)
{
    std::vector<bignum::word_t> scratch(bignum::detail::fp_ntt_scratch_words(na, nb));
    bignum::detail::fp_ntt_mul(r, a, na, b, nb, scratch.data());
}

// The vector schoolbook as a product route: r = a * b in either order, by
// vec_schoolbook_sqr when a is b; for vec_schoolbook_exists, vector_unit()
// and the shorter operand at most vec_schoolbook_max_words.
inline void vec_schoolbook_product(bignum::word_t *r, const bignum::word_t *a, std::size_t na,
                                   const bignum::word_t *b, std::size_t nb)
{
    if (a == b && na == nb)
        bignum::detail::vec_schoolbook_sqr(r, a, na);
    else if (na >= nb)
        bignum::detail::vec_schoolbook_mul(r, a, na, b, nb);
    else
        bignum::detail::vec_schoolbook_mul(r, b, nb, a, na);
}

// The routes the library takes while it lives, counted by name.
class route_recorder {
public:
    route_recorder() { bignum::detail::route_recording = &log_; }
    ~route_recorder() { bignum::detail::route_recording = nullptr; }
    route_recorder(const route_recorder &) = delete;
    route_recorder &operator=(const route_recorder &) = delete;

    // The times r was taken since the start or the last clear.
    std::size_t operator[](bignum::detail::route r) const { return log_.taken[static_cast<int>(r)]; }
    // The route of the first call since then: the outermost route taken.
    bignum::detail::route first() const { return log_.first; }
    std::size_t total() const { return log_.total; }
    void clear() { log_ = {}; }

private:
    bignum::detail::route_log log_{};
};

// f's product of a[0, na) and b[0, nb): a and b may be one array.
inline bool product_agrees(mul_fn f, const bignum::word_t *a, std::size_t na, const bignum::word_t *b,
                           std::size_t nb)
{
    guarded_words r = make_guarded(na + nb);
    f(region(r), a, na, b, nb);
    return to_mpz(r) == to_mpz(a, na) * to_mpz(b, nb) && guards_intact(r);
}

inline bool product_agrees(mul_fn f, const big_words &a, const big_words &b)
{
    return product_agrees(f, a.data(), a.size(), b.data(), b.size());
}

// sqr_big of a.
inline bool square_agrees(const big_words &a)
{
    guarded_words r = make_guarded(2 * a.size());
    bignum::sqr_big(region(r), a.data(), a.size());
    const mpz_class za = to_mpz(a);
    return to_mpz(r) == za * za && guards_intact(r);
}

// r holds a * b modulo beta^n - 1, zero as 0 or beta^n - 1.
inline bool is_wrapped_product(const guarded_words &r, const big_words &a, const big_words &b)
{
    const mpz_class modulus = beta_power(region_size(r)) - 1, got = to_mpz(r);
    return got <= modulus && (got - to_mpz(a) * to_mpz(b)) % modulus == 0 && guards_intact(r);
}

// mul_big_wrap of a and b modulo beta^n - 1.
inline bool wrap_product_agrees(const big_words &a, const big_words &b, std::size_t n)
{
    guarded_words r = make_guarded(n);
    bignum::mul_big_wrap(region(r), a.data(), a.size(), b.data(), b.size(), n);
    return is_wrapped_product(r, a, b);
}

// ntt_mul_fixed of a by f, the transforms of b: modulo beta^(f.n) - 1, and
// exact when the product fits.
inline bool fixed_product_agrees(const bignum::detail::ntt_fixed &f, const big_words &a, const big_words &b)
{
    guarded_words r = make_guarded(f.n);
    bignum::detail::ntt_mul_fixed(region(r), a.data(), a.size(), &f);
    return is_wrapped_product(r, a, b) && (a.size() + b.size() > f.n || to_mpz(r) == to_mpz(a) * to_mpz(b));
}

// fp_ntt_mul_fixed of a by f, the transform of b: exactly a * b, the
// scratch guarded too.
inline bool fp_fixed_product_agrees(const bignum::detail::fp_ntt_fixed &f, const big_words &a, const big_words &b)
{
    guarded_words r = make_guarded(a.size() + f.nb),
                  scratch = make_guarded(bignum::detail::fp_ntt_fixed_scratch_words(f.na, f.nb));
    bignum::detail::fp_ntt_mul_fixed(region(r), a.data(), a.size(), &f, region(scratch));
    return to_mpz(r) == to_mpz(a) * to_mpz(b) && guards_intact(r) && guards_intact(scratch);
}

// f's quotient and remainder of x by m (m.size() <= x.size(), m's top word
// not zero): GMP's floor division.
inline bool division_agrees(div_fn f, const big_words &x, const big_words &m)
{
    const std::size_t nx = x.size(), nm = m.size();
    guarded_words q = make_guarded(nx - nm + 1), r = make_guarded(nm);
    f(region(q), region(r), x.data(), nx, m.data(), nm);
    mpz_class zq, zr;
    mpz_fdiv_qr(zq.get_mpz_t(), zr.get_mpz_t(), to_mpz(x).get_mpz_t(), to_mpz(m).get_mpz_t());
    return to_mpz(q) == zq && to_mpz(r) == zr && guards_intact(q) && guards_intact(r);
}

// div_big_in_place of x by m, x in nx + 1 words of a guarded region: the
// quotient and remainder, and every guard intact.
inline bool in_place_division_agrees(const big_words &x, const big_words &m)
{
    const std::size_t nx = x.size(), nm = m.size();
    guarded_words u = make_guarded(nx + 1, x), q = make_guarded(nx - nm + 1), r = make_guarded(nm);
    bignum::div_big_in_place(region(q), region(r), region(u), nx, m.data(), nm);
    mpz_class zq, zr;
    mpz_fdiv_qr(zq.get_mpz_t(), zr.get_mpz_t(), to_mpz(x).get_mpz_t(), to_mpz(m).get_mpz_t());
    return to_mpz(q) == zq && to_mpz(r) == zr && guards_intact(q) && guards_intact(r) && guards_intact(u);
}

// div_big_reciprocal_blocks with the blocks' products by mul_big.
inline void div_by_plain_blocks(bignum::word_t *q, bignum::word_t *r, const bignum::word_t *x, std::size_t nx,
                                const bignum::word_t *m, std::size_t nm)
{
    bignum::detail::div_big_reciprocal_blocks(q, r, x, nx, m, nm, bignum::detail::div_blocks::by_mul_big);
}

// div_big_reciprocal_blocks with the blocks' products by integer transforms
// made once.
inline void div_by_transform_blocks(bignum::word_t *q, bignum::word_t *r, const bignum::word_t *x,
                                    std::size_t nx, const bignum::word_t *m, std::size_t nm)
{
    bignum::detail::div_big_reciprocal_blocks(q, r, x, nx, m, nm, bignum::detail::div_blocks::by_integer_transform);
}

// div_big_reciprocal_blocks with the blocks' products by transforms in
// doubles made once.
inline void div_by_fp_transform_blocks(bignum::word_t *q, bignum::word_t *r, const bignum::word_t *x,
                                       std::size_t nx, const bignum::word_t *m, std::size_t nm)
{
    bignum::detail::div_big_reciprocal_blocks(q, r, x, nx, m, nm, bignum::detail::div_blocks::by_double_transform);
}

// Each route's quotient and remainder of x by m: div_big and
// div_big_in_place, div_big_schoolbook, and where m has two words or more
// div_big_divide_conquer, div_big_reciprocal and its blocks by mul_big and (where the processor has them) by
// transforms in doubles, and where it has four or more (and the transforms
// reach) by integer transforms.
inline bool division_routes_agree(const big_words &x, const big_words &m)
{
    const std::size_t nm = m.size();
    return division_agrees(bignum::detail::div_big_schoolbook, x, m) && division_agrees(bignum::div_big, x, m) &&
           in_place_division_agrees(x, m) &&
           (nm < 2 || (division_agrees(bignum::detail::div_big_divide_conquer, x, m) &&
                       division_agrees(bignum::detail::div_big_reciprocal, x, m) &&
                       division_agrees(div_by_plain_blocks, x, m))) &&
           (nm < 2 || !bignum::detail::vector_unit() || bignum::detail::fp_ntt_length(nm, nm) == 0 ||
            division_agrees(div_by_fp_transform_blocks, x, m)) &&
           (nm < 4 || 2 * std::bit_ceil(nm + 1) > bignum::detail::ntt_max_length ||
            division_agrees(div_by_transform_blocks, x, m));
}

// f's reciprocal of t (t's top bit set): floor(beta^(2h) / t) or one less.
inline bool reciprocal_agrees(recip_fn f, const big_words &t)
{
    const std::size_t h = t.size();
    guarded_words v = make_guarded(h + 1);
    f(region(v), t.data(), h);
    const mpz_class shortfall = beta_power(2 * h) / to_mpz(t) - to_mpz(v);
    return (shortfall == 0 || shortfall == 1) && guards_intact(v);
}

// big_from_digits of the digit text s, or big_from_digits_cut at
// base_words when that is not 0: its value, and the word count it returns,
// without top zeros.
inline bool digits_agree(const std::string &s, std::size_t base_words = 0)
{
    std::vector<unsigned char> digits(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        digits[i] = static_cast<unsigned char>(s[i] - '0');
    guarded_words d = make_guarded(bignum::big_words_for_digits(s.size()));
    const std::size_t n =
        base_words == 0 ? bignum::big_from_digits(region(d), digits.data(), digits.size())
                        : bignum::detail::big_from_digits_cut(region(d), digits.data(), digits.size(), base_words);
    const mpz_class want = s.empty() ? mpz_class(0) : mpz_class(s, 10);
    return n <= region_size(d) && to_mpz(d, n) == want && n == word_count(want) && guards_intact(d);
}

// pow5_big of e: 5^e, and the word count it returns, without top zeros.
inline bool pow5_agrees(std::uint64_t e)
{
    guarded_words p = make_guarded(bignum::big_words_for_pow5(e));
    const std::size_t n = bignum::pow5_big(region(p), e);
    mpz_class want;
    mpz_ui_pow_ui(want.get_mpz_t(), 5, e);
    return n <= region_size(p) && to_mpz(p, n) == want && n == word_count(want) && guards_intact(p);
}

#endif
