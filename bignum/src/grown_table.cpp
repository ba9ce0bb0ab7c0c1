#include "bignum/detail/grown_table.h"

#include "bignum/ops.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace bignum::inline BIGNUM_WIDTH::detail {

// One version: its entries follow the record, from the next 64 bytes; the
// shorter one stays reachable through older.
struct table_version {
    const table_version *older;
    std::size_t count, bytes;  // entries, and bytes of the whole allocation
};

namespace {

constexpr std::size_t entries_align = 64;

const unsigned char *entries_of(const table_version *v)
{
    const auto at = reinterpret_cast<std::uintptr_t>(v + 1);
    return reinterpret_cast<const unsigned char *>((at + entries_align - 1) & ~(entries_align - 1));
}

}  // namespace

const unsigned char *grown_entries(grown_table *t, std::size_t count, std::size_t entry_bytes, table_fill fill,
                                   const void *context)
{
    assert(std::has_single_bit(count) && entry_bytes >= 1);
    const table_version *v = t->current.load(std::memory_order_acquire);
    if (v != nullptr && v->count >= count)
        return entries_of(v);
    const std::lock_guard<std::mutex> hold(t->grow);
    v = t->current.load(std::memory_order_relaxed);
    if (v != nullptr && v->count >= count)
        return entries_of(v);
    // counts are powers of two, so count is at least twice v's
    const std::size_t old = v != nullptr ? v->count : 0;
    if (count > (static_cast<std::size_t>(-1) - sizeof(table_version) - entries_align) / entry_bytes)
        std::abort();
    const std::size_t bytes = sizeof(table_version) + entries_align + count * entry_bytes;
    word_t *block = alloc_big((bytes + sizeof(word_t) - 1) / sizeof(word_t));
    auto *nv = new (block) table_version{v, count, bytes};
    auto *entries = const_cast<unsigned char *>(entries_of(nv));
    if (old != 0)
        std::memcpy(entries, entries_of(v), old * entry_bytes);
    fill(entries, old, count, context);
    t->current.store(nv, std::memory_order_release);
    return entries;
}

std::size_t grown_bytes(const grown_table *t)
{
    std::size_t total = 0;
    for (const table_version *v = t->current.load(std::memory_order_acquire); v != nullptr; v = v->older)
        total += v->bytes;
    return total;
}

}  // namespace bignum::inline BIGNUM_WIDTH::detail
