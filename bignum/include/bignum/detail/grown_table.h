// A table that only grows, shared by every thread: the roots of unity of
// the transforms, whose shorter lengths' roots are a prefix of the longer
// ones', made once for the longest length asked so far and kept. Readers
// take the version in force without a lock; a longer one is made under a
// lock, the shorter one's entries copied and the rest filled, and then
// put in force. Versions never go (a reader may hold one), but each is at
// least twice the last, so together they stay below twice the longest.
#ifndef BIGNUM_DETAIL_GROWN_TABLE_H
#define BIGNUM_DETAIL_GROWN_TABLE_H

#include "bignum/word.h"

#include <atomic>
#include <cstddef>
#include <mutex>

namespace bignum::inline BIGNUM_WIDTH::detail {

struct table_version;

// Fills entries [from, to) of entries, from < to, given [0, from) as
// they were filled before; entry_bytes as the table takes them, context
// the caller's.
using table_fill = void (*)(unsigned char *entries, std::size_t from, std::size_t to, const void *context);

// An empty table; a static one starts so at compile time.
struct grown_table {
    std::atomic<const table_version *> current{nullptr};
    std::mutex grow;
};

// Entries [0, count) of t, each of entry_bytes, 64-byte aligned, made by
// fill(.., context) when t holds fewer; count a power of two. Aborts if
// memory runs out. Every call on one t passes the same entry_bytes and
// fill (the entries are the same whoever made them); safe from any thread.
const unsigned char *grown_entries(grown_table *t, std::size_t count, std::size_t entry_bytes, table_fill fill,
                                   const void *context);

// The bytes t holds, all versions, 0 before any: for the tests' bounds.
std::size_t grown_bytes(const grown_table *t);

}  // namespace bignum::inline BIGNUM_WIDTH::detail

#endif
