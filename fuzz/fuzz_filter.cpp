// Any bytes through the filter's block functions, cut into blocks at places
// the input chooses, against the filter's tiny reference on the whole
// stream. The first eight bytes seed the cuts and are filtered too.
#include "filter_reference.h"
#include "fuzz_check.h"
#include "nibble_filter.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Block lengths from a xorshift generator: mostly a few bytes, so that
// digits and line ends fall across block edges, sometimes none at all, and
// sometimes whole kilobytes.
struct block_cuts {
    std::uint64_t s;

    std::size_t next()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        static constexpr std::size_t spans[] = {0, 1, 2, 3, 4, 5, 8, 17, 64, 4096};
        const std::size_t span = spans[s % std::size(spans)];
        return span == 0 ? 0 : static_cast<std::size_t>(s >> 8) % span + 1;
    }
};

using packer = std::size_t (*)(nibble_state *, const unsigned char *, std::size_t, char *);

// Filters the input through pack in blocks cut by cuts; checks each block's
// output length and the state carried out of it.
std::string pack_in_blocks(packer pack, const std::uint8_t *data, std::size_t size, block_cuts cuts)
{
    nibble_state state{0, 0};
    std::string out;
    // The state the cells so far imply: their count mod 4, and the last
    // three of them, the latest in the lowest bit.
    unsigned cells = 0, last_cells = 0;
    for (std::size_t at = 0; at < size;) {
        const std::size_t len = std::min(cuts.next(), size - at);
        // Exactly len bytes of output room, so that the sanitizer sees a
        // block that writes more than it was given.
        const std::unique_ptr<char[]> block(new char[len]);
        const std::size_t n = pack(&state, data + at, len, block.get());
        fuzz_check(n <= len, "no more output than input");
        out.append(block.get(), n);
        for (std::size_t i = at; i < at + len; ++i)
            if (data[i] == '#' || data[i] == '.') {
                ++cells;
                last_cells = (last_cells << 1 | (data[i] == '#')) & 7;
            }
        fuzz_check(state.bit_num == cells % 4 && state.acc == (last_cells & ((1u << state.bit_num) - 1)),
                   "the carried cells");
        at += len;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::uint64_t seed = 0x9e3779b97f4a7c15u;  // xorshift needs a nonzero state
    for (std::size_t i = 0; i < size && i < 8; ++i)
        seed = seed << 8 ^ seed >> 56 ^ data[i];
    const block_cuts cuts{seed != 0 ? seed : 1};
    const std::string want = reference_filter(std::string_view(reinterpret_cast<const char *>(data), size));
    // The block function the program uses, and the byte loop it falls back on.
    fuzz_check(pack_in_blocks(pack_nibbles, data, size, cuts) == want, "pack_nibbles's output");
    fuzz_check(pack_in_blocks(pack_nibbles_bytewise, data, size, cuts) == want, "pack_nibbles_bytewise's output");
    return 0;
}
