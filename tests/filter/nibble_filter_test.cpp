// pack_nibbles on buffers: any split of a stream into blocks, state carried
// across, gives the model's output, and a block's output fits in its length.
#include "nibble_filter.h"

#include "filter_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

namespace {

std::string pack_in_blocks(const std::string &in, std::mt19937_64 &rng, std::size_t max_block)
{
    std::uniform_int_distribution<std::size_t> block_len(0, max_block);
    nibble_state state{0, 0};
    std::string out;
    for (std::size_t pos = 0; pos < in.size();) {
        const std::size_t len = std::min(block_len(rng), in.size() - pos);
        // Exactly len bytes, so that a write past the bound is caught by ASan.
        const auto buf = std::make_unique<char[]>(len);
        const std::size_t n = pack_nibbles(
            &state, reinterpret_cast<const unsigned char *>(in.data() + pos), len, buf.get());
        EXPECT_LE(n, len);
        EXPECT_LT(state.bit_num, 4u);
        EXPECT_LT(state.acc, 1u << state.bit_num);
        out.append(buf.get(), n);
        pos += len;
    }
    return out;
}

TEST(PackNibbles, RandomSplitsMatchModel)
{
    std::mt19937_64 rng(20240604);
    std::uniform_int_distribution<std::size_t> stream_len(0, 3000);
    // Tiny blocks split nearly every digit and line; large ones run the loop long.
    for (const std::size_t max_block : {1u, 3u, 7u, 64u, 4096u}) {
        for (int round = 0; round < 200; ++round) {
            const std::string in = random_stream(rng, stream_len(rng));
            ASSERT_EQ(pack_in_blocks(in, rng, max_block), reference_filter(in))
                << "max_block " << max_block << ", round " << round;
        }
    }
}

}  // namespace
