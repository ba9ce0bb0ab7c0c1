// The arithmetic library, operations and operands taken from the fuzzer's
// bytes: the linear operations, every product route, squares, wrap-around
// and fixed-transform products, every division route, reciprocals, digits
// to binary and powers of five, each result compared with GMP into guarded
// regions (big_checks.h). Built once per word width on the library with
// lowered crossovers, so that these small operands reach every route; both
// replay one corpus.
#include "big_checks.h"
#include "big_words.h"
#include "bignum/detail/ntt.h"
#include "bignum/div.h"
#include "bignum/mul.h"
#include "bignum/radix.h"
#include "fuzz_check.h"

#include <gmpxx.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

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

constexpr mul_fn products[] = {bignum::detail::mul_big_schoolbook, bignum::detail::mul_big_karatsuba, bignum::detail::mul_big_toom3,
                               ntt_product, bignum::mul_big};
constexpr div_fn divisions[] = {bignum::detail::div_big_schoolbook, bignum::div_big, bignum::detail::div_big_reciprocal};
constexpr recip_fn reciprocals[] = {bignum::detail::recip_big, bignum::detail::recip_big_newton};

void run_op(byte_reader &in)
{
    switch (next_byte(in) % 13) {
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
        const mul_fn f = products[next_byte(in) % std::size(products)];
        const std::size_t na = next_in(in, 1, max_words), nb = next_in(in, 1, max_words);
        fuzz_check(product_agrees(f, next_operand(in, na), next_operand(in, nb)), "product");
        break;
    }
    case 5: {
        // a square through each route, and a product of a by its own prefix
        const mul_fn f = products[next_byte(in) % std::size(products)];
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
        const std::size_t route = next_byte(in) % std::size(divisions);
        const std::size_t nm = next_in(in, route == 2 ? 2 : 1, max_words / 2);
        const big_words m = next_nonzero_top(in, nm);
        const big_words x = next_dividend(in, m, next_in(in, 1, max_words));
        // the reciprocal route's pick also runs its blocks by every route
        // the processor has
        fuzz_check(division_agrees(divisions[route], x, m) && (route != 2 || division_routes_agree(x, m)),
                   "division");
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
    default:
        fuzz_check(pow5_agrees(next_in(in, 0, max_pow5)), "pow5_big");
        break;
    }
}

}  // namespace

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
