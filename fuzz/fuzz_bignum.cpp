// The arithmetic library, operations and operands taken from the fuzzer's
// bytes, each result compared with GMP into guarded regions (big_checks.h):
// the linear operations; products by each route by name (rows, columns,
// schoolbook, Karatsuba, Toom-3, the integer transform, mul_big, and where
// the vector unit is, the transform in doubles and at 32-bit words the
// vector schoolbook), squares through each, products by pieces through
// mul_big and Karatsuba; the wrap-around product; products by a fixed
// operand's transform, integer or in doubles; division by long division,
// div_big, the reciprocal route and its blocks by each kind; reciprocals by
// long division and by Newton; digits to binary (by words and by halves),
// at word boundaries too; powers of five. The top bit of an operation's
// byte runs it with the scalar routes forced (force_scalar), the vector
// routes by name left out; no vector route may run then. Every route taken
// is counted, unforced and forced apart (fuzz_bignum_routes.h), for the
// replay's report. Built once per word width, with the lowered crossovers
// in force so that these small operands reach every route; both replay one
// corpus.
#include "big_checks.h"
#include "big_words.h"
#include "bignum/detail/dispatch.h"
#include "bignum/detail/div_routes.h"
#include "bignum/detail/fp_ntt.h"
#include "bignum/detail/mul_routes.h"
#include "bignum/detail/ntt.h"
#include "bignum/detail/params.h"
#include "bignum/detail/route_log.h"
#include "bignum/detail/vec_schoolbook.h"
#include "bignum/div.h"
#include "bignum/mul.h"
#include "bignum/radix.h"
#include "fuzz_bignum_routes.h"
#include "fuzz_check.h"

#include <gmpxx.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Bounds that keep one input in the milliseconds yet past every lowered
// crossover several times over (the transform's at 24 words, the
// division's transforms at 6 divisor words and twice that quotient).
constexpr std::size_t max_words = 96;
constexpr std::size_t max_digits = 700;
constexpr std::uint64_t max_pow5 = 6000;
constexpr int max_ops = 16;

// The fuzzer's bytes, read in order; zeros once they run out.
struct byte_reader {
    const std::uint8_t *p;
    std::size_t n;
};

std::uint8_t next_byte(byte_reader &in)
{
    if (in.n == 0)
        return 0;
    --in.n;
    return *in.p++;
}

// A number in [lo, hi] from two bytes.
std::size_t next_in(byte_reader &in, std::size_t lo, std::size_t hi)
{
    const std::size_t v = next_byte(in) | std::size_t{next_byte(in)} << 8;
    return lo + v % (hi - lo + 1);
}

bignum::word_t next_word(byte_reader &in)
{
    bignum::word_t w = 0;
    for (std::size_t i = 0; i < sizeof w; ++i)
        w = static_cast<bignum::word_t>(w << 8 | next_byte(in));
    return w;
}

// n words of a kind the next byte picks: words from the bytes, all ones,
// zeros, or runs of ones and zeros between words from the bytes (a byte per
// word says which).
big_words next_operand(byte_reader &in, std::size_t n)
{
    big_words a(n);
    const int kind = next_byte(in) % 4;
    for (auto &w : a) {
        const int pick = kind == 3 ? next_byte(in) % 3 : kind;
        w = pick == 0 ? next_word(in) : pick == 1 ? word_ones : 0;
    }
    return a;
}

// n words whose top word is not zero.
big_words next_nonzero_top(byte_reader &in, std::size_t n)
{
    big_words a = next_operand(in, n);
    if (a[n - 1] == 0)
        a[n - 1] = static_cast<bignum::word_t>(next_byte(in) | 1);
    return a;
}

// A dividend of nm + qn - 1 words for m: words from the bytes, k * m + e
// for e in {-1, 0, 1}, or m * beta^(qn - 1) - 1, whose quotient is all ones.
big_words next_dividend(byte_reader &in, const big_words &m, std::size_t qn)
{
    const std::size_t nx = m.size() + qn - 1;
    const int kind = next_byte(in) % 5;
    if (kind == 0)
        return next_operand(in, nx);
    const mpz_class zm = to_mpz(m);
    if (kind == 4)
        return from_mpz(zm * beta_power(qn - 1) - 1, nx);
    const mpz_class k = to_mpz(next_operand(in, qn - 1));
    const mpz_class x = k * zm + (kind - 2);
    return from_mpz(x < 0 ? mpz_class(0) : x, nx);
}

// The product routes by name: the scalar ones first, then the vector
// unit's for the operations that may take them. max_words is within every
// route's lengths.
constexpr mul_fn scalar_products[] = {bignum::detail::mul_big_schoolbook,
                                      bignum::detail::mul_big_karatsuba,
                                      bignum::detail::mul_big_toom3,
                                      ntt_product,
                                      bignum::mul_big,
                                      bignum::detail::mul_big_rows,
                                      bignum::detail::mul_big_columns};
static_assert(max_words <= bignum::detail::vec_schoolbook_max_words);

// A product route by name, the vector unit's among them where vector.
mul_fn next_product(byte_reader &in, bool vector)
{
    static const std::vector<mul_fn> routes = [] {
        std::vector<mul_fn> v(std::begin(scalar_products), std::end(scalar_products));
        v.push_back(fp_ntt_product);
        if constexpr (bignum::detail::vec_schoolbook_exists)
            v.push_back(vec_schoolbook_product);
        return v;
    }();
    return routes[next_byte(in) % (vector ? routes.size() : std::size(scalar_products))];
}

// The division routes by name with the least divisor each takes; the last,
// blocks by transforms in doubles, for the operations that may take the
// vector routes. The transforms' other bounds hold far above max_words.
constexpr struct {
    div_fn f;
    std::size_t min_divisor;
} divisions[] = {{bignum::detail::div_big_schoolbook, 1}, {bignum::div_big, 1},
                 {bignum::detail::div_big_reciprocal, 2}, {div_by_plain_blocks, 2},
                 {div_by_transform_blocks, 4},           {div_by_fp_transform_blocks, 2}};

constexpr recip_fn reciprocals[] = {bignum::detail::recip_big, bignum::detail::recip_big_newton};

// The routes taken, by the operations run unforced ([0]) and forced ([1]).
bignum::detail::route_log routes_taken[2];

// The operation op on operands from in; vector routes by name only where
// vector, and all routes of the reciprocal division unless forced.
void run_operation(byte_reader &in, int op, bool vector, bool forced)
{
    switch (op) {
    case 0: {
        const std::size_t na = next_in(in, 0, max_words), nb = next_in(in, 0, na);
        const big_words a = next_operand(in, na), b = next_operand(in, nb);
        fuzz_check(add_agrees(a, b), "add_big");
        fuzz_check(sub_agrees(a, b), "sub_big");
        break;
    }
    case 1: {
        const big_words a = next_operand(in, next_in(in, 0, max_words));
        fuzz_check(word_ops_agree(a, next_word(in), next_operand(in, a.size())), "word operations");
        break;
    }
    case 2: {
        const big_words a = next_operand(in, next_in(in, 0, max_words));
        fuzz_check(shifts_agree(a, static_cast<int>(next_byte(in) % bignum::word_bits)), "shifts");
        break;
    }
    case 3: {
        const big_words a = next_operand(in, next_in(in, 0, max_words));
        big_words b = a;
        for (auto &w : b)
            if (next_byte(in) % 8 == 0)
                w = next_word(in);
        fuzz_check(compare_agrees(a, b), "cmp_big, len_big");
        break;
    }
    case 4: {
        const mul_fn f = next_product(in, vector);
        const std::size_t na = next_in(in, 1, max_words), nb = next_in(in, 1, max_words);
        fuzz_check(product_agrees(f, next_operand(in, na), next_operand(in, nb)), "product");
        break;
    }
    case 5: {
        // a square through each route, and a product of a by its own prefix
        const mul_fn f = next_product(in, vector);
        const big_words a = next_operand(in, next_in(in, 1, max_words));
        const std::size_t m = next_in(in, 1, a.size());
        fuzz_check(square_agrees(a), "sqr_big");
        fuzz_check(product_agrees(f, a.data(), a.size(), a.data(), a.size()), "square by a product route");
        fuzz_check(product_agrees(f, a.data(), a.size(), a.data(), m), "product by a prefix");
        break;
    }
    case 6: {
        const std::size_t n = 2 * next_in(in, 1, max_words / 2);
        const big_words a = next_operand(in, next_in(in, 1, n)), b = next_operand(in, next_in(in, 1, n));
        fuzz_check(wrap_product_agrees(a, b, n), "mul_big_wrap");
        break;
    }
    case 7: {
        const std::size_t n = std::size_t{2} << next_byte(in) % 7;
        const big_words b = next_operand(in, next_in(in, 1, n)), a = next_operand(in, next_in(in, 1, n));
        big_words data(bignum::detail::ntt_fixed_words(n));
        bignum::detail::ntt_fixed f;
        bignum::detail::ntt_fixed_init(&f, data.data(), b.data(), b.size(), n);
        fuzz_check(fixed_product_agrees(f, a, b), "ntt_mul_fixed");
        break;
    }
    case 8: {
        const auto &route = divisions[next_byte(in) % (std::size(divisions) - (vector ? 0 : 1))];
        const std::size_t nm = next_in(in, route.min_divisor, max_words / 2);
        const big_words m = next_nonzero_top(in, nm);
        const big_words x = next_dividend(in, m, next_in(in, 1, max_words));
        // the reciprocal route's pick also runs its blocks by every route
        // the processor has
        const bool all = route.f == bignum::detail::div_big_reciprocal && !forced;
        fuzz_check(division_agrees(route.f, x, m) && (!all || division_routes_agree(x, m)), "division");
        break;
    }
    case 9: {
        const std::size_t route = next_byte(in) % std::size(reciprocals);
        big_words t = next_operand(in, next_in(in, route == 1 ? 3 : 1, max_words));
        t.back() |= bignum::word_t{1} << (bignum::word_bits - 1);
        fuzz_check(reciprocal_agrees(reciprocals[route], t), "reciprocal");
        break;
    }
    case 10: {
        // digits from the bytes, or nines, or a one and zeros
        const std::size_t len = next_in(in, 0, max_digits);
        const int kind = next_byte(in) % 3;
        std::string s(len, kind == 1 ? '9' : '0');
        for (std::size_t i = 0; i < len; ++i)
            if (kind == 0)
                s[i] = static_cast<char>('0' + next_byte(in) % 10);
        if (kind == 2 && len > 0)
            s[0] = '1';
        fuzz_check(digits_agree(s), "big_from_digits");
        break;
    }
    case 11: {
        // the digits of beta^j + e: the packing reaches a new word on an
        // addition
        const std::size_t j = next_in(in, 1, max_words);
        const int e = next_byte(in) % 3 - 1;
        fuzz_check(digits_agree(mpz_class(beta_power(j) + e).get_str()),
                   "big_from_digits at a word boundary");
        break;
    }
    case 12:
        fuzz_check(pow5_agrees(next_in(in, 0, max_pow5)), "pow5_big");
        break;
    default: {
        // up to three products by one operand's transform made once: in
        // doubles where vector, else the integer one long enough for exact
        // products
        const std::size_t na = next_in(in, 1, max_words), nb = next_in(in, 1, max_words);
        const big_words b = next_operand(in, nb);
        const int count = 1 + next_byte(in) % 3;
        guarded_words data = make_guarded(vector ? bignum::detail::fp_ntt_fixed_words(na, nb) : 0);
        bignum::detail::fp_ntt_fixed f{};
        bignum::detail::ntt_fixed g{};
        if (vector)
            bignum::detail::fp_ntt_fixed_init(&f, region(data), b.data(), nb, na);
        else
            bignum::detail::ntt_fixed_init(&g, b.data(), nb, std::bit_ceil(na + nb));
        for (int i = 0; i < count; ++i) {
            const big_words a = next_operand(in, next_in(in, 1, na));
            fuzz_check(vector ? fp_fixed_product_agrees(f, a, b) : fixed_product_agrees(g, a, b),
                       "product by a fixed operand");
        }
        fuzz_check(guards_intact(data), "fp_ntt_fixed's data");
        if (!vector)
            bignum::detail::ntt_fixed_free(&g);
        break;
    }
    }
}

// The number of operations run_operation has.
constexpr int operations = 14;

// One operation from its byte: the low seven bits pick it, the top one
// forces the scalar routes for it.
void run_op(byte_reader &in)
{
    const std::uint8_t pick = next_byte(in);
    const bool forced = pick >> 7 != 0;
    bignum::detail::route_recording = &routes_taken[forced ? 1 : 0];
    bignum::detail::force_scalar(forced);
    run_operation(in, (pick & 0x7f) % operations, !forced && bignum::detail::vector_unit(), forced);
    bignum::detail::force_scalar(false);
    for (int r = 0; r < bignum::detail::route_count; ++r)
        fuzz_check(!is_vector_route(static_cast<bignum::detail::route>(r)) || routes_taken[1].taken[r] == 0,
                   "a vector route with the scalar routes forced");
}

}  // namespace

const bignum::detail::route_log &fuzz_bignum_routes(bool forced)
{
    return routes_taken[forced ? 1 : 0];
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // the lowered crossovers, so that short operands reach every route
    static const bool lowered = (bignum::detail::params_set(&bignum::detail::params_lowered()), true);
    (void)lowered;
    byte_reader in{data, size};
    for (int i = 0; i < max_ops && in.n > 0; ++i)
        run_op(in);
    return 0;
}
