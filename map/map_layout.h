// Where the cells of a dungeon_map lie in its storage.
#ifndef ROOMGRID_MAP_LAYOUT_H
#define ROOMGRID_MAP_LAYOUT_H

#include <cassert>
#include <cstddef>
#include <cstdint>

static_assert(sizeof(std::size_t) >= 8, "map sizes are computed in 64 bits");

#include "roomgrid.h"

namespace roomgrid {

// Bytes per row: ceil(x / 8), so that the last cells of a width that is not a
// multiple of 8 have a byte of their own. Written without x + 7, which would
// overflow for x near INT32_MAX; x >= 0 in every map.
inline std::size_t row_bytes(std::int32_t x)
{
    assert(x >= 0);
    return static_cast<std::size_t>(x / 8 + (x % 8 != 0 ? 1 : 0));
}

// The storage size of an x-by-y map, for x, y >= 0. It is below
// 2^28 * 2^31 = 2^59 bytes, so a 64-bit size_t holds it.
inline std::size_t map_bytes(std::int32_t x, std::int32_t y)
{
    assert(x >= 0 && y >= 0);
    return row_bytes(x) * static_cast<std::size_t>(y);
}

// Whether an x-by-y map can be held: neither size negative, and a storage
// of at most INT32_MAX bytes.
inline bool map_size_held(std::int32_t x, std::int32_t y)
{
    return x >= 0 && y >= 0 && map_bytes(x, y) <= INT32_MAX;
}

// The first byte of row cy, for 0 <= cy < map.y.
inline unsigned char *row_start(const dungeon_map &map, std::int32_t cy)
{
    assert(0 <= cy && cy < map.y);
    return map.data + row_bytes(map.x) * static_cast<std::size_t>(cy);
}

// The mask of column cx within its byte: the leftmost cell is the top bit.
inline unsigned char cell_mask(std::size_t cx)
{
    return static_cast<unsigned char>(0x80u >> (cx % 8));
}

// The hex file's layout, which save_map writes and load_map insists on: each
// byte as two digits, then a newline when the byte ends a map row or its
// index i in the file has i mod 70 = 69, otherwise a space when i mod 8 = 7,
// otherwise nothing; and one more newline after the last byte.
constexpr std::size_t hex_line_bytes = 70;
constexpr std::size_t hex_group_bytes = 8;

// What follows byte i of the file: '\n', ' ', or '\0' for nothing.
inline char hex_separator(std::size_t i, bool ends_row)
{
    if (ends_row || i % hex_line_bytes == hex_line_bytes - 1)
        return '\n';
    return i % hex_group_bytes == hex_group_bytes - 1 ? ' ' : '\0';
}

} // namespace roomgrid

#endif
