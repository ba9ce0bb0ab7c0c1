// A table that only grows, shared by every thread: the roots of unity of
// the transforms, whose shorter lengths' roots are a prefix of the longer
// ones', made once for the longest length asked so far and kept. Entries
// [size, 2 size) come from entries [0, size) one by one, so the table grows
// by segments that double it and never move: segment 0 holds entries [0,
// 2^f), segment j >= 1 entries [2^(f+j-1), 2^(f+j)). Readers take the
// segments in force without a lock; new ones are made under a lock and then
// put in force. The total is the longest table's, no more.
#ifndef BIGNUM_DETAIL_GROWN_TABLE_H
#define BIGNUM_DETAIL_GROWN_TABLE_H

#include "bignum/word.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <mutex>

namespace bignum::inline BIGNUM_WIDTH::detail {

inline constexpr int table_segments = 64;

// The segments of a table as a reader took them, segment 0 of 2^first_log
// entries; those past the count asked for may be null.
struct table_view {
    const unsigned char *segment[table_segments];
    int first_log;
};

// Entry i of v, i below the count v was taken for; T the table's entry.
template <typename T>
inline const T *table_entry(const table_view &v, std::size_t i)
{
    const std::size_t hi = i >> v.first_log;
    const auto *s = reinterpret_cast<const T *>(v.segment[std::bit_width(hi)]);
    return s + (i - (std::bit_floor(hi) << v.first_log));
}

// How a table's entries are made: start fills dst[0, count) (segment 0);
// extend fills dst[0, count) as the entries size + i from src[0, count),
// the entries i (size the entries made before, a power of two); context the
// caller's.
struct table_fill {
    void (*start)(unsigned char *dst, std::size_t count, const void *context);
    void (*extend)(unsigned char *dst, const unsigned char *src, std::size_t count, std::size_t size,
                   const void *context);
};

// An empty table; a static one starts so at compile time.
struct grown_table {
    std::atomic<std::size_t> count{0};  // entries in force: 0 or 2^first_log times a power of two
    std::atomic<const unsigned char *> segment[table_segments]{};
    std::size_t entry_bytes = 0;  // set with the first segment
    std::mutex grow;
};

// t's segments for at least count entries of entry_bytes each (64-byte
// aligned within a segment), segment 0 of 2^first_log, made by fill(..,
// context) when t holds fewer. Aborts if memory runs out. Every call on one
// t passes the same entry_bytes, first_log and fill (the entries are the
// same whoever made them); safe from any thread.
table_view grown_view(grown_table *t, std::size_t count, std::size_t entry_bytes, int first_log,
                      const table_fill &fill, const void *context);

// The bytes of t's entries, 0 before any: for the tests' bounds.
std::size_t grown_bytes(const grown_table *t);

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
