#include "filter_blocks.h"

#include <algorithm>
#include <memory>

block_run pack_in_blocks(nibble_packer pack, std::string_view in,
                         const std::function<std::size_t()> &next_len)
{
    nibble_state state{0, 0};
    block_run run;
    // The cells so far: their count mod 4, and the last three of them, the
    // latest in the lowest bit.
    unsigned cells = 0, last_cells = 0;
    for (std::size_t at = 0; at < in.size();) {
        const std::size_t len = std::min(next_len(), in.size() - at);
        // Exactly len bytes of output room, so that the sanitizer sees a
        // block that writes more than it was given.
        const auto block = std::make_unique<char[]>(len);
        const std::size_t n =
            pack(&state, reinterpret_cast<const unsigned char *>(in.data() + at), len, block.get());
        for (std::size_t i = at; i < at + len; ++i)
            if (in[i] == '#' || in[i] == '.') {
                ++cells;
                last_cells = (last_cells << 1 | (in[i] == '#')) & 7;
            }
        const std::string where =
            "the block at " + std::to_string(at) + " of " + std::to_string(len) + " bytes";
        if (n > len)
            run.fault = where + " wrote " + std::to_string(n) + " bytes";
        else if (state.cells_held != cells % 4 || state.acc != (last_cells & ((1u << (cells % 4)) - 1)))
            run.fault = where + " left the state " + std::to_string(state.acc) + "/" +
                        std::to_string(state.cells_held);
        if (!run.fault.empty())
            return run;
        run.out.append(block.get(), n);
        at += len;
    }
    return run;
}
