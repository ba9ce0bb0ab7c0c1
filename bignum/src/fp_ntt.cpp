#include "bignum/detail/fp_ntt.h"

#include "bignum/detail/prime_proof.h"
#include "bignum/detail/dispatch.h"
#include "bignum/detail/grown_table.h"
#include "bignum/detail/param_tables.h"
#include "bignum/detail/params.h"
#include "bignum/detail/route_log.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__)
// The functions that use the vector unit; everything else is built for the
// baseline processor, and vector_unit() (dispatch.h) tells whether these may run.
#define BIGNUM_AVX2 __attribute__((target("avx2,fma")))
#endif

namespace bignum::inline BIGNUM_WIDTH::detail {

namespace {

// The primes c * 2^36 + 1 with 3 | c: roots of unity of every order 2^k up
// to 2^36, and cube roots, for rows of 2^k and three rows of 2^k. Below
// 2^50 - 2^21, which the bounds of mul_by need, and above 2^49, so that a
// coefficient of at most 49 bits is already a residue for both.
struct fp_prime {
    std::uint64_t p;
    std::uint64_t non_residue;  // a^((p-1)/2) = -1 mod p
    std::uint64_t cube_base;    // b^((p-1)/3) != 1 mod p
};
constexpr int two_adicity = 36;
constexpr fp_prime primes[2] = {
    {1125625028935681u, 11, 5},  // 16380 * 2^36 + 1
    {1122532652482561u, 7, 3},   // 16335 * 2^36 + 1
};
constexpr int max_coefficient_bits = 49;

// Proth's theorem: p = c * 2^k + 1 with c < 2^k is prime when some a has
// a^((p-1)/2) = -1 mod p. That a also makes a^((p-1)/2^j) a root of unity of
// order exactly 2^j (its 2^(j-1)-th power is -1), and b^((p-1)/3) != 1 is a
// cube root of unity other than 1.
constexpr bool proved(const fp_prime &q)
{
    const std::uint64_t c = (q.p - 1) >> two_adicity;
    return (c << two_adicity) + 1 == q.p && c < (std::uint64_t{1} << two_adicity) && c % 3 == 0 &&
           pow_mod(q.non_residue, (q.p - 1) / 2, q.p) == q.p - 1 &&
           pow_mod(q.cube_base, (q.p - 1) / 3, q.p) != 1;
}
static_assert(proved(primes[0]) && proved(primes[1]) && primes[0].p != primes[1].p);
static_assert(primes[0].p < (std::uint64_t{1} << 50) - (std::uint64_t{1} << 21) &&
              primes[1].p < (std::uint64_t{1} << 50) - (std::uint64_t{1} << 21));
static_assert(primes[0].p > (std::uint64_t{1} << max_coefficient_bits) &&
              primes[1].p > (std::uint64_t{1} << max_coefficient_bits));
// The longest row, one of 2^k, has roots of its order.
static_assert(std::bit_floor(fp_ntt_max_length) <= (std::size_t{1} << two_adicity));

// A product coefficient is a sum of at most count products of two
// coefficients of b bits; the residues modulo p0 * p1 recover it when that
// sum stays below p0 * p1.
constexpr bool crt_recovers(std::uint64_t count, int b)
{
    const uint128_t top = (uint128_t{1} << b) - 1, p01 = uint128_t{primes[0].p} * primes[1].p;
    return top * top <= (p01 - 1) / count;
}
// Two primes rather than three: even at the longest transform, whose
// coefficients take at most half its length from the shorter operand, the
// coefficients keep 33 bits, and 2 primes / 33 bits < 3 primes / 49 bits
// (three primes with coefficients that are still residues) per bit.
static_assert(crt_recovers(fp_ntt_max_length / 2 + 1, 33) && 2 * max_coefficient_bits < 3 * 33);

constexpr std::size_t coefficients(std::size_t words, int b)
{
    const std::uint64_t bits = std::uint64_t{words} * word_bits;
    return static_cast<std::size_t>((bits + static_cast<unsigned>(b) - 1) / static_cast<unsigned>(b));
}

// The most bits per coefficient whose product coefficients the primes
// recover: the fewest coefficients and so the shortest transform.
int coefficient_bits(std::size_t na, std::size_t nb)
{
    const std::size_t shorter = na < nb ? na : nb;
    int b = max_coefficient_bits;
    while (!crt_recovers(coefficients(shorter, b), b))
        --b;
    return b;
}

// The least 2^k or 3 * 2^k, k >= 4, from len on; 0 past fp_ntt_max_length.
std::size_t transform_length(std::size_t len)
{
    for (std::size_t m = 16; m <= fp_ntt_max_length; m *= 2) {
        if (len <= m)
            return m;
        if (len <= 3 * (m / 2) && m >= 32)
            return 3 * (m / 2);
    }
    return 0;
}

// The layout of one product: n = rows * m residues, rows of m = 2^k; the
// coefficient i lives in row i mod rows at column i mod m (for three rows
// the cyclic convolution of length 3m is, by the Chinese remainder theorem on
// the exponents, one of length 3 down the columns times one of length m
// along the rows, without twiddle factors).
struct shape {
    int bits;
    std::size_t ca, cb, len, n, rows, m;
};

shape shape_of(std::size_t na, std::size_t nb)
{
    shape s;
    s.bits = coefficient_bits(na, nb);
    s.ca = coefficients(na, s.bits);
    s.cb = coefficients(nb, s.bits);
    s.len = s.ca + s.cb - 1;
    s.n = transform_length(s.len);
    s.rows = s.n % 3 == 0 ? 3 : 1;
    s.m = s.n / s.rows;
    return s;
}

// The doubles of one product: two sets of residues (one per prime) and
// the other operand's; the 4 more align them to 32 bytes.
std::size_t scratch_doubles(const shape &s)
{
    return 3 * s.n + 4;
}

// A block of at most fp_ntt_cache_block residues runs all its levels at
// once; a block has at least 16.
static_assert(every_table([](const params &p) { return p.fp_ntt_cache_block >= 16; }));

// The tables of roots, one per prime, made as the rows grow; the first
// segment serves rows up to 2^12, and the last levels of every cache block,
// each from the groups of one segment (see last_pass).
grown_table root_tables[2];
constexpr int root_first_log = 8;
static_assert(every_table([](const params &p) {
    return p.fp_ntt_cache_block <= (std::size_t{16} << root_first_log);
}));

// From here to the products' entry points, only processors with the vector
// unit take the code; elsewhere vector_unit() is false.
#if defined(__x86_64__)

// x mod p as the reduced double of its class, and its quotient fl(c / p).
struct constant {
    double c, cq;
};

constexpr constant constant_of(std::uint64_t x, std::uint64_t p)
{
    x %= p;
    const auto v =
        static_cast<double>(x > p / 2 ? -static_cast<std::int64_t>(p - x) : static_cast<std::int64_t>(x));
    return {v, v / static_cast<double>(p)};
}

// What the transforms take from one prime: root[k] of order 2^k,
// inverse_length[0][k] = 1 / 2^k and inverse_length[1][k] = 1 / (3 * 2^k),
// and a cube root of unity other than 1.
struct prime_constants {
    constant root[two_adicity + 1];
    constant inverse_length[2][two_adicity + 1];
    constant cube;
};

constexpr prime_constants constants_of(const fp_prime &q)
{
    prime_constants t{};
    std::uint64_t r = pow_mod(q.non_residue, (q.p - 1) >> two_adicity, q.p);
    for (int k = two_adicity; k >= 0; --k, r = mul_mod(r, r, q.p))
        t.root[k] = constant_of(r, q.p);
    const std::uint64_t half = (q.p + 1) / 2, third = pow_mod(3, q.p - 2, q.p);
    std::uint64_t inv = 1;
    for (int k = 0; k <= two_adicity; ++k, inv = mul_mod(inv, half, q.p)) {
        t.inverse_length[0][k] = constant_of(inv, q.p);
        t.inverse_length[1][k] = constant_of(mul_mod(inv, third, q.p), q.p);
    }
    t.cube = constant_of(pow_mod(q.cube_base, (q.p - 1) / 3, q.p), q.p);
    return t;
}

constexpr prime_constants prime_tables[2] = {constants_of(primes[0]), constants_of(primes[1])};
// p0^-1 mod p1, for the recombination.
constexpr constant crt_inverse =
    constant_of(pow_mod(primes[0].p % primes[1].p, primes[1].p - 2, primes[1].p), primes[1].p);

// ---- Bits to coefficients and back, for either word width.
//
// A big natural's bytes are the same in words of either width (little
// endian), so coefficients are cut from and written to its bytes through
// windows of 8: b + 7 <= 56 bits fit one.
static_assert(std::endian::native == std::endian::little);

// The window of bytes from at < nbytes, zeros past nbytes.
std::uint64_t read_window(const unsigned char *bytes, std::size_t nbytes, std::size_t at)
{
    assert(at < nbytes);
    std::uint64_t v = 0;
    if (at + 8 <= nbytes)
        std::memcpy(&v, bytes + at, 8);
    else
        std::memcpy(&v, bytes + at, nbytes - at);
    return v;
}

// Writes the bytes of v from byte at, those before nbytes; the others must
// be zero.
void write_tail(unsigned char *bytes, std::size_t nbytes, std::size_t at, std::uint64_t v)
{
    const std::size_t room = at < nbytes ? nbytes - at : 0;
    if (room >= 8) {
        std::memcpy(bytes + at, &v, 8);
        return;
    }
    std::memcpy(bytes + at, &v, room);
    assert(room == 0 || (v >> (8 * room)) == 0);
    assert(room != 0 || v == 0);
}

// The place of coefficient i: row i mod rows, column i mod m.
struct place {
    std::size_t row, col;
};

inline void advance(place &p, const shape &s)
{
    p.col = p.col + 1 == s.m ? 0 : p.col + 1;
    p.row = p.row + 1 == s.rows ? 0 : p.row + 1;
}

// x = the coefficients of a[0, na), count of them of b bits, in the layout
// of s, zeros after them.
void load(double *x, const shape &s, const word_t *a, std::size_t na, std::size_t count)
{
    std::memset(x, 0, s.n * sizeof(double));
    const auto *bytes = reinterpret_cast<const unsigned char *>(a);
    const std::size_t nbytes = na * sizeof(word_t);
    const std::uint64_t mask = (std::uint64_t{1} << s.bits) - 1;
    assert(count == coefficients(na, s.bits));
    place at{0, 0};
    // coefficient i < count = ceil(na w / b) starts at bit i b < na w: its
    // window starts inside a
    for (std::size_t i = 0, bit = 0; i < count; ++i, bit += static_cast<std::size_t>(s.bits)) {
        const std::uint64_t v = (read_window(bytes, nbytes, bit / 8) >> (bit % 8)) & mask;
        x[at.row * s.m + at.col] = static_cast<double>(v);
        advance(at, s);
    }
}

// r[0, nr) = sum of c_i 2^(i b), i < s.len, c_i = x0[k] + p0 * x1[k] at
// the place k of coefficient i; the sum fits nr words.
void combine(word_t *r, std::size_t nr, const double *x0, const double *x1, const shape &s)
{
    auto *bytes = reinterpret_cast<unsigned char *>(r);
    const std::size_t nbytes = nr * sizeof(word_t);
    const std::uint64_t mask = (std::uint64_t{1} << s.bits) - 1;
    // acc = (the sum so far) >> (i b), below 2^101 as c_i < p0 p1 < 2^100;
    // out holds the held bits of the product not yet written, from byte at
    uint128_t acc = 0;
    std::uint64_t out = 0;
    int held = 0;
    std::size_t at = 0;
    place pl{0, 0};
    for (std::size_t i = 0; i < s.len; ++i) {
        const std::size_t k = pl.row * s.m + pl.col;
        const auto r0 = static_cast<std::uint64_t>(static_cast<std::int64_t>(x0[k]));
        const auto t = static_cast<std::uint64_t>(static_cast<std::int64_t>(x1[k]));
        acc += r0 + uint128_t{primes[0].p} * t;
        const std::uint64_t digit = static_cast<std::uint64_t>(acc) & mask;
        acc >>= s.bits;
        // held < 64 before; the digit's bits past 64 wait in the next word
        out |= digit << held;
        held += s.bits;
        if (held >= 64) {
            write_tail(bytes, nbytes, at, out);
            at += 8;
            held -= 64;
            out = digit >> (s.bits - held);
        }
        advance(pl, s);
    }
    for (; at < nbytes; at += 8, held = 0) {
        // the rest of the sum: held bits and acc, then zeros
        const uint128_t rest = (acc << held) | out;
        write_tail(bytes, nbytes, at, static_cast<std::uint64_t>(rest));
        acc = rest >> 64;
        out = 0;
    }
    assert(acc == 0);
}

// ---- Arithmetic modulo p in doubles, four lanes.
//
// Residues are integers held exactly in doubles, of either sign; u = 2^-53
// is the unit roundoff. A constant c comes with cq = fl(c / p), correctly
// rounded. "Reduced" means |x| <= p/2 + 4.

struct lanes_mod {
    __m256d p, pinv;  // p and fl(1/p)
};

BIGNUM_AVX2 inline __m256d round_even(__m256d x)
{
    return _mm256_round_pd(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

// x - p round(x / p), reduced, for |x| < 8p. fl(x pinv) is within
// 8 (2u + u^2) < 2^-48 of x/p, so q is within 1/2 + 2^-48 of it and
// |x - q p| < p/2 + 4 (p < 2^50); that integer is below 2^53, so the fused
// multiply-add gives it exactly.
BIGNUM_AVX2 inline __m256d reduce(__m256d x, const lanes_mod &m)
{
    return _mm256_fnmadd_pd(round_even(x * m.pinv), m.p, x);
}

// v c mod p in (-p, p), for |v| <= 4p and c reduced. h + l = v c exactly
// (l by the fused multiply-add). |v c / p| <= 2p + 16 and fl(v cq) is within
// (2p + 16)(2u + u^2) < 1/2 - 2^-31 of it (p < 2^50 - 2^21), so q is within
// 1 of v c / p and |v c - q p| < p. h - q p differs from that integer by
// |l| < 2^48, so it is an integer below 2^53 and exact, and so is the sum.
BIGNUM_AVX2 inline __m256d mul_by(__m256d v, __m256d c, __m256d cq, const lanes_mod &m)
{
    const __m256d h = v * c;
    const __m256d l = _mm256_fmsub_pd(v, c, h);
    const __m256d q = round_even(v * cq);
    return _mm256_fnmadd_pd(q, m.p, h) + l;
}

// x y mod p in (-p, p) in each lane, for x and y reduced: fl(fl(x y)
// pinv) is within (p/4 + 5)(3u + 4u^2) < 1/10 of x y / p, so |x y - q p| <
// 0.6 p; the rest as in mul_by.
BIGNUM_AVX2 inline __m256d mul_lanes(__m256d x, __m256d y, const lanes_mod &m)
{
    const __m256d h = x * y;
    const __m256d l = _mm256_fmsub_pd(x, y, h);
    const __m256d q = round_even(h * m.pinv);
    return _mm256_fnmadd_pd(q, m.p, h) + l;
}

// x mod p in [0, p), for |x| < 8p.
BIGNUM_AVX2 inline __m256d residue(__m256d x, const lanes_mod &m)
{
    const __m256d r = reduce(x, m);
    return r + _mm256_and_pd(_mm256_cmp_pd(r, _mm256_setzero_pd(), _CMP_LT_OQ), m.p);
}

BIGNUM_AVX2 inline lanes_mod lanes_of(std::uint64_t p)
{
    const double pd = static_cast<double>(p);
    return {_mm256_set1_pd(pd), _mm256_set1_pd(1.0 / pd)};
}

// ---- The tables of roots.

// The roots of the row transforms of every length m = 2^k, w_m of order m:
// roots[i] = w_m^bitrev(i) over k - 1 bits for i < m/2 is the constant of
// block i at every level (the children of block i are 2i and 2i + 1; see
// split4). As w_2m^2 = w_m and bitrev over k bits of such i is twice that
// over k - 1, roots[i] is the same for every m: one table per prime,
// grown to the longest row yet (grown_table.h), serves every length.
// It keeps only the quotients cq = fl(c / p) of the reduced roots c: c is
// round(cq p), as |cq p - c| <= |c| u / (1 - u) < 1/16 and fl adds at most
// 1/16. Groups of 8 roots, the even ones then the odd ones, so that the
// last levels load the roots of both halves (roots[2s], roots[2s + 1])
// four at a time.
constexpr std::size_t group_roots = 8;

struct alignas(64) root_group {
    double q[group_roots];
};

struct root_table {
    table_view groups;
};

const root_group &group_of(const root_table &t, std::size_t g)
{
    return *table_entry<root_group>(t.groups, g);
}

// The place of roots[i]'s quotient in its group.
constexpr std::size_t root_place(std::size_t i)
{
    return 4 * (i % 2) + (i % group_roots) / 2;
}

// The reduced roots whose quotients are q.
BIGNUM_AVX2 inline __m256d value_of(__m256d q, const lanes_mod &lm)
{
    return round_even(q * lm.p);
}

// dst = src times w_(4 size) = root[log2 size + 2], group by group (size
// in roots a multiple of 8, so roots i and size + i share their place).
BIGNUM_AVX2 void extend_root_groups(unsigned char *dst, const unsigned char *src, std::size_t count,
                                    std::size_t size, const void *context)
{
    const fp_prime &q = *static_cast<const fp_prime *>(context);
    const lanes_mod lm = lanes_of(q.p);
    const constant &step = prime_tables[&q - primes].root[std::countr_zero(size * group_roots) + 2];
    const __m256d c = _mm256_set1_pd(step.c), cq = _mm256_set1_pd(step.cq);
    auto *d = reinterpret_cast<double *>(dst);
    const auto *from = reinterpret_cast<const double *>(src);
    for (std::size_t i = 0; i < count * group_roots; i += 4) {
        const __m256d v = reduce(mul_by(value_of(_mm256_load_pd(from + i), lm), c, cq, lm), lm);
        _mm256_store_pd(d + i, _mm256_div_pd(v, lm.p));
    }
}

// The first count groups: roots[0, 8) one by one from roots[0] = 1 by
// roots[i + size] = roots[i] w_(4 size), then doubling.
BIGNUM_AVX2 void start_root_groups(unsigned char *dst, std::size_t count, const void *context)
{
    const fp_prime &q = *static_cast<const fp_prime *>(context);
    const prime_constants &pc = prime_tables[&q - primes];
    const lanes_mod lm = lanes_of(q.p);
    double first[group_roots] = {1.0};
    for (std::size_t size = 1; size < group_roots; size *= 2) {
        const constant &step = pc.root[std::countr_zero(size) + 2];
        for (std::size_t i = 0; i < size; ++i)
            first[size + i] = _mm256_cvtsd_f64(reduce(
                mul_by(_mm256_set1_pd(first[i]), _mm256_set1_pd(step.c), _mm256_set1_pd(step.cq), lm), lm));
    }
    auto *g = reinterpret_cast<root_group *>(dst);
    for (std::size_t i = 0; i < group_roots; ++i)
        g->q[root_place(i)] = first[i] / static_cast<double>(q.p);
    for (std::size_t size = 1; size < count; size *= 2)
        extend_root_groups(dst + size * sizeof(root_group), dst, size, size, context);
}

constexpr table_fill root_fill = {start_root_groups, extend_root_groups};

// ---- The row transforms.
//
// A row of length m holds a polynomial modulo X^m - 1. Block s of length
// 2h at some level holds it modulo X^(2h) - roots[s]^2, and splits into
// X^h - roots[s] and X^h + roots[s] (blocks 2s and 2s + 1 below): its halves
// (lo, hi) become (lo + c hi, lo - c hi), c = roots[s]. The leaves are the
// values at the m roots of unity, in an order of their own that products
// pointwise do not mind. The inverse is the transpose of the same steps
// (each split (lo, hi) -> (lo + hi, c (lo - hi)), from the leaves up) after
// the permutation pi of the leaves that takes each root to its inverse: the
// inverse of evaluation at all m roots is 1/m times the transpose of
// evaluation at their inverses.
//
// Bounds: the forward steps take values below 3p in magnitude and leave
// them below 3p; the inverse ones take and leave values below 2p.

struct split_roots {
    __m256d c, cq, c1, c1q, c2, c2q;  // block s, its halves 2s and 2s + 1
};

// Two levels of splits of a block of quarters (x0, x1, x2, x3): with x0
// reduced, a0, a2 are below p/2 + 4 + p and a1, a3 below 4p (as mul_by
// takes), the outputs below 5p/2 + 4 < 3p.
BIGNUM_AVX2 inline void split4(__m256d *x, const split_roots &w, const lanes_mod &m)
{
    const __m256d x0 = reduce(x[0], m);
    const __m256d t2 = mul_by(x[2], w.c, w.cq, m), t3 = mul_by(x[3], w.c, w.cq, m);
    const __m256d a0 = x0 + t2, a2 = x0 - t2, a1 = x[1] + t3, a3 = x[1] - t3;
    const __m256d u1 = mul_by(a1, w.c1, w.c1q, m), u3 = mul_by(a3, w.c2, w.c2q, m);
    x[0] = a0 + u1;
    x[1] = a0 - u1;
    x[2] = a2 + u3;
    x[3] = a2 - u3;
}

// The transpose of split4. Inputs below 2p: sums below 4p, reduced;
// differences below 4p; a0 - a2 below p + 8; outputs below 2p.
BIGNUM_AVX2 inline void merge4(__m256d *x, const split_roots &w, const lanes_mod &m)
{
    const __m256d a0 = reduce(x[0] + x[1], m), a1 = mul_by(x[0] - x[1], w.c1, w.c1q, m);
    const __m256d a2 = reduce(x[2] + x[3], m), a3 = mul_by(x[2] - x[3], w.c2, w.c2q, m);
    x[0] = a0 + a2;
    x[1] = a1 + a3;
    x[2] = mul_by(a0 - a2, w.c, w.cq, m);
    x[3] = mul_by(a1 - a3, w.c, w.cq, m);
}

// Four vectors as the rows of a 4 x 4 matrix, transposed.
BIGNUM_AVX2 inline void transpose4(__m256d *v)
{
    const __m256d t0 = _mm256_unpacklo_pd(v[0], v[1]), t1 = _mm256_unpackhi_pd(v[0], v[1]);
    const __m256d t2 = _mm256_unpacklo_pd(v[2], v[3]), t3 = _mm256_unpackhi_pd(v[2], v[3]);
    v[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
    v[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
    v[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
    v[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
}

// Both levels of splits of block s, x[0, 4q), q a multiple of 4 (or their
// transpose), the constants the same in every lane.
template <bool forward>
BIGNUM_AVX2 void quarters_pass(double *x, std::size_t q, std::size_t s, const root_table &t,
                               const lanes_mod &m)
{
    const root_group &g = group_of(t, s / 8), &h = group_of(t, s / 4);
    const __m256d q0 = _mm256_set1_pd(g.q[root_place(s)]), q1 = _mm256_set1_pd(h.q[root_place(2 * s)]),
                  q2 = _mm256_set1_pd(h.q[root_place(2 * s + 1)]);
    const split_roots w = {value_of(q0, m), q0, value_of(q1, m), q1, value_of(q2, m), q2};
    for (std::size_t j = 0; j < q; j += 4) {
        __m256d v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = _mm256_load_pd(x + static_cast<std::size_t>(k) * q + j);
        if constexpr (forward)
            split4(v, w, m);
        else
            merge4(v, w, m);
        for (int k = 0; k < 4; ++k)
            _mm256_store_pd(x + static_cast<std::size_t>(k) * q + j, v[k]);
    }
}

// The quotients of four roots of group g in order, its first four
// (roots[8g, 8g + 4)) or its last: the even and the odd ones interleaved.
BIGNUM_AVX2 inline __m256d in_order(const root_group &g, bool last)
{
    const __m256d even = _mm256_load_pd(g.q), odd = _mm256_load_pd(g.q + 4);
    const __m256d lo = _mm256_unpacklo_pd(even, odd), hi = _mm256_unpackhi_pd(even, odd);
    return last ? _mm256_permute2f128_pd(lo, hi, 0x31) : _mm256_permute2f128_pd(lo, hi, 0x20);
}

// The last two levels of x[0, len): blocks of 4 from index s0, four of them
// at a time, one per lane after a transpose. The forward leaves each group
// of 16 transposed (the leaf 4q + e at 4e + q) and the inverse starts from
// there.
template <bool forward>
BIGNUM_AVX2 void last_pass(double *x, std::size_t len, std::size_t s0, const root_table &t,
                           const lanes_mod &m)
{
    // The groups [s0/4, s0/4 + len/16) and [s0/8, s0/8 + len/32) (one if
    // len is 16) lie in one segment each: they are runs of at most
    // fp_ntt_cache_block/16 aligned to their length, and segments begin at
    // multiples of that.
    assert(len <= params_now().fp_ntt_cache_block);
    const root_group *eo = &group_of(t, s0 / 4), *n = &group_of(t, s0 / 8);
    for (std::size_t g = 0; g < len; g += 16) {
        const std::size_t s = s0 + g / 4;
        // roots[2s, 2s + 8) are group s/4, roots[s, s + 4) half of group s/8
        const __m256d nq = in_order(n[s / 8 - s0 / 8], s % 8 != 0), eq = _mm256_load_pd(eo[g / 16].q),
                      oq = _mm256_load_pd(eo[g / 16].q + 4);
        const split_roots w = {value_of(nq, m), nq, value_of(eq, m), eq, value_of(oq, m), oq};
        __m256d v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = _mm256_load_pd(x + g + 4 * static_cast<std::size_t>(k));
        if constexpr (forward) {
            transpose4(v);
            split4(v, w, m);
        } else {
            merge4(v, w, m);
            transpose4(v);
        }
        for (int k = 0; k < 4; ++k)
            _mm256_store_pd(x + g + 4 * static_cast<std::size_t>(k), v[k]);
    }
}

// All levels of block s, x[0, len), len a power of 4 from 16 on, level by
// level (it fits the cache).
template <bool forward>
BIGNUM_AVX2 void block_levels(double *x, std::size_t len, std::size_t s, const root_table &t,
                              const lanes_mod &m)
{
    if constexpr (forward) {
        for (std::size_t q = len / 4, count = 1; q >= 4; q /= 4, count *= 4)
            for (std::size_t b = 0; b < count; ++b)
                quarters_pass<true>(x + 4 * q * b, q, s * count + b, t, m);
        last_pass<true>(x, len, s * (len / 4), t, m);
    } else {
        last_pass<false>(x, len, s * (len / 4), t, m);
        for (std::size_t q = 4, count = len / 16; q < len; q *= 4, count /= 4)
            for (std::size_t b = 0; b < count; ++b)
                quarters_pass<false>(x + 4 * q * b, q, s * count + b, t, m);
    }
}

// The same depth first: a block past the cache takes its two top levels,
// then each quarter all of its own (depth log4(len / fp_ntt_cache_block)).
template <bool forward>
BIGNUM_AVX2 void block_transform(double *x, std::size_t len, std::size_t s, const root_table &t,
                                 const lanes_mod &m)
{
    if (len <= params_now().fp_ntt_cache_block) {
        block_levels<forward>(x, len, s, t, m);
        return;
    }
    const std::size_t q = len / 4;
    if constexpr (forward)
        quarters_pass<true>(x, q, s, t, m);
    for (std::size_t b = 0; b < 4; ++b)
        block_transform<forward>(x + b * q, q, 4 * s + b, t, m);
    if constexpr (!forward)
        quarters_pass<false>(x, q, s, t, m);
}

// The top split of a row whose levels are odd in number, c = roots[0] = 1:
// (lo, hi) -> (lo + hi, lo - hi), its own transpose; both reduced (sums
// below 6p).
BIGNUM_AVX2 void halves_pass(double *x, std::size_t h, const lanes_mod &m)
{
    for (std::size_t j = 0; j < h; j += 4) {
        const __m256d lo = _mm256_load_pd(x + j), hi = _mm256_load_pd(x + h + j);
        _mm256_store_pd(x + j, reduce(lo + hi, m));
        _mm256_store_pd(x + h + j, reduce(lo - hi, m));
    }
}

template <bool forward>
BIGNUM_AVX2 void row_transform(double *x, std::size_t len, const root_table &t, const lanes_mod &m)
{
    if (std::countr_zero(len) % 2 == 0) {
        block_transform<forward>(x, len, 0, t, m);
        return;
    }
    const std::size_t h = len / 2;
    if constexpr (!forward) {
        block_transform<false>(x, h, 0, t, m);
        block_transform<false>(x + h, h, 1, t, m);
    }
    halves_pass(x, h, m);
    if constexpr (forward) {
        block_transform<true>(x, h, 0, t, m);
        block_transform<true>(x + h, h, 1, t, m);
    }
}

// The 3-point transform down each column of three rows of m, (x0, x1, x2)
// -> (x0 + x1 + x2, x0 + w x1 + w^2 x2, x0 + w^2 x1 + w x2) by
// w^2 = -1 - w, w = cube; inverse stores the last two outputs exchanged,
// which makes it 3 times the inverse. Forward inputs below p give outputs
// below 3p; inverse inputs below 2p give outputs below 6p.
BIGNUM_AVX2 void columns3(double *x, std::size_t m, const constant &cube, bool inverse, const lanes_mod &lm)
{
    double *r1 = x + m, *r2 = x + 2 * m;
    double *o1 = inverse ? r2 : r1, *o2 = inverse ? r1 : r2;
    const __m256d c = _mm256_set1_pd(cube.c), cq = _mm256_set1_pd(cube.cq);
    for (std::size_t j = 0; j < m; j += 4) {
        const __m256d x0 = _mm256_load_pd(x + j), x1 = _mm256_load_pd(r1 + j), x2 = _mm256_load_pd(r2 + j);
        const __m256d t = mul_by(x1 - x2, c, cq, lm);
        _mm256_store_pd(x + j, x0 + x1 + x2);
        _mm256_store_pd(o1 + j, x0 - x2 + t);
        _mm256_store_pd(o2 + j, x0 - x1 - t);
    }
}

// x y / n mod p, below p, for transforms x and y (below 3p).
BIGNUM_AVX2 inline __m256d scaled_product(__m256d x, __m256d y, __m256d c, __m256d cq, const lanes_mod &m)
{
    return mul_by(mul_lanes(reduce(x, m), reduce(y, m), m), c, cq, m);
}

// The leaf i of a row (below 16) in the first group of 16, which the
// forward leaves transposed.
constexpr std::size_t first_group_place(std::size_t i)
{
    return 4 * (i % 4) + i / 4;
}

// x[pi(i)] = x[i] y[i] / n on a row of m leaves, pi as the inverse needs
// it: the roots' exponents are bit-reversed indices, so pi reverses each
// run [2^j, 2^(j+1)) of leaves; the transposed groups of 16 keep that from
// the second group on.
BIGNUM_AVX2 void pointwise_row(double *x, const double *y, std::size_t m, const constant &scale,
                               const lanes_mod &lm)
{
    const __m256d c = _mm256_set1_pd(scale.c), cq = _mm256_set1_pd(scale.cq);
    alignas(32) double first[16];
    for (std::size_t k = 0; k < 16; k += 4)
        _mm256_store_pd(first + k, scaled_product(_mm256_load_pd(x + k), _mm256_load_pd(y + k), c, cq, lm));
    for (std::size_t i = 0; i < 16; ++i) {
        const std::size_t pi = i < 2 ? i : 3 * std::bit_floor(i) - 1 - i;
        x[first_group_place(pi)] = first[first_group_place(i)];
    }
    for (std::size_t lo = 16; lo < m; lo *= 2)
        for (std::size_t i = lo, j = 3 * lo - 4 - i; i < j; i += 4, j -= 4) {
            const __m256d u = scaled_product(_mm256_load_pd(x + i), _mm256_load_pd(y + i), c, cq, lm);
            const __m256d v = scaled_product(_mm256_load_pd(x + j), _mm256_load_pd(y + j), c, cq, lm);
            _mm256_store_pd(x + i, _mm256_permute4x64_pd(v, 0x1b));
            _mm256_store_pd(x + j, _mm256_permute4x64_pd(u, 0x1b));
        }
}

// The constants of one prime for one shape.
struct prime_work {
    root_table roots;
    constant cube, scale;
};

BIGNUM_AVX2 void forward(double *x, const shape &s, const prime_work &w, const lanes_mod &lm)
{
    if (s.rows == 3)
        columns3(x, s.m, w.cube, false, lm);
    for (std::size_t r = 0; r < s.rows; ++r)
        row_transform<true>(x + r * s.m, s.m, w.roots, lm);
}

// x = the residues of the product of the operands whose transforms are x
// and y (y == x for a square), below 6p.
BIGNUM_AVX2 void product_of_transforms(double *x, const double *y, const shape &s, const prime_work &w,
                                       const lanes_mod &lm)
{
    for (std::size_t r = 0; r < s.rows; ++r) {
        pointwise_row(x + r * s.m, y + r * s.m, s.m, w.scale, lm);
        row_transform<false>(x + r * s.m, s.m, w.roots, lm);
    }
    if (s.rows == 3)
        columns3(x, s.m, w.cube, true, lm);
}

// The constants of prime q for shape s, its roots from its table.
prime_work work_of(const shape &s, const fp_prime &q)
{
    const std::size_t i = static_cast<std::size_t>(&q - primes);
    prime_work w;
    w.roots = {grown_view(&root_tables[i], s.m / (2 * group_roots), sizeof(root_group), root_first_log, root_fill,
                          &q)};
    w.cube = prime_tables[i].cube;
    w.scale = prime_tables[i].inverse_length[s.rows == 3 ? 1 : 0][std::countr_zero(s.m)];
    return w;
}

// x = the residues modulo q of the product's coefficients, from x holding
// a's coefficients; y (unused for a square) is scratch for b's.
BIGNUM_AVX2 void residues(double *x, double *y, const shape &s, const word_t *b, std::size_t nb, bool square,
                          const fp_prime &q)
{
    const lanes_mod lm = lanes_of(q.p);
    const prime_work w = work_of(s, q);
    forward(x, s, w, lm);
    if (!square) {
        load(y, s, b, nb, s.cb);
        forward(y, s, w, lm);
    }
    product_of_transforms(x, square ? x : y, s, w, lm);
}

// y = b's transform modulo q, for products by b.
BIGNUM_AVX2 void fixed_transform(double *y, const shape &s, const word_t *b, std::size_t nb, const fp_prime &q)
{
    load(y, s, b, nb, s.cb);
    forward(y, s, work_of(s, q), lanes_of(q.p));
}

// x = the residues modulo q of the product's coefficients, from x holding
// a's coefficients and y from fixed_transform.
BIGNUM_AVX2 void fixed_residues(double *x, const double *y, const shape &s, const fp_prime &q)
{
    const lanes_mod lm = lanes_of(q.p);
    const prime_work w = work_of(s, q);
    forward(x, s, w, lm);
    product_of_transforms(x, y, s, w, lm);
}

// x0 = the residues modulo p0 in [0, p0), x1 = t in [0, p1) with
// c = x0 + p0 t the coefficient (Garner): t = (r1 - r0) / p0 mod p1.
BIGNUM_AVX2 void recombine(double *x0, double *x1, std::size_t n)
{
    const lanes_mod m0 = lanes_of(primes[0].p), m1 = lanes_of(primes[1].p);
    const __m256d c = _mm256_set1_pd(crt_inverse.c), cq = _mm256_set1_pd(crt_inverse.cq);
    for (std::size_t i = 0; i < n; i += 4) {
        const __m256d r0 = residue(_mm256_load_pd(x0 + i), m0), r1 = residue(_mm256_load_pd(x1 + i), m1);
        // |r1 - r0| < max(p0, p1) < 4 p1
        _mm256_store_pd(x0 + i, r0);
        _mm256_store_pd(x1 + i, residue(mul_by(r1 - r0, c, cq, m1), m1));
    }
}

#endif

}  // namespace

std::size_t fp_ntt_length(std::size_t na, std::size_t nb)
{
    assert(na >= 1 && nb >= 1);
    if (na > fp_ntt_max_length || nb > fp_ntt_max_length)
        return 0;
    return shape_of(na, nb).n;
}

int fp_ntt_coefficient_bits(std::size_t na, std::size_t nb)
{
    assert(fp_ntt_length(na, nb) != 0);
    return coefficient_bits(na, nb);
}

std::size_t fp_ntt_scratch_words(std::size_t na, std::size_t nb)
{
    assert(fp_ntt_length(na, nb) != 0);
    return (scratch_doubles(shape_of(na, nb)) * sizeof(double) + sizeof(word_t) - 1) / sizeof(word_t);
}

namespace {

std::size_t words_of_doubles(std::size_t count)
{
    return (count * sizeof(double) + sizeof(word_t) - 1) / sizeof(word_t);
}

}  // namespace

std::size_t fp_ntt_root_bytes()
{
    return grown_bytes(&root_tables[0]) + grown_bytes(&root_tables[1]);
}

std::size_t fp_ntt_fixed_words(std::size_t na, std::size_t nb)
{
    assert(fp_ntt_length(na, nb) != 0);
    return words_of_doubles(2 * shape_of(na, nb).n + 4);
}

std::size_t fp_ntt_fixed_scratch_words(std::size_t na, std::size_t nb)
{
    assert(fp_ntt_length(na, nb) != 0);
    return words_of_doubles(2 * shape_of(na, nb).n + 4);
}

#if defined(__x86_64__)

namespace {

// p rounded up to 32 bytes, as the vector loads need.
double *aligned(word_t *p)
{
    return reinterpret_cast<double *>((reinterpret_cast<std::uintptr_t>(p) + 31) & ~std::uintptr_t{31});
}

}  // namespace

void fp_ntt_mul(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb, word_t *scratch)
{
    assert(na >= 1 && nb >= 1 && fp_ntt_length(na, nb) != 0 && vector_unit());
    route_taken(route::fp_ntt);
    const bool square = a == b && na == nb;
    const shape s = shape_of(na, nb);
    double *x0 = aligned(scratch), *x1 = x0 + s.n, *y = x1 + s.n;
    load(x0, s, a, na, s.ca);
    std::memcpy(x1, x0, s.n * sizeof(double));
    residues(x0, y, s, b, nb, square, primes[0]);
    residues(x1, y, s, b, nb, square, primes[1]);
    recombine(x0, x1, s.n);
    combine(r, na + nb, x0, x1, s);
}

void fp_ntt_fixed_init(fp_ntt_fixed *f, word_t *data, const word_t *b, std::size_t nb, std::size_t na)
{
    assert(nb >= 1 && na >= 1 && fp_ntt_length(na, nb) != 0 && vector_unit());
    *f = {na, nb, data};
    const shape s = shape_of(na, nb);
    double *y = aligned(data);
    fixed_transform(y, s, b, nb, primes[0]);
    fixed_transform(y + s.n, s, b, nb, primes[1]);
}

void fp_ntt_mul_fixed(word_t *r, const word_t *a, std::size_t na, const fp_ntt_fixed *f, word_t *scratch)
{
    assert(na >= 1 && na <= f->na && vector_unit());
    route_taken(route::fp_ntt_fixed);
    // the shape of the longest product, whose coefficient size and length
    // serve every shorter one
    const shape s = shape_of(f->na, f->nb);
    double *x0 = aligned(scratch), *x1 = x0 + s.n;
    const double *y = aligned(f->data);
    load(x0, s, a, na, coefficients(na, s.bits));
    std::memcpy(x1, x0, s.n * sizeof(double));
    fixed_residues(x0, y, s, primes[0]);
    fixed_residues(x1, y + s.n, s, primes[1]);
    recombine(x0, x1, s.n);
    combine(r, na + f->nb, x0, x1, s);
}

#else

// No vector unit: vector_unit() is false, so no caller may reach these.
void fp_ntt_mul(word_t *, const word_t *, std::size_t, const word_t *, std::size_t, word_t *)
{
    std::abort();
}

void fp_ntt_fixed_init(fp_ntt_fixed *, word_t *, const word_t *, std::size_t, std::size_t)
{
    std::abort();
}

void fp_ntt_mul_fixed(word_t *, const word_t *, std::size_t, const fp_ntt_fixed *, word_t *)
{
    std::abort();
}

#endif

}  // namespace bignum::inline BIGNUM_WIDTH::detail
