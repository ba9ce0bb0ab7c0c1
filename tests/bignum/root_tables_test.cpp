// The tables of roots the transforms keep: one table grown by two threads
// at once (each entry made once, the total the longest table's), the
// products of both transforms from two threads at once against GMP, and
// shorter products after longer ones reading the longer tables as made.
#include "big_words.h"
#include "bignum/detail/dispatch.h"
#include "bignum/detail/fp_ntt.h"
#include "bignum/detail/grown_table.h"
#include "bignum/detail/ntt.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <thread>
#include <vector>

using namespace bignum;
using namespace bignum::detail;

namespace {

// Runs f(0) and f(1) on two threads released together.
void run_together(const std::function<void(int)> &f)
{
    std::atomic<int> ready{0};
    auto body = [&](int id) {
        ready.fetch_add(1);
        while (ready.load() < 2) {
        }
        f(id);
    };
    std::thread other(body, 1);
    body(0);
    other.join();
}

// Entry i of the test table, made as the library's tables are: entry
// size + i from entry i. entries_made counts what start and extend make.
constexpr std::uint64_t entry_step = 0x9e3779b97f4a7c15u;
std::atomic<std::size_t> entries_made{0};

void put_entry(unsigned char *at, std::uint64_t v)
{
    std::memcpy(at, &v, 8);
}

std::uint64_t get_entry(const unsigned char *at)
{
    std::uint64_t v;
    std::memcpy(&v, at, 8);
    return v;
}

void start_test_entries(unsigned char *dst, std::size_t count, const void *)
{
    for (std::size_t i = 0; i < count; ++i)
        put_entry(dst + 8 * i, std::uint64_t{i} * entry_step + 1);
    entries_made.fetch_add(count);
}

void extend_test_entries(unsigned char *dst, const unsigned char *src, std::size_t count, std::size_t size,
                         const void *)
{
    for (std::size_t i = 0; i < count; ++i)
        put_entry(dst + 8 * i, get_entry(src + 8 * i) + std::uint64_t{size} * entry_step);
    entries_made.fetch_add(count);
}

grown_table test_table;
constexpr table_fill test_fill = {start_test_entries, extend_test_entries};

// Two threads ask for the table (a first segment of 4 entries) at every
// power of two up to 2^16, one from the longest down, one from the
// shortest up, and read back what they got: every entry is made once, and
// the table holds the longest's entries and no more.
TEST(grown_table, two_threads_at_once)
{
    constexpr std::size_t top = std::size_t{1} << 16;
    std::atomic<bool> wrong{false};
    run_together([&](int id) {
        for (int round = 0; round < 4; ++round)
            for (std::size_t k = 0; k <= 16; ++k) {
                const std::size_t count = std::size_t{1} << (id == 0 ? 16 - k : k);
                const table_view v = grown_view(&test_table, count, 8, 2, test_fill, nullptr);
                for (std::size_t i = 0; i < count; ++i)
                    if (*table_entry<std::uint64_t>(v, i) != std::uint64_t{i} * entry_step + 1)
                        wrong = true;
            }
    });
    EXPECT_FALSE(wrong);
    EXPECT_EQ(entries_made.load(), top);
    EXPECT_EQ(grown_bytes(&test_table), 8 * top);
}

using product = void (*)(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb);

void fp_ntt_product(word_t *r, const word_t *a, std::size_t na, const word_t *b, std::size_t nb)
{
    std::vector<word_t> scratch(fp_ntt_scratch_words(na, nb));
    fp_ntt_mul(r, a, na, b, nb, scratch.data());
}

// Whether f's products of random operands of each size in sizes, in
// turn, are GMP's.
bool products_right(product f, const std::vector<std::size_t> &sizes, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    for (std::size_t n : sizes) {
        const big_words a = random_words(n, rng), b = random_words(n / 3 + 1, rng);
        big_words r(a.size() + b.size());
        f(r.data(), a.data(), a.size(), b.data(), b.size());
        if (to_mpz(r) != to_mpz(a) * to_mpz(b))
            return false;
    }
    return true;
}

// Operands of 10 to some 10^5 words, up and down.
std::vector<std::size_t> sizes_up()
{
    std::vector<std::size_t> sizes;
    for (std::size_t n = 10; n <= 300'000 / (word_bits / 32); n = n * 3 + 1)
        sizes.push_back(n);
    return sizes;
}

std::vector<std::size_t> sizes_down()
{
    const std::vector<std::size_t> up = sizes_up();
    return {up.rbegin(), up.rend()};
}

struct transform_case {
    const char *name;
    product mul;
    bool needs_vector_unit;
    std::size_t (*root_bytes)();
};

const transform_case transforms[] = {
    {"fp_ntt", fp_ntt_product, true, fp_ntt_root_bytes},
    {"ntt", ntt_mul, false, ntt_root_bytes},
};

// Each transform's products from two threads at once, one from the
// longest down, one from the shortest up, so that either may find the
// table short and grow it while the other reads it.
TEST(root_tables, products_from_two_threads_at_once)
{
    for (const transform_case &t : transforms) {
        if (t.needs_vector_unit && !vector_unit())
            continue;
        bool right[2] = {false, false};
        run_together([&](int id) {
            right[id] = products_right(t.mul, id == 0 ? sizes_down() : sizes_up(),
                                     static_cast<std::uint64_t>(10 + id));
        });
        EXPECT_TRUE(right[0] && right[1]) << t.name;
    }
}

// After a long product, shorter ones take the prefix of its tables (no
// table grows again) and are still GMP's, and so is a longer one after
// them, which may grow the tables again.
TEST(root_tables, shorter_products_after_longer)
{
    for (const transform_case &t : transforms) {
        if (t.needs_vector_unit && !vector_unit())
            continue;
        const std::vector<std::size_t> down = sizes_down();
        EXPECT_TRUE(products_right(t.mul, {down.front()}, 3)) << t.name;
        const std::size_t bytes = t.root_bytes();
        EXPECT_GT(bytes, 0u) << t.name;
        EXPECT_TRUE(products_right(t.mul, down, 4)) << t.name;
        EXPECT_EQ(t.root_bytes(), bytes) << t.name;
        EXPECT_TRUE(products_right(t.mul, {4 * down.front()}, 5)) << t.name;
        EXPECT_GE(t.root_bytes(), bytes) << t.name;
    }
}

}  // namespace
