// Output collected in a fixed block and written to a stream a block at a
// time, so that a map costs one fwrite per few kilobytes, not one per cell.
#ifndef ROOMGRID_BLOCK_WRITER_H
#define ROOMGRID_BLOCK_WRITER_H

#include <cassert>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace roomgrid {

// 32 KiB: each write to the stream is then large enough for the system call
// per block not to dominate, and the block still sits well on a thread's stack.
struct block_writer {
    explicit block_writer(std::FILE *to) : file(to) {}

    std::FILE *file;
    bool failed = false;  // a write failed; everything after it is dropped
    std::size_t len = 0;  // characters waiting in text
    char text[32 * 1024]; // not cleared: only text[0, len) is ever read
};

// Writes the waiting characters; returns false once any write has failed.
bool flush_block(block_writer &out);

// Appends n characters, for n <= sizeof out.text.
inline void put_chars(block_writer &out, const char *chars, std::size_t n)
{
    assert(n <= sizeof out.text);
    if (sizeof out.text - out.len < n)
        flush_block(out);
    std::memcpy(out.text + out.len, chars, n);
    out.len += n;
}

inline void put_char(block_writer &out, char c) { put_chars(out, &c, 1); }

} // namespace roomgrid

#endif
