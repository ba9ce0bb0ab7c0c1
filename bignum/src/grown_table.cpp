/*
 * Keeps a table that grows by doubling and can be read without a lock. Segment 0 holds the first
 * 2^first_log entries, and each later segment holds as many as all before it, so growth never
 * moves an entry. A call whose count is already covered returns a view at once; otherwise it takes
 * the mutex, fills the missing segments from the earlier ones and publishes the new count last.
 */
#include "bignum/detail/grown_table.h"

#include "bignum/ops.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstdlib>

namespace bignum::inline BIGNUM_WIDTH::detail {

namespace {

table_view view_of(const grown_table *t, int first_log)
{
    table_view v;
    for (int j = 0; j < table_segments; ++j)
        v.segment[j] = t->segment[j].load(std::memory_order_relaxed);
    v.first_log = first_log;
    return v;
}

// count entries of entry_bytes, 64-byte aligned; never freed.
unsigned char *new_segment(std::size_t count, std::size_t entry_bytes)
{
    constexpr std::size_t align = 64;
    if (count > (static_cast<std::size_t>(-1) - align) / entry_bytes)
        std::abort();
    word_t *block = alloc_big((count * entry_bytes + align + sizeof(word_t) - 1) / sizeof(word_t));
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    return reinterpret_cast<unsigned char *>((at + align - 1) & ~(align - 1));
}

}  // namespace

table_view grown_view(grown_table *t, std::size_t count, std::size_t entry_bytes, int first_log,
                      const table_fill &fill, const void *context)
{
    assert(first_log >= 0 && first_log < table_segments && entry_bytes >= 1);
    const std::size_t first = std::size_t{1} << first_log;
    // With first_log = 2, counts 0 to 4 want 4 entries and 5 wants 8.
    const std::size_t want = count <= first ? first : std::bit_ceil(count);
    // the acquire pairs with the release below: the segments of the count
    // read were in force before it
    if (t->count.load(std::memory_order_acquire) >= want)
        return view_of(t, first_log);
    const std::lock_guard<std::mutex> hold(t->grow);
    // Read again under the lock: another thread may have grown the table meanwhile, and then the
    // loop below adds nothing.
    std::size_t have = t->count.load(std::memory_order_relaxed);
    if (have == 0) {
        t->entry_bytes = entry_bytes;
        unsigned char *s = new_segment(first, entry_bytes);
        fill.start(s, first, context);
        t->segment[0].store(s, std::memory_order_relaxed);
        have = first;
    }
    assert(t->entry_bytes == entry_bytes);
    // For first = 4 and have = 16, j = bit_width(4) = 3, and segment 3 takes entries 16 to 31.
    for (; have < want; have *= 2) {
        // segment j holds entries [have, 2 have), from entries [0, have) in
        // segments 0 to j - 1
        const int j = static_cast<int>(std::bit_width(have >> first_log));
        unsigned char *s = new_segment(have, entry_bytes);
        for (int k = 0; k < j; ++k) {
            const std::size_t from = k == 0 ? 0 : first << (k - 1), to = first << k;
            fill.extend(s + from * entry_bytes, t->segment[k].load(std::memory_order_relaxed), to - from, have,
                        context);
        }
        t->segment[j].store(s, std::memory_order_relaxed);
    }
    // Stored only once the segments are filled, so a reader that skips the lock finds their
    // entries complete.
    t->count.store(have, std::memory_order_release);
    return view_of(t, first_log);
}

std::size_t grown_bytes(const grown_table *t)
{
    // The acquire also makes entry_bytes, set before the count was released, visible here.
    const std::size_t count = t->count.load(std::memory_order_acquire);
    return count == 0 ? 0 : count * t->entry_bytes;
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail
