// Input read from a stream a block at a time, so that a large hex file costs
// one fread per block and a buffer check per character, with no locking.
#ifndef ROOMGRID_BLOCK_READER_H
#define ROOMGRID_BLOCK_READER_H

#include <cstddef>
#include <cstdio>

namespace roomgrid {

// 64 KiB, twice the writer's block: a 16384-square map's file (about 70 MB)
// then takes about a thousand reads, and the block still sits well on a
// thread's stack.
struct block_reader {
    explicit block_reader(std::FILE *from) : file(from) {}

    std::FILE *file;
    int error = 0;        // errno of a failed read; 0 while none has failed
    std::size_t pos = 0;  // the next character in text
    std::size_t len = 0;  // characters read into text
    char text[64 * 1024]; // not cleared: only text[pos, len) is ever read
};

// Reads the next block; false at the end of the file or after a read error
// (then error holds its errno).
bool refill_block(block_reader &in);

// The next character as an unsigned char, or -1 at the end of the file or
// after a read error.
inline int next_char(block_reader &in)
{
    if (in.pos == in.len && !refill_block(in))
        return -1;
    return static_cast<unsigned char>(in.text[in.pos++]);
}

} // namespace roomgrid

#endif
