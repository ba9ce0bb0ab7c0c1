// pack_nibbles and pack_nibbles_bytewise on buffers: any split of a stream
// into blocks, state carried across, gives the model's output, and a
// block's output fits in its length.
#include "nibble_filter.h"

#include "filter_blocks.h"
#include "filter_reference.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct packer {
    const char *name;
    nibble_packer pack;
};

// The one the program uses; the vector loop where this processor runs it,
// and its portable twin, the word loop, which other processors use; and
// the byte loop both fall back on.
std::vector<packer> packers()
{
    std::vector<packer> all{
        {"pack_nibbles", pack_nibbles},
        {"pack_nibbles_words", pack_nibbles_words},
        {"pack_nibbles_bytewise", pack_nibbles_bytewise},
    };
#if defined(__x86_64__)
    if (avx2_present())
        all.push_back({"pack_nibbles_avx2", pack_nibbles_avx2});
#endif
    return all;
}

TEST(PackNibbles, RandomSplitsMatchModel)
{
    std::mt19937_64 rng(20240604);
    std::uniform_int_distribution<std::size_t> stream_len(0, 3000);
    for (const packer &p : packers()) {
        // Tiny blocks split nearly every digit and line; large ones run the loop long.
        for (const std::size_t max_block : {1u, 3u, 7u, 17u, 64u, 4096u}) {
            for (int round = 0; round < 200; ++round) {
                const std::string in = round % 2 == 0 ? random_stream(rng, stream_len(rng))
                                                      : random_picture(rng, stream_len(rng));
                std::uniform_int_distribution<std::size_t> block_len(0, max_block);
                const block_run run = pack_in_blocks(p.pack, in, [&] { return block_len(rng); });
                ASSERT_EQ(run.fault, "") << p.name << ", max_block " << max_block << ", round " << round;
                ASSERT_EQ(run.out, reference_filter(in))
                    << p.name << ", max_block " << max_block << ", round " << round;
            }
        }
    }
}

// A run of cells broken by one byte at each offset of two 64-byte windows,
// after zero to three cells that leave a digit under way. The breaking
// bytes are the line end and bytes one bit away from either cell, which a
// wrong comparison or mask would take for a cell.
TEST(PackNibbles, RunBrokenAtEveryOffset)
{
    std::string breaks = "\n";
    for (int bit = 0; bit < 8; ++bit) {
        breaks += static_cast<char>('#' ^ 1 << bit);
        breaks += static_cast<char>('.' ^ 1 << bit);
    }
    std::mt19937_64 rng(99);
    std::bernoulli_distribution solid;
    for (const packer &p : packers()) {
        for (std::size_t lead = 0; lead < 4; ++lead) {
            for (std::size_t at = 0; at < 160; ++at) {
                for (const char b : breaks) {
                    std::string in(lead + 192, '.');
                    for (char &c : in)
                        c = solid(rng) ? '#' : '.';
                    in[lead + at] = b;
                    nibble_state state{0, 0};
                    std::string out(in.size(), '\0');
                    out.resize(p.pack(&state, reinterpret_cast<const unsigned char *>(in.data()), in.size(),
                                      out.data()));
                    ASSERT_EQ(out, reference_filter(in))
                        << p.name << ", lead " << lead << ", at " << at << ", byte "
                        << static_cast<int>(static_cast<unsigned char>(b));
                }
            }
        }
    }
}

// Rows of every width up to a few windows, "@ " before each, so that line
// ends, digits under way and rows shorter than a window fall at every
// offset of a window; cut into blocks of one length at a time, the lengths
// around a digit, a word, one and two windows, and a row.
TEST(PackNibbles, RowsOfEveryWidthInBlocksOfEachLength)
{
    std::mt19937_64 rng(4099);
    std::bernoulli_distribution solid;
    std::string in;
    for (std::size_t width = 0; width <= 260; ++width) {
        in += "@ ";
        for (std::size_t c = 0; c < width; ++c)
            in += solid(rng) ? '#' : '.';
        in += '\n';
    }
    const std::string want = reference_filter(in);
    for (const packer &p : packers()) {
        for (const std::size_t len :
             {1u, 3u, 4u, 7u, 8u, 9u, 63u, 64u, 65u, 66u, 67u, 127u, 128u, 129u, 4099u}) {
            const block_run run = pack_in_blocks(p.pack, in, [len] { return len; });
            ASSERT_EQ(run.fault, "") << p.name << ", blocks of " << len;
            ASSERT_EQ(run.out, want) << p.name << ", blocks of " << len;
        }
    }
}

// The tests above cover the vector loop only where it runs: say so where
// it does not.
TEST(PackNibbles, VectorLoopRunsHere)
{
#if defined(__x86_64__)
    if (!avx2_present())
        GTEST_SKIP() << "this processor has no AVX2: the vector loop is not tested";
#else
    GTEST_SKIP() << "no vector loop for this target: the word loop is the program's";
#endif
}

// A state no block can leave is refused in debug builds (the sanitized
// suite).
TEST(PackNibblesDeathTest, InvalidStateAssertedInDebugBuilds)
{
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are off in this build";
#endif
    const unsigned char in[] = "#.#.";
    char out[4];
    for (const packer &p : packers())
        for (const nibble_state bad : {nibble_state{0, 4}, nibble_state{2, 1}}) {
            nibble_state state = bad;
            EXPECT_DEATH(p.pack(&state, in, 4, out), "") << p.name;
        }
}

}  // namespace
