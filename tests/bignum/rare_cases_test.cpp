// Inputs built to reach the library's rare branches, which operands of
// random or uniform words almost never take, checked against GMP into
// guarded regions.
#include "big_checks.h"
#include "big_words.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <utility>

using namespace bignum;
using namespace bignum::detail;

namespace {

using words = big_words;

// An operand of mul_big_wrap at length 2h by its residue modulo beta^h + 1,
// the half where beta^h (that is -1) is a residue of h + 1 words.
enum class residue { minus_one, plus_one, random };

// na words, h < na <= 2h: k (beta^h + 1) - 1 or + 1 for a random k in [1,
// beta^(na - h) / 2], below beta^na; or random words.
words make_operand(std::size_t na, std::size_t h, residue r, std::mt19937_64 &rng)
{
    if (r == residue::random)
        return make_words(na, word_fill::random, rng);
    words k = make_words(na - h, word_fill::random, rng);
    k.back() = static_cast<bignum::word_t>(k.back() >> 1);
    return from_mpz((to_mpz(k) + 1) * (beta_power(h) + 1) + (r == residue::plus_one ? 1 : -1), na);
}

// Products whose residues modulo beta^h + 1 are -1 on both sides (the
// product beta^(2h), a word above the rest) or -1 and 1 (the product's
// residue beta^h): all-ones operands, beta^n - 1, are 0 there, not -1. At
// lengths whose halves sit just below and at each threshold, and one far
// past the last.
TEST(rare_cases, wrap_around_residues_beta_to_the_half)
{
    std::mt19937_64 rng(21);
    const std::size_t kt = params_now().mul_karatsuba_threshold, tt = params_now().mul_toom3_threshold, ft = params_now().mul_fp_ntt_threshold,
                      nt = params_now().mul_ntt_threshold;
    const std::size_t lengths[] = {2,      4,          30,     2 * kt - 2, 2 * kt, 2 * ft - 2,
                                   2 * ft, 2 * tt - 2, 2 * tt, 2 * nt - 2, 2 * nt, 6 * nt};
    constexpr std::pair<residue, residue> pairs[] = {{residue::minus_one, residue::minus_one},
                                                     {residue::minus_one, residue::plus_one},
                                                     {residue::plus_one, residue::minus_one},
                                                     {residue::minus_one, residue::random},
                                                     {residue::random, residue::minus_one}};
    for (std::size_t n : lengths) {
        const std::size_t h = n / 2;
        for (std::size_t na : {h + 1, n})
            for (std::size_t nb : {h + 1, n})
                for (const auto &[ra, rb] : pairs) {
                    const words a = make_operand(na, h, ra, rng), b = make_operand(nb, h, rb, rng);
                    EXPECT_TRUE(wrap_product_agrees(a, b, n)) << n << ": " << na << " x " << nb;
                }
    }
}

}  // namespace
