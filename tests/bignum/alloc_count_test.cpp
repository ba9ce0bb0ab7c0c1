// The allocations of large products, counted by a hook on malloc that this
// executable alone links (-Wl,--wrap=malloc): with the tables of roots made
// once, a product by a transform allocates its stated scratch and no more,
// a fixed operand's products their residues only, each a bounded number of
// times whatever the length; and the first product at a longer length one
// table segment more per prime and doubling. Against GMP, the route asserted.
#include "big_checks.h"
#include "big_words.h"
#include "bignum/detail/dispatch.h"
#include "bignum/detail/fp_ntt.h"
#include "bignum/detail/ntt.h"
#include "bignum/detail/params.h"
#include "bignum/mul.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <random>
#include <vector>

using namespace bignum;
using namespace bignum::detail;

namespace {

// What the calling thread allocated while a count was open on it.
struct allocations {
    std::size_t calls, bytes;
};
thread_local bool counting = false;
thread_local allocations counted{};

}  // namespace

extern "C" void *__real_malloc(std::size_t n);

extern "C" void *__wrap_malloc(std::size_t n)
{
    if (counting) {
        ++counted.calls;
        counted.bytes += n;
    }
    return __real_malloc(n);
}

namespace {

// The allocations f makes on this thread.
template <typename F>
allocations count_allocations(F f)
{
    counted = {};
    counting = true;
    f();
    counting = false;
    return counted;
}

constexpr std::size_t bytes_of(std::size_t words)
{
    return words * sizeof(word_t);
}

// Balanced operands of these many words (about 2 * 10^4 to 10^6 bits'
// worth each, the shortest at the transform in doubles' crossover at least),
// every product taking a transform at the crossovers in force.
std::vector<std::size_t> lengths()
{
    return {std::max<std::size_t>(700, params_now().mul_fp_ntt_threshold), 4096, 30'000 * 64 / word_bits};
}

// The transform in doubles runs only where the processor has AVX2 and FMA.
class alloc_count_in_doubles : public testing::Test {
protected:
    void SetUp() override
    {
        if (!vector_unit())
            GTEST_SKIP() << "no AVX2 and FMA";
    }
};

// mul_big by the transform in doubles: the one allocation of its scratch,
// fp_ntt_scratch_words; the first time at a length besides at most one
// table segment per prime and doubling of the length.
TEST_F(alloc_count_in_doubles, product_allocates_its_scratch)
{
    std::mt19937_64 rng(1);
    for (std::size_t n : lengths()) {
        const big_words a = random_words(n, rng), b = random_words(n, rng);
        big_words r(2 * n);
        route_recorder taken;
        const allocations first = count_allocations([&] { mul_big(r.data(), a.data(), n, b.data(), n); });
        EXPECT_EQ(taken.first(), route::fp_ntt) << n;
        const allocations again = count_allocations([&] { mul_big(r.data(), a.data(), n, b.data(), n); });
        EXPECT_TRUE(to_mpz(r) == to_mpz(a) * to_mpz(b)) << n;
        EXPECT_LE(first.calls, 1 + 2 * std::bit_width(fp_ntt_length(n, n))) << n;
        EXPECT_EQ(again.calls, 1u) << n;
        EXPECT_EQ(again.bytes, bytes_of(fp_ntt_scratch_words(n, n))) << n;
    }
}

// Products by a fixed operand in doubles allocate nothing: the scratch is
// the caller's, the roots the library's.
TEST_F(alloc_count_in_doubles, fixed_product_allocates_nothing)
{
    std::mt19937_64 rng(2);
    for (std::size_t n : lengths()) {
        const big_words a = random_words(n, rng), b = random_words(n, rng);
        std::vector<word_t> data(fp_ntt_fixed_words(n, n)), scratch(fp_ntt_fixed_scratch_words(n, n));
        fp_ntt_fixed f;
        fp_ntt_fixed_init(&f, data.data(), b.data(), n, n);
        big_words r(2 * n);
        route_recorder taken;
        const allocations made =
            count_allocations([&] { fp_ntt_mul_fixed(r.data(), a.data(), n, &f, scratch.data()); });
        EXPECT_EQ(taken.first(), route::fp_ntt_fixed) << n;
        EXPECT_TRUE(to_mpz(r) == to_mpz(a) * to_mpz(b)) << n;
        EXPECT_EQ(made.calls, 0u) << n;
    }
}

// The integer transform at length 2n for n by n words (no wrapped low
// product): the two residues beside r and one scratch for b's transform
// modulo each prime in turn, 6n words in 3 allocations.
TEST(alloc_count, integer_product_allocates_residues_and_one_transform)
{
    std::mt19937_64 rng(3);
    for (std::size_t n : {std::size_t{512}, std::size_t{8192}, std::size_t{65536}}) {
        const big_words a = random_words(n, rng), b = random_words(n, rng);
        big_words r(2 * n);
        ntt_mul(r.data(), a.data(), n, b.data(), n);
        route_recorder taken;
        const allocations made = count_allocations([&] { ntt_mul(r.data(), a.data(), n, b.data(), n); });
        EXPECT_EQ(taken.first(), route::ntt) << n;
        EXPECT_TRUE(to_mpz(r) == to_mpz(a) * to_mpz(b)) << n;
        EXPECT_EQ(made.calls, 3u) << n;
        EXPECT_EQ(made.bytes, bytes_of(6 * n)) << n;
    }
}

// A product by a fixed integer transform: its two residues beside r.
TEST(alloc_count, integer_fixed_product_allocates_residues)
{
    std::mt19937_64 rng(4);
    for (std::size_t n : {std::size_t{512}, std::size_t{8192}, std::size_t{65536}}) {
        const big_words a = random_words(n / 2, rng), b = random_words(n / 2, rng);
        std::vector<word_t> data(ntt_fixed_words(n));
        ntt_fixed f;
        ntt_fixed_init(&f, data.data(), b.data(), n / 2, n);
        big_words r(n);
        route_recorder taken;
        const allocations made = count_allocations([&] { ntt_mul_fixed(r.data(), a.data(), n / 2, &f); });
        EXPECT_EQ(taken.first(), route::ntt_fixed) << n;
        EXPECT_TRUE(to_mpz(r) == to_mpz(a) * to_mpz(b)) << n;
        EXPECT_EQ(made.calls, 2u) << n;
        EXPECT_EQ(made.bytes, bytes_of(2 * n)) << n;
    }
}

}  // namespace
