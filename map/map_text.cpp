// The two outside forms of a map: the picture on standard output and the
// hex file.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "block_writer.h"
#include "map_layout.h"
#include "roomgrid.h"

using namespace roomgrid;

extern "C" {

void print_map(const dungeon_map *map) noexcept
{
    block_writer out{stdout, false, 0, {}};
    const auto width = static_cast<std::size_t>(map->x);
    for (std::int32_t cy = 0; cy < map->y; ++cy) {
        const unsigned char *row = row_start(*map, cy);
        put_char(out, '@');
        put_char(out, ' ');
        for (std::size_t cx = 0; cx < width; ++cx)
            put_char(out, (row[cx / 8] & cell_mask(cx)) != 0 ? '#' : '.');
        put_char(out, '\n');
    }
    flush_block(out);
}

int save_map(const dungeon_map *map, const char *fname) noexcept
{
    std::FILE *file = std::fopen(fname, "w");
    if (file == nullptr)
        return 0;
    block_writer out{file, false, 0, {}};
    static const char digits[] = "0123456789abcdef";
    const std::size_t size = map_bytes(map->x, map->y);
    const std::size_t line = row_bytes(map->x);
    // A line ends after every map row and after every 70th byte, and a space
    // follows every 8th byte that ends no line; the 70 and the 8 count from
    // the first byte of the file, not of the line. in_row is i mod line, kept
    // by hand because line is not a constant.
    std::size_t in_row = 0;
    for (std::size_t i = 0; i < size; ++i) {
        put_char(out, digits[map->data[i] >> 4]);
        put_char(out, digits[map->data[i] & 0x0F]);
        if (++in_row == line)
            in_row = 0;
        if (in_row == 0 || i % 70 == 69)
            put_char(out, '\n');
        else if (i % 8 == 7)
            put_char(out, ' ');
    }
    put_char(out, '\n');
    const bool written = flush_block(out) && std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && closed ? 1 : 0;
}

} // extern "C"
