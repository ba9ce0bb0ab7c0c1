// The map bitmap: creation, release, and reading and writing cells.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "map_layout.h"
#include "roomgrid.h"

using namespace roomgrid;

namespace {

bool inside(const dungeon_map &map, std::int32_t x, std::int32_t y)
{
    return x >= 0 && x < map.x && y >= 0 && y < map.y;
}

// Makes the cells of mask in byte solid (val nonzero) or open (val 0).
void set_masked_cells(unsigned char &byte, unsigned char mask, std::int32_t val)
{
    byte = static_cast<unsigned char>(val != 0 ? byte | mask : byte & ~mask);
}

// Sets columns [c0, c1) of one row, 0 <= c0 < c1 <= width: partial masks for
// the first and last byte, whole bytes between them.
void set_columns(unsigned char *row, std::size_t c0, std::size_t c1,
                 std::int32_t val)
{
    assert(c0 < c1);
    const std::size_t first = c0 / 8;
    const std::size_t last = (c1 - 1) / 8;
    // Cells c0 and onwards of the first byte, cells up to c1 - 1 of the last.
    const auto head = static_cast<unsigned char>(0xFFu >> (c0 % 8));
    const auto tail = static_cast<unsigned char>(0xFFu << (7 - (c1 - 1) % 8));
    if (first == last) {
        set_masked_cells(row[first], static_cast<unsigned char>(head & tail),
                         val);
        return;
    }
    set_masked_cells(row[first], head, val);
    std::memset(row + first + 1, val != 0 ? 0xFF : 0x00, last - first - 1);
    set_masked_cells(row[last], tail, val);
}

} // namespace

extern "C" {

void make_solid_map(dungeon_map *map, std::int32_t x, std::int32_t y) noexcept
{
    map->data = nullptr;
    map->x = 0;
    map->y = 0;
    if (!map_size_held(x, y))
        return;
    const std::size_t bytes = map_bytes(x, y);
    if (bytes > 0) {
        void *cells = std::malloc(bytes);
        if (cells == nullptr)
            return;
        std::memset(cells, 0xFF, bytes);
        map->data = static_cast<unsigned char *>(cells);
    }
    map->x = x;
    map->y = y;
}

void clear_map(dungeon_map *map) noexcept
{
    std::free(map->data);
    map->data = nullptr;
}

int get_room(const dungeon_map *map, std::int32_t x, std::int32_t y) noexcept
{
    if (!inside(*map, x, y))
        return 0;
    const auto col = static_cast<std::size_t>(x);
    return (row_start(*map, y)[col / 8] & cell_mask(col)) != 0 ? 1 : 0;
}

void set_room(const dungeon_map *map, std::int32_t x, std::int32_t y,
              std::int32_t val) noexcept
{
    if (!inside(*map, x, y))
        return;
    const auto col = static_cast<std::size_t>(x);
    set_masked_cells(row_start(*map, y)[col / 8], cell_mask(col), val);
}

void set_region(const dungeon_map *map, std::int32_t x, std::int32_t y,
                std::int32_t m, std::int32_t n, std::int32_t val) noexcept
{
    if (m <= 0 || n <= 0)
        return;
    // Clip [x, x + m) by [y, y + n) to the map first, in 64 bits where the
    // ends cannot overflow, so that only cells inside are ever visited.
    const std::int64_t c0 = std::max<std::int64_t>(x, 0);
    const std::int64_t c1 = std::min<std::int64_t>(std::int64_t{x} + m, map->x);
    const std::int64_t r0 = std::max<std::int64_t>(y, 0);
    const std::int64_t r1 = std::min<std::int64_t>(std::int64_t{y} + n, map->y);
    if (c0 >= c1 || r0 >= r1)
        return;
    for (auto r = static_cast<std::int32_t>(r0); r < r1; ++r)
        set_columns(row_start(*map, r), static_cast<std::size_t>(c0),
                    static_cast<std::size_t>(c1), val);
}

} // extern "C"
