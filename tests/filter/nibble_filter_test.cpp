// pack_nibbles and pack_nibbles_bytewise on buffers: any split of a stream
// into blocks, state carried across, gives the model's output, and a
// block's output fits in its length.
#include "nibble_filter.h"

#include "filter_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

namespace {

using packer = std::size_t (*)(nibble_state *, const unsigned char *, std::size_t, char *);

// The one the program uses, many cells at a time where the target allows,
// and the byte loop it falls back on, which is all other targets have.
const struct {
    const char *name;
    packer pack;
} packers[] = {
    {"pack_nibbles", pack_nibbles},
    {"pack_nibbles_bytewise", pack_nibbles_bytewise},
};

std::string pack_in_blocks(packer pack, const std::string &in, std::mt19937_64 &rng,
                           std::size_t max_block)
{
    std::uniform_int_distribution<std::size_t> block_len(0, max_block);
    nibble_state state{0, 0};
    std::string out;
    for (std::size_t pos = 0; pos < in.size();) {
        const std::size_t len = std::min(block_len(rng), in.size() - pos);
        // Exactly len bytes, so that a write past the bound is caught by ASan.
        const auto buf = std::make_unique<char[]>(len);
        const std::size_t n =
            pack(&state, reinterpret_cast<const unsigned char *>(in.data() + pos), len, buf.get());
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
    for (const auto &p : packers) {
        // Tiny blocks split nearly every digit and line; large ones run the loop long.
        for (const std::size_t max_block : {1u, 3u, 7u, 17u, 64u, 4096u}) {
            for (int round = 0; round < 200; ++round) {
                const std::string in = round % 2 == 0 ? random_stream(rng, stream_len(rng))
                                                      : random_picture(rng, stream_len(rng));
                ASSERT_EQ(pack_in_blocks(p.pack, in, rng, max_block), reference_filter(in))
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
                    out.resize(p.pack(&state, reinterpret_cast<const unsigned char *>(in.data()),
                                      in.size(), out.data()));
                    ASSERT_EQ(out, reference_filter(in))
                        << p.name << ", lead " << lead << ", at " << at << ", byte "
                        << static_cast<int>(static_cast<unsigned char>(b));
                }
            }
        }
    }
}

}  // namespace
