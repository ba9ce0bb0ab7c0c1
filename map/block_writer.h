// Output collected in a fixed block and written to a stream a block at a
// time, so that a map costs one fwrite per few kilobytes, not one per cell.
#ifndef ROOMGRID_BLOCK_WRITER_H
#define ROOMGRID_BLOCK_WRITER_H

#include <cstddef>
#include <cstdio>

namespace roomgrid {

struct block_writer {
    std::FILE *file;
    bool failed;     // a write failed; everything after it is dropped
    std::size_t len; // characters waiting in text
    char text[8192];
};

// Writes the waiting characters; returns false once any write has failed.
bool flush_block(block_writer &out);

inline void put_char(block_writer &out, char c)
{
    if (out.len == sizeof out.text)
        flush_block(out);
    out.text[out.len++] = c;
}

} // namespace roomgrid

#endif
