// pack_nibbles and pack_nibbles_bytewise on buffers: any split of a stream
// into blocks, state carried across, gives the model's output, and a
// block's output fits in its length.
#include "nibble_filter.h"

#include "filter_blocks.h"
#include "filter_reference.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The one the program uses, many cells at a time where the target allows,
// and the byte loop it falls back on, which is all other targets have.
const struct {
    const char *name;
    nibble_packer pack;
} packers[] = {
    {"pack_nibbles", pack_nibbles},
    {"pack_nibbles_bytewise", pack_nibbles_bytewise},
};

TEST(PackNibbles, RandomSplitsMatchModel)
{
    std::mt19937_64 rng(20240604);
    std::uniform_int_distribution<std::size_t> stream_len(0, 3000);
    for (const auto &p : packers) {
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

// A run of cells broken by one byte at each offset, after zero to three
// cells that leave a digit under way. The breaking bytes are the line end
// and bytes one bit away from either cell, which a wrong comparison or mask
// would take for a cell.
TEST(PackNibbles, RunBrokenAtEveryOffset)
{
    std::string breaks = "\n";
    for (int bit = 0; bit < 8; ++bit) {
        breaks += static_cast<char>('#' ^ 1 << bit);
        breaks += static_cast<char>('.' ^ 1 << bit);
    }
    std::mt19937_64 rng(99);
    std::bernoulli_distribution solid;
    for (const auto &p : packers) {
        for (std::size_t lead = 0; lead < 4; ++lead) {
            for (std::size_t at = 0; at < 48; ++at) {
                for (const char b : breaks) {
                    std::string in(lead + 64, '.');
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

// A state no block can leave is refused in debug builds (the sanitized
// suite).
TEST(PackNibblesDeathTest, InvalidStateAssertedInDebugBuilds)
{
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are off in this build";
#endif
    const unsigned char in[] = "#.#.";
    char out[4];
    for (const auto &p : packers)
        for (const nibble_state bad : {nibble_state{0, 4}, nibble_state{2, 1}}) {
            nibble_state state = bad;
            EXPECT_DEATH(p.pack(&state, in, 4, out), "") << p.name;
        }
}

}  // namespace
