// Running the filter's block functions over a stream cut into blocks, as
// the program feeds them, checking each block as it goes.
#ifndef BITEXACT_FILTER_BLOCKS_H
#define BITEXACT_FILTER_BLOCKS_H

#include "nibble_filter.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// A block function of the filter: pack_nibbles or one of the loops it is made of.
using nibble_packer = std::size_t (*)(nibble_state *, const unsigned char *, std::size_t, char *);

struct block_run {
    std::string out;    // every block's output, in order
    std::string fault;  // the first block that misbehaved, and how; "" when none did
};

// Filters in through pack, one block after another from a fresh state, each
// block next_len() bytes long (0 is a block too; the last one is cut at the
// end of in) with exactly that much output room. After each block it checks
// that the output fits the block and that the state holds what the cells so
// far imply: their count mod 4 and the latest of them.
block_run pack_in_blocks(nibble_packer pack, std::string_view in,
                         const std::function<std::size_t()> &next_len);

#endif
