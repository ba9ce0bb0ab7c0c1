// Any bytes through the filter's block functions, cut into blocks at places
// the input chooses, against the filter's tiny reference on the whole
// stream. The first eight bytes seed the cuts and are filtered too.
#include "filter_blocks.h"
#include "filter_reference.h"
#include "fuzz_check.h"
#include "nibble_filter.h"

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::uint64_t seed = 0x9e3779b97f4a7c15u;  // xorshift needs a nonzero state
    for (std::size_t i = 0; i < size && i < 8; ++i)
        seed = seed << 8 ^ seed >> 56 ^ data[i];
    const std::string_view in(reinterpret_cast<const char *>(data), size);
    const std::string want = reference_filter(in);
    // The block function the program uses, the loops it is made of (the
    // vector one where this processor runs it), each cut at the same places.
    std::vector<nibble_packer> packers{pack_nibbles, pack_nibbles_words, pack_nibbles_bytewise};
#if defined(__x86_64__)
    if (avx2_present())
        packers.push_back(pack_nibbles_avx2);
#endif
    for (const nibble_packer pack : packers) {
        block_cuts cuts{seed != 0 ? seed : 1};
        const block_run run = pack_in_blocks(pack, in, [&cuts] { return cuts.next(); });
        if (!run.fault.empty())
            std::fprintf(stderr, "%s\n", run.fault.c_str());
        fuzz_check(run.fault.empty(), "each block's output length and carried cells");
        fuzz_check(run.out == want, "the output");
    }
    return 0;
}
