#include "bignum/detail/ntt.h"

#include "bignum/detail/grown_table.h"
#include "bignum/detail/prime_proof.h"
#include "bignum/ops.h"
#include "bignum/detail/params.h"
#include "bignum/detail/route_log.h"

#include <bit>
#include <cassert>
#include <cstdint>

namespace bignum::inline BIGNUM_WIDTH::detail {

namespace {

// A prime c*2^k + 1 with a primitive root g. Each lies in (2^w/6, 2^w/4):
// below 2^w/4 so that the lazy butterflies' values below 4p fit a word,
// above 2^w/6 so that one subtraction of 2p brings any word below 4p.
// Proved below, at compile time.
struct prime_info {
    std::uint64_t p;
    std::uint64_t g;
    int k;
};
constexpr prime_info primes_64[3] = {
    {4179340454199820289u, 3, 57},  // 29 * 2^57 + 1
    {3188548536178311169u, 7, 54},  // 177 * 2^54 + 1
    {4512606826625236993u, 7, 53},  // 501 * 2^53 + 1
};
constexpr prime_info primes_32[3] = {
    {754974721u, 11, 24},  // 45 * 2^24 + 1
    {998244353u, 3, 23},   // 119 * 2^23 + 1
    {897581057u, 3, 23},   // 107 * 2^23 + 1
};
constexpr const prime_info (&primes)[3] = word_bits == 64 ? primes_64 : primes_32;

// The proof of a set: three distinct primes, each p = c*2^k + 1 with g a
// primitive root, so that g^((p - 1) / 2^j) is a root of unity of order
// exactly 2^j for every j <= k.
constexpr bool primes_proved(const prime_info (&set)[3])
{
    for (const prime_info &pi : set)
        if (!is_prime(pi.p) || !is_primitive_root(pi.g, pi.p) || (pi.p - 1) % (std::uint64_t{1} << pi.k) != 0)
            return false;
    return set[0].p != set[1].p && set[0].p != set[2].p && set[1].p != set[2].p;
}
static_assert(primes_proved(primes_64) && primes_proved(primes_32));

constexpr word_t max_word = static_cast<word_t>(~word_t{0});

constexpr bool in_lazy_range(std::uint64_t p)
{
    return p < (std::uint64_t{max_word} >> 2) && p > std::uint64_t{max_word} / 6 + 1;
}
static_assert(in_lazy_range(primes[0].p) && in_lazy_range(primes[1].p) && in_lazy_range(primes[2].p));
static_assert((std::size_t{1} << primes[0].k) >= ntt_max_length &&
              (std::size_t{1} << primes[1].k) >= ntt_max_length &&
              (std::size_t{1} << primes[2].k) >= ntt_max_length);

// A coefficient of a product of length n <= ntt_max_length is a sum of
// fewer than n products of two words, below n * 2^(2w); the three primes'
// product must exceed that to recover it. 2^w * floor(p0*p1 / 2^w) * p2 is
// at most that product, so it is enough that floor(p0*p1 / 2^w) * p2
// reaches 2^w * ntt_max_length.
constexpr bool crt_bound_holds()
{
    const dword_t p01_high =
        (dword_t{static_cast<word_t>(primes[0].p)} * static_cast<word_t>(primes[1].p)) >> word_bits;
    return p01_high * static_cast<word_t>(primes[2].p) >= (dword_t{1} << word_bits) * ntt_max_length;
}
static_assert(crt_bound_holds());

// Montgomery arithmetic modulo p with R = 2^w.
struct modulus {
    word_t p;
    word_t pinv;  // p^-1 mod 2^w
    word_t r2;    // R^2 mod p
};

constexpr modulus make_modulus(word_t p)
{
    word_t x = p;  // right to 3 bits for odd p; each step doubles that
    for (int i = 0; i < 6; ++i)
        x = static_cast<word_t>(x * static_cast<word_t>(2 - p * x));
    const dword_t r = (dword_t{1} << word_bits) % p;
    return {p, x, static_cast<word_t>(r * r % p)};
}

// x * y / R mod p, in (0, 2p), for x * y < p * 2^w. t - q*p is a multiple
// of 2^w whose low words cancel, so its high word is the exact difference
// of the two high words, each below p.
inline word_t mont_mul(word_t x, word_t y, modulus m)
{
    const dword_t t = dword_t{x} * y;
    const word_t q = static_cast<word_t>(static_cast<word_t>(t) * m.pinv);
    const word_t h = static_cast<word_t>((dword_t{q} * m.p) >> word_bits);
    return static_cast<word_t>(static_cast<word_t>(t >> word_bits) - h + m.p);
}

// x mod p for x < 2p.
inline word_t reduce_once(word_t x, word_t p)
{
    return x >= p ? static_cast<word_t>(x - p) : x;
}

// x - 2p when x >= 2p: below 2p for x below 4p, below 4p for any word (as
// 2^w < 6p).
inline word_t reduce_once_2p(word_t x, word_t p)
{
    const word_t p2 = static_cast<word_t>(2 * p);
    return x >= p2 ? static_cast<word_t>(x - p2) : x;
}

// x * y / R mod p in [0, p), for x, y < p.
inline word_t mont_mul_reduced(word_t x, word_t y, modulus m)
{
    return reduce_once(mont_mul(x, y, m), m.p);
}

inline word_t to_mont(word_t x, modulus m)
{
    return mont_mul_reduced(static_cast<word_t>(x % m.p), m.r2, m);
}

// base^e in Montgomery form, base in Montgomery form below p.
word_t mont_pow(word_t base, std::uint64_t e, modulus m)
{
    return pow_by(base, e, to_mont(1, m), [m](word_t x, word_t y) { return mont_mul_reduced(x, y, m); });
}

word_t mont_inverse(word_t x, modulus m)
{
    return mont_pow(x, m.p - 2u, m);
}

// The split x^len - r = (x^(len/2) - c)(x^(len/2) + c), c^2 = r, of the block
// x[0, len): a = lo + x^(len/2) hi becomes (lo + c hi, lo - c hi). Values
// below 4p stay below 4p: lo is first brought below 2p and c*hi is in (0, 2p).
void forward_block(word_t *x, std::size_t half, word_t c, modulus m)
{
    const word_t p2 = static_cast<word_t>(2 * m.p);
    for (std::size_t j = 0; j < half; ++j) {
        const word_t u = reduce_once_2p(x[j], m.p);
        const word_t t = mont_mul(x[j + half], c, m);
        x[j] = static_cast<word_t>(u + t);
        x[j + half] = static_cast<word_t>(u - t + p2);
    }
}

// The inverse of forward_block times 2: (u, v) becomes (u + v, (u - v) / c).
// Values below 2p stay below 2p.
void inverse_block(word_t *x, std::size_t half, word_t cinv, modulus m)
{
    const word_t p2 = static_cast<word_t>(2 * m.p);
    for (std::size_t j = 0; j < half; ++j) {
        const word_t u = x[j], v = x[j + half];
        x[j] = reduce_once_2p(static_cast<word_t>(u + v), m.p);
        x[j + half] = mont_mul(static_cast<word_t>(u - v + p2), cinv, m);
    }
}

// roots[i] = w_n^bitrev(i) over log2(n/2) bits, w_n = g^((p - 1) / n) in
// Montgomery form, for i < n/2, is the same for every n > 2i (w_2n^2 = w_n,
// and bitrev over one bit more doubles it): one table per prime, grown to
// the longest transform yet (grown_table.h), serves every length.
// dst[i] = roots[size + i] = roots[i] w_(4 size) for i < count from src[i]
// = roots[i], as bitrev(i + size) = bitrev(i) + n / (4 size).
void extend_roots(unsigned char *dst, const unsigned char *src, std::size_t count, std::size_t size,
                  const void *context)
{
    const prime_info &pi = *static_cast<const prime_info *>(context);
    const modulus m = make_modulus(static_cast<word_t>(pi.p));
    const word_t step = mont_pow(to_mont(static_cast<word_t>(pi.g), m), (pi.p - 1) / (4 * std::uint64_t{size}), m);
    auto *d = reinterpret_cast<word_t *>(dst);
    const auto *from = reinterpret_cast<const word_t *>(src);
    for (std::size_t i = 0; i < count; ++i)
        d[i] = mont_mul_reduced(from[i], step, m);
}

// roots[0, count) from roots[0] = 1, doubling.
void start_roots(unsigned char *dst, std::size_t count, const void *context)
{
    const prime_info &pi = *static_cast<const prime_info *>(context);
    *reinterpret_cast<word_t *>(dst) = to_mont(1, make_modulus(static_cast<word_t>(pi.p)));
    for (std::size_t size = 1; size < count; size *= 2)
        extend_roots(dst + size * sizeof(word_t), dst, size, size, context);
}

constexpr table_fill root_fill = {start_roots, extend_roots};

// The tables of roots, one per prime; the first segment serves transforms
// up to 2^11.
grown_table root_tables[3];
constexpr int root_first_log = 10;

// The roots of length n (a power of two) for prime pi.
table_view roots_for(std::size_t n, const prime_info &pi)
{
    return grown_view(&root_tables[&pi - primes], n / 2, sizeof(word_t), root_first_log, root_fill, &pi);
}

inline word_t root_at(const table_view &roots, std::size_t i)
{
    return *table_entry<word_t>(roots, i);
}

// Block i of every level splits with the constant roots[i] = w^bitrev(i)
// (w a primitive root of order n, bitrev over log2(n/2) bits): the children
// of block i are blocks 2i and 2i + 1 with constants w^(bitrev(i)/2) and
// that times w^(n/4), whose squares are roots[i] and -roots[i]. The output
// is the evaluation at the n roots in that order.
void forward(word_t *x, std::size_t len, std::size_t block, const table_view &roots, modulus m)
{
    if (len > params_now().ntt_cache_block) {
        forward_block(x, len / 2, root_at(roots, block), m);
        forward(x, len / 2, 2 * block, roots, m);
        forward(x + len / 2, len / 2, 2 * block + 1, roots, m);
        return;
    }
    for (std::size_t half = len / 2, count = 1; half >= 1; half /= 2, count *= 2)
        for (std::size_t s = 0; s < count; ++s)
            forward_block(x + 2 * half * s, half, root_at(roots, block * count + s), m);
}

// roots[i]^-1, from the same table: for t = bit_floor(i), i and 3t - 1 - i
// share bit t and complement each other below it, so their reversals over
// log2(n/2) bits add up to n/2; and w^(n/2) = -1, so the inverse is
// -roots[3t - 1 - i].
word_t inverse_root(const table_view &roots, std::size_t i, word_t p)
{
    if (i == 0)
        return root_at(roots, 0);
    const std::size_t t = std::bit_floor(i);
    return static_cast<word_t>(p - root_at(roots, 3 * t - 1 - i));
}

// The inverse of forward, times len.
void inverse(word_t *x, std::size_t len, std::size_t block, const table_view &roots, modulus m)
{
    if (len > params_now().ntt_cache_block) {
        inverse(x, len / 2, 2 * block, roots, m);
        inverse(x + len / 2, len / 2, 2 * block + 1, roots, m);
        inverse_block(x, len / 2, inverse_root(roots, block, m.p), m);
        return;
    }
    for (std::size_t half = 1, count = len / 2; half < len; half *= 2, count /= 2)
        for (std::size_t s = 0; s < count; ++s)
            inverse_block(x + 2 * half * s, half, inverse_root(roots, block * count + s, m.p), m);
}

// n^-1 * R^2: one more Montgomery product by it leaves x*y/n.
word_t inverse_scale(std::size_t n, modulus m)
{
    return mont_mul_reduced(mont_inverse(to_mont(static_cast<word_t>(n % m.p), m), m), m.r2, m);
}

// x[0, n) = a mod p below 4p, then zeros; times s / R, in (0, 2p), for s
// != 0 below p (a word below 4p times s is below 4p^2 < p*2^w, as mont_mul
// needs).
void load(word_t *x, std::size_t n, const word_t *a, std::size_t na, word_t s, modulus m)
{
    for (std::size_t i = 0; i < na; ++i) {
        const word_t v = reduce_once_2p(a[i], m.p);
        x[i] = s != 0 ? mont_mul(v, s, m) : v;
    }
    for (std::size_t i = na; i < n; ++i)
        x[i] = 0;
}

// One prime's transforms at length n, a power of two: its modulus and the
// roots forward and inverse take (n/2 words of its table). Every
// product takes the same steps with it: the second factor transformed and
// scaled (scaled_transform), then the first transformed, multiplied
// pointwise and transformed back (cyclic_product). A fixed operand
// (ntt_fixed) is the first step made once for many products; a square
// skips it and scales its one factor on the way.
struct prime_transform {
    modulus m;
    std::size_t n;
    table_view roots;
};

prime_transform make_transform(std::size_t n, const prime_info &pi)
{
    return {make_modulus(static_cast<word_t>(pi.p)), n, roots_for(n, pi)};
}

// y[0, n) = the transform of b[0, nb) times n^-1 * R, each below 2p, for
// nb <= n: b's words are scaled as they are loaded, and the transform is
// linear.
void scaled_transform(word_t *y, const word_t *b, std::size_t nb, const prime_transform &t)
{
    assert(nb <= t.n);
    load(y, t.n, b, nb, inverse_scale(t.n, t.m), t.m);
    forward(y, t.n, 0, t.roots, t.m);
    for (std::size_t i = 0; i < t.n; ++i)
        y[i] = reduce_once_2p(y[i], t.m.p);
}

// x[0, n) = (a * b mod (X^n - 1)) mod p, each below p, for na <= n and y
// from scaled_transform of b; a * a when y is null.
void cyclic_product(word_t *x, const word_t *a, std::size_t na, const word_t *y, const prime_transform &t)
{
    assert(na <= t.n);
    load(x, t.n, a, na, 0, t.m);
    forward(x, t.n, 0, t.roots, t.m);
    // forward leaves values below 4p; one brought below 2p times a factor
    // below 2p is below 4p^2 < p*2^w, as mont_mul needs, and x*y/n comes out
    const word_t scale = y != nullptr ? 0 : inverse_scale(t.n, t.m);
    for (std::size_t i = 0; i < t.n; ++i) {
        const word_t u = reduce_once_2p(x[i], t.m.p);
        x[i] = mont_mul(u, y != nullptr ? y[i] : mont_mul(u, scale, t.m), t.m);
    }
    inverse(x, t.n, 0, t.roots, t.m);
    for (std::size_t i = 0; i < t.n; ++i)
        x[i] = reduce_once(x[i], t.m.p);
}

std::size_t power_of_two_at_least(std::size_t len)
{
    std::size_t n = 2;
    while (n < len)
        n *= 2;
    return n;
}

// The cyclic length for the product of na by nb words, len = na + nb - 1
// coefficients. The next power of two n >= len may waste up to half; when
// len is just above n/2 (and each operand fits n/2), a cyclic product of
// length n/2 (whose low len - n/2 coefficients hold two coefficients each,
// summed) and a product of the low len - n/2 words that tells them apart
// cost less: n/2 + n' < n with n' the second's length.
std::size_t cyclic_length(std::size_t na, std::size_t nb)
{
    const std::size_t len = na + nb - 1;
    const std::size_t n = power_of_two_at_least(len);
    if (n >= 8 && na <= n / 2 && nb <= n / 2) {
        // n >= 8 is the least power of two >= len, so n/2 >= 4 is not: len > n/2
        assert(len > n / 2);
        const std::size_t wrapped = len - n / 2;
        if (power_of_two_at_least(2 * wrapped - 1) < n / 2)
            return n / 2;
    }
    return n;
}

// Words residues() needs at x for the product of na by nb words.
std::size_t residue_words(std::size_t na, std::size_t nb)
{
    const std::size_t n = cyclic_length(na, nb), len = na + nb - 1;
    return n > len ? n : len;
}

// x[0, na + nb - 1) = the coefficients of a * b mod p, each below p; x has
// residue_words(na, nb) words, fb (null for a square, a == b) is scratch of
// cyclic_length(na, nb) words for b's transform.
void residues(word_t *x, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, word_t *fb,
              const prime_info &pi)
{
    const std::size_t len = na + nb - 1;
    const std::size_t n = cyclic_length(na, nb);
    const prime_transform t = make_transform(n, pi);
    if (fb != nullptr)
        scaled_transform(fb, b, nb, t);
    cyclic_product(x, a, na, fb, t);
    if (n >= len)
        return;
    // x[i] = c_i + c_(n+i) for i < wrapped; c_i for i < wrapped takes only
    // the words below wrapped, so a product of those separates the two.
    // cyclic_length wraps only when na, nb <= n, so wrapped = na + nb - 1 - n
    // is below both, and the low product's 2 wrapped - 1 coefficients cover i.
    // Its transform of b, shorter than n, takes fb again.
    const std::size_t wrapped = len - n;
    assert(wrapped < na && wrapped < nb && cyclic_length(wrapped, wrapped) < n);
    word_t *low = alloc_big(residue_words(wrapped, wrapped));
    residues(low, a, wrapped, b, wrapped, fb, pi);
    const word_t p = static_cast<word_t>(pi.p);
    for (std::size_t i = 0; i < wrapped; ++i) {
        const word_t c = low[i];
        x[n + i] = x[i] >= c ? static_cast<word_t>(x[i] - c) : static_cast<word_t>(x[i] + p - c);
        x[i] = c;
    }
    free_big(low);
}

// r[0, len) = the low words of the integer whose coefficients have the
// residues res[k][0, len) modulo the three primes; returns the carry out of
// word len - 1. res[0] may be r: word i of each is read before r[i] is
// written.
dword_t recombine(word_t *r, word_t *const *res, std::size_t len)
{
    // Garner: x = r0 + v1*p0 + v2*p0*p1 with v1 < p1, v2 < p2.
    const modulus m1 = make_modulus(static_cast<word_t>(primes[1].p));
    const modulus m2 = make_modulus(static_cast<word_t>(primes[2].p));
    const word_t p0 = static_cast<word_t>(primes[0].p), p1 = m1.p, p2 = m2.p;
    const word_t inv_p0_mod_p1 = mont_inverse(to_mont(p0, m1), m1);  // p0^-1 * R
    const word_t inv_p01_mod_p2 = mont_inverse(mont_mul_reduced(to_mont(p0, m2), to_mont(p1, m2), m2), m2);
    const word_t inv_p1_mod_p2 = mont_inverse(to_mont(p1, m2), m2);
    const dword_t p01 = dword_t{p0} * p1;
    const word_t p01_lo = static_cast<word_t>(p01), p01_hi = static_cast<word_t>(p01 >> word_bits);
    word_t c0 = 0, c1 = 0;  // the carry into word i, below 2^(2w)
    for (std::size_t i = 0; i < len; ++i) {
        const word_t r0 = res[0][i], r1 = res[1][i], r2 = res[2][i];
        // r0 < 2^w/4 < 2*p1, 2*p2: the sums stay below 4p, as mont_mul needs
        const word_t v1 = mont_mul_reduced(static_cast<word_t>(r1 + 2 * p1 - r0), inv_p0_mod_p1, m1);
        const word_t x = mont_mul(static_cast<word_t>(r2 + 2 * p2 - r0), inv_p01_mod_p2, m2);
        const word_t y = mont_mul(v1, inv_p1_mod_p2, m2);
        // x + 2 p2 - y below 4 p2
        const word_t v2 = reduce_once(reduce_once_2p(static_cast<word_t>(x + 2 * p2 - y), p2), p2);
        const dword_t t0 = dword_t{v1} * p0 + r0;
        const dword_t lo = dword_t{v2} * p01_lo, hi = dword_t{v2} * p01_hi;
        const dword_t acc0 = dword_t{static_cast<word_t>(t0)} + static_cast<word_t>(lo) + c0;
        const dword_t acc1 = dword_t{static_cast<word_t>(t0 >> word_bits)} +
                             static_cast<word_t>(lo >> word_bits) + static_cast<word_t>(hi) + c1 +
                             static_cast<word_t>(acc0 >> word_bits);
        const dword_t acc2 =
            dword_t{static_cast<word_t>(hi >> word_bits)} + static_cast<word_t>(acc1 >> word_bits);
        r[i] = static_cast<word_t>(acc0);
        c0 = static_cast<word_t>(acc1);
        c1 = static_cast<word_t>(acc2);
        assert_no_carry(static_cast<word_t>(acc2 >> word_bits));
    }
    return (dword_t{c1} << word_bits) | c0;
}

}  // namespace

bool ntt_fits(std::size_t na, std::size_t nb)
{
    assert(na >= 1 && nb >= 1);
    return na <= ntt_max_length && nb <= ntt_max_length - na + 1;
}

void ntt_mul(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    assert(na >= 1 && nb >= 1 && ntt_fits(na, nb));
    route_taken(route::ntt);
    const bool square = a == b && na == nb;
    const std::size_t len = na + nb - 1;  // coefficients of the product
    // The first prime's residues may take r itself: the recombination reads
    // word i of each before it writes r[i].
    const std::size_t words = residue_words(na, nb);
    const bool first_in_r = words <= na + nb;
    // b's transform, one prime after another, in one scratch
    word_t *fb = square ? nullptr : alloc_big(cyclic_length(na, nb));
    word_t *res[3];
    for (int k = 0; k < 3; ++k) {
        res[k] = k == 0 && first_in_r ? r : alloc_big(words);
        residues(res[k], a, na, b, nb, fb, primes[k]);
    }
    free_big(fb);

    const dword_t carry = recombine(r, res, len);
    r[len] = static_cast<word_t>(carry);
    assert_no_carry(static_cast<word_t>(carry >> word_bits));
    for (int k = first_in_r ? 1 : 0; k < 3; ++k)
        free_big(res[k]);
}

std::size_t ntt_root_bytes()
{
    return grown_bytes(&root_tables[0]) + grown_bytes(&root_tables[1]) + grown_bytes(&root_tables[2]);
}

std::size_t ntt_fixed_words(std::size_t n)
{
    return 3 * n;
}

void ntt_fixed_init(ntt_fixed *f, word_t *data, const word_t *b, std::size_t nb, std::size_t n)
{
    assert(n >= 2 && std::has_single_bit(n) && n <= ntt_max_length && nb >= 1 && nb <= n);
    *f = {n, data};
    for (int k = 0; k < 3; ++k)
        scaled_transform(data + static_cast<std::size_t>(k) * n, b, nb, make_transform(n, primes[k]));
}

void ntt_mul_fixed(word_t *r, const word_t *a, std::size_t na, const ntt_fixed *f)
{
    const std::size_t n = f->n;
    assert(na >= 1 && na <= n);
    route_taken(route::ntt_fixed);
    // The first prime's residues in r, as in ntt_mul.
    word_t *res[3] = {r, alloc_big(n), alloc_big(n)};
    for (int k = 0; k < 3; ++k)
        cyclic_product(res[k], a, na, f->data + static_cast<std::size_t>(k) * n, make_transform(n, primes[k]));
    // The cyclic coefficients are those of the product modulo X^n - 1, so
    // at X = beta the value is the product modulo beta^n - 1: the carry out
    // of the top word goes back in at the bottom. It is below beta^2, so
    // after it the words hold at most beta^n - 1 + beta^2 - beta^n: one more
    // end-around unit cannot carry again.
    const dword_t carry = recombine(r, res, n);
    const word_t c[2] = {static_cast<word_t>(carry), static_cast<word_t>(carry >> word_bits)};
    assert_no_carry(add_word_big(r, r, n, add_big(r, r, n, c, 2)));
    free_big(res[2]);
    free_big(res[1]);
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail
